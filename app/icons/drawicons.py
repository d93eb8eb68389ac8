#!/usr/bin/env python3
"""Draws the main window's icons as 32x32 RGBA PNG files (our own drawing, no outside artwork).

Run from this folder: python3 drawicons.py
"""
import importlib.util
import math
import os

# The toolkit's PNG writer (32x32 RGBA).
_spec = importlib.util.spec_from_file_location(
    'hlicons', os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../hl/widgets/icons/drawicons.py'))
_hlicons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_hlicons)
png = _hlicons.png
SIZE = _hlicons.SIZE
triangle = _hlicons.triangle
circle = _hlicons.circle
arc = _hlicons.arc
compose = _hlicons.compose
capsule = _hlicons.capsule
frame = _hlicons.frame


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
GREEN = (46, 125, 50, 255)
NAVY = (30, 55, 110, 255)
WHITE = (250, 250, 250, 255)
PAPER = (245, 245, 240, 255)
ORANGE = (220, 130, 30, 255)
SKY = (235, 242, 250, 255)


def page(x0, y0, x1, y1):
    """A sheet of paper with a grey border and a folded upper right corner."""
    fold = 6
    outer = lambda x, y: x0 <= x < x1 and y0 <= y < y1 and (x - (x1 - fold)) - (y - y0) <= 0
    inner = lambda x, y: x0 + 1.5 <= x < x1 - 1.5 and y0 + 1.5 <= y < y1 - 1.5 and (x - (x1 - fold)) - (y - y0) <= -2
    corner = triangle((x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold))
    return [(outer, GREY), (inner, PAPER), (corner, GREY)]


def arrow_right(x0, x1, cy, colour):
    """A horizontal arrow from x0 to its head at x1."""
    return [(rect(x0, cy - 2, x1 - 6, cy + 2), colour), (triangle((x1 - 7, cy - 6), (x1 - 7, cy + 6), (x1, cy)), colour)]

# Select operation: a list of three entries with a pointer at the second.
select_op = [(rect(11, 6, 28, 10), GREY), (rect(11, 14, 28, 18), BLUE), (rect(11, 22, 28, 26), GREY),
             (lambda x, y: 3 <= x < 9 and abs(y - 16) <= (x - 3) * 0.7 + 0.5, BLUE)]
# Exit: a door frame and an arrow leaving it.
exit_icon = [(rect(4, 4, 18, 6), GREY), (rect(4, 26, 18, 28), GREY), (rect(4, 4, 6, 28), GREY),
             (rect(12, 15, 24, 17), RED),
             (lambda x, y: 22 <= x < 29 and abs(y - 16) <= (29 - x) * 0.9, RED)]

# Execute new experiment: a play triangle over a measured curve's axis.
experiment_mode = [(rect(4, 26, 28, 28), GREY), (rect(4, 4, 6, 28), GREY),
                   (triangle((11, 6), (11, 22), (25, 14)), GREEN)]
# Save changes: a floppy disk with its shutter and label.
save = [(rect(4, 4, 28, 28), NAVY), (triangle((22, 4), (28, 4), (28, 10)), (0, 0, 0, 0)),
        (rect(10, 4, 21, 12), (170, 175, 185, 255)), (rect(17, 5, 20, 11), NAVY),
        (rect(8, 17, 24, 28), WHITE), (rect(10, 20, 22, 21), GREY), (rect(10, 23, 22, 24), GREY)]
# Export to file: a sheet with an arrow leaving it to the right.
file_save = page(3, 3, 21, 29) + arrow_right(12, 31, 18, BLUE)
# Import from file: an arrow entering a sheet from the left.
file_load = page(11, 3, 29, 29) + arrow_right(1, 21, 18, GREEN)


# Reload config and detect devices: a circular arrow.
refresh = [(arc(16, 16, 8, 12, 60, 330), BLUE), (triangle((19, 1), (19, 13), (29, 6)), BLUE)]
# Experiment errors view: a warning sign.
errorsview = [(triangle((16, 3), (2, 28), (30, 28)), ORANGE), (rect(14.5, 11, 17.5, 21), WHITE),
              (rect(14.5, 23, 17.5, 26), WHITE)]
