#!/usr/bin/env python3
"""Draws the data views' icons as 32x32 RGBA PNG files (our own drawing, no outside artwork).

Run from this folder: python3 drawicons.py
"""
import importlib.util
import os

# The toolkit's drawing helpers and PNG writer (32x32 RGBA).
_spec = importlib.util.spec_from_file_location(
    'hlicons', os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../widgets/icons/drawicons.py'))
_hlicons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_hlicons)
png = _hlicons.png
compose = _hlicons.compose
circle = _hlicons.circle
rect = _hlicons.rect
triangle = _hlicons.triangle
render = _hlicons.render
capsule = _hlicons.capsule

# Storage writing: a red recording dot in a dark ring.
png('recording.png', compose([([circle(16, 16, 14)], (60, 60, 66)),
                              ([circle(16, 16, 11.5)], (245, 245, 245)),
                              ([circle(16, 16, 8.5)], (210, 35, 35))]))

# "Change value": three dark dots in a row.
png('dots.png', compose([([circle(7, 17, 3), circle(16, 17, 3), circle(25, 17, 3)], (60, 60, 66))]))

# Time control panel: moves (one step, one page, to either end) and zooms.
NAV = (42, 93, 176)
png('forward.png', render([triangle((10, 6), (10, 26), (24, 16))], NAV))
png('backward.png', render([triangle((10, 6), (10, 26), (24, 16))], NAV, mirror=True))
png('fast_forward.png', render([triangle((4, 6), (4, 26), (16, 16)), triangle((16, 6), (16, 26), (28, 16))], NAV))
png('fast_backward.png', render([triangle((4, 6), (4, 26), (16, 16)), triangle((16, 6), (16, 26), (28, 16))], NAV,
                                mirror=True))
png('go_last.png', render([triangle((7, 6), (7, 26), (21, 16)), rect(22, 6, 26, 26)], NAV))
png('go_first.png', render([triangle((7, 6), (7, 26), (21, 16)), rect(22, 6, 26, 26)], NAV, mirror=True))
glass = lambda x, y: 6.2 <= ((x - 13) ** 2 + (y - 13) ** 2) ** 0.5 <= 9.5
handle = capsule(19.5, 19.5, 27, 27, 3.2)
png('zoomIn.png', compose([([glass, handle], (60, 60, 66)), ([rect(9, 12, 17, 14), rect(12, 9, 14, 17)], NAV)]))
png('zoomOut.png', compose([([glass, handle], (60, 60, 66)), ([rect(9, 12, 17, 14)], NAV)]))

# Cursor tracing: a vertical cursor line through a ring on a curve (the mouse cursor is made from its alpha).
ring = lambda x, y: 4.5 <= ((x - 16) ** 2 + (y - 16) ** 2) ** 0.5 <= 7.5
png('trace.png', compose([([rect(15, 2, 17, 8.5), rect(15, 23.5, 17, 30), ring], (60, 60, 66))]))
