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

# Storage writing: a red recording dot in a dark ring.
png('recording.png', compose([([circle(16, 16, 14)], (60, 60, 66)),
                              ([circle(16, 16, 11.5)], (245, 245, 245)),
                              ([circle(16, 16, 8.5)], (210, 35, 35))]))

# "Change value": three dark dots in a row.
png('dots.png', compose([([circle(7, 17, 3), circle(16, 17, 3), circle(25, 17, 3)], (60, 60, 66))]))