# Start experiment: a play triangle.
start = [(triangle((8, 4), (8, 28), (27, 16)), GREEN)]
# Stop experiment: a square.
stop = [(rect(7, 7, 25, 25), RED)]
# Save experiment results: a flag at the finish.
finish = [(rect(6, 3, 8, 30), GREY)] + [(rect(8 + 4 * i, 4 + 4 * j, 12 + 4 * i, 8 + 4 * j),
                                          NAVY if (i + j) % 2 == 0 else WHITE)
                                         for i in range(5) for j in range(3)]
# Remove experiment results: a data sheet crossed out.
clear_data = page(5, 3, 25, 29) + [(rect(9, 10, 21, 11.5), GREY), (rect(9, 15, 21, 16.5), GREY),
                                   (rect(9, 20, 21, 21.5), GREY),
                                   (capsule(13, 13, 29, 29, 3.5), RED), (capsule(29, 13, 13, 29, 3.5), RED)]
# Recorded experiment: a recording dot beside the play triangle.
experiment_exec = [(triangle((4, 6), (4, 26), (19, 16)), GREEN), (circle(24, 16, 6), RED)]
# Preview: an eye.
preview = [(lambda x, y: ((x - 16) / 14) ** 2 + ((y - 16) / 8) ** 2 <= 1, NAVY),
           (lambda x, y: ((x - 16) / 12) ** 2 + ((y - 16) / 6.2) ** 2 <= 1, WHITE),
           (circle(16, 16, 5.5), BLUE), (circle(16, 16, 2.5), NAVY)]

png('select-op.png', draw(select_op))
png('exit.png', draw(exit_icon))
png('experiment-mode.png', draw(experiment_mode))
png('save.png', draw(save))
png('file_save.png', draw(file_save))
png('file_load.png', draw(file_load))

# The browsers' actions, drawn smooth: layers of (shapes, colour).


def sheet(x0, y0, x1, y1):
    """A sheet of paper with a grey edge and three lines of text."""
    lines = [rect(x0 + 4, y0 + 5 + 5 * i, x1 - 4, y0 + 7 + 5 * i) for i in range(3)]
    return [([rect(x0, y0, x1, y1)], PAPER), ([frame(x0, y0, x1, y1, 2)], GREY), (lines, GREY)]


def gear(cx, cy):
    """A small blue gear: a ring with eight teeth."""
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append(capsule(cx + 5 * math.cos(a), cy + 5 * math.sin(a), cx + 8.5 * math.cos(a), cy + 8.5 * math.sin(a),
                             3.5))
    ring = [lambda x, y: 2.5 <= math.hypot(x - cx, y - cy) <= 7]
    return [(ring + teeth, BLUE)]


def tray():
    """An open tray at the bottom."""
    return [([rect(4, 20, 7, 29), rect(25, 20, 28, 29), rect(4, 26, 28, 29)], GREY)]


# Configure script: a sheet with a gear over its lower right corner.
png('script-config.png', compose(sheet(3, 2, 22, 27) + gear(22, 22)))
# Import: an arrow going down into a tray.
png('import.png', compose(tray() + [([rect(14, 2, 18, 14), triangle((8, 13), (24, 13), (16, 23))], BLUE)]))
# Export: an arrow rising out of a tray.
png('export.png', compose(tray() + [([rect(14, 12, 18, 24), triangle((8, 13), (24, 13), (16, 2))], GREEN)]))
# Clone: two sheets, the copy in front of the original.
png('clone.png', compose(sheet(3, 2, 20, 24) + [([rect(11, 8, 29, 30)], PAPER), ([frame(11, 8, 29, 30, 2)], BLUE),
                                                ([rect(15, 14 + 5 * i, 25, 16 + 5 * i) for i in range(3)], BLUE)]))
# View experiment data: axes with a curve over them.
curve = [capsule(7, 22, 13, 12, 2.5), capsule(13, 12, 19, 19, 2.5), capsule(19, 19, 27, 6, 2.5)]
png('dataview.png', compose([([rect(4, 3, 6, 28), rect(4, 26, 29, 28)], GREY), (curve, BLUE)]))
# Resume experiment: a bar followed by a play triangle.
png('resume.png', compose([([rect(5, 6, 10, 26)], GREY), ([triangle((13, 5), (13, 27), (28, 16))], GREEN)]))

png('refresh.png', draw(refresh))
png('errorsview.png', draw(errorsview))
png('start.png', draw(start))
png('stop.png', draw(stop))
png('finish.png', draw(finish))
png('clear-data.png', draw(clear_data))
png('experiment-exec.png', draw(experiment_exec))
png('preview.png', draw(preview))
