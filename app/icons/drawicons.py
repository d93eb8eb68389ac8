#!/usr/bin/env python3
"""Draws the main window's icons as 32x32 RGBA PNG files (our own drawing, no outside artwork).

Run from this folder: python3 drawicons.py
"""
import importlib.util
import os

# The toolkit's PNG writer (32x32 RGBA).
_spec = importlib.util.spec_from_file_location(
    'hlicons', os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../hl/widgets/icons/drawicons.py'))
_hlicons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_hlicons)
png = _hlicons.png
SIZE = _hlicons.SIZE


def draw(shapes):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px = (0, 0, 0, 0)
            for inside, colour in shapes:
                if inside(x + 0.5, y + 0.5):
                    px = colour
            row.extend(px)
        rows.append(row)
    return rows


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


BLUE = (40, 90, 170, 255)
GREY = (110, 110, 110, 255)
RED = (190, 45, 40, 255)

# Select operation: a list of three entries with a pointer at the second.
select_op = [(rect(11, 6, 28, 10), GREY), (rect(11, 14, 28, 18), BLUE), (rect(11, 22, 28, 26), GREY),
             (lambda x, y: 3 <= x < 9 and abs(y - 16) <= (x - 3) * 0.7 + 0.5, BLUE)]
# Exit: a door frame and an arrow leaving it.
exit_icon = [(rect(4, 4, 18, 6), GREY), (rect(4, 26, 18, 28), GREY), (rect(4, 4, 6, 28), GREY),
             (rect(12, 15, 24, 17), RED),
             (lambda x, y: 22 <= x < 29 and abs(y - 16) <= (29 - x) * 0.9, RED)]

png('select-op.png', draw(select_op))
png('exit.png', draw(exit_icon))
