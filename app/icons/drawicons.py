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
triangle = _hlicons.triangle
circle = _hlicons.circle
arc = _hlicons.arc
capsule = _hlicons.capsule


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


# Experiment configuration: a sheet with setting sliders.
script_config = page(5, 3, 27, 29) + [(rect(9, 10, 23, 11.5), GREY), (rect(14, 8, 17, 13.5), BLUE),
                                       (rect(9, 16, 23, 17.5), GREY), (rect(18, 14, 21, 19.5), BLUE),
                                       (rect(9, 22, 23, 23.5), GREY), (rect(11, 20, 14, 25.5), BLUE)]
# View experiment data: a screen showing a curve.
dataview = [(rect(3, 5, 29, 25), NAVY), (rect(5, 7, 27, 23), SKY),
            (capsule(6, 19, 11, 11, 1.8), GREEN), (capsule(11, 11, 16, 18, 1.8), GREEN),
            (capsule(16, 18, 21, 10, 1.8), GREEN), (capsule(21, 10, 26, 15, 1.8), GREEN),
            (rect(12, 25, 20, 28), GREY)]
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
# Import experiment: an arrow entering an information sheet.
import_icon = page(11, 3, 29, 29) + [(rect(15, 8, 25, 9.5), GREY), (rect(15, 24, 25, 25.5), GREY)] + \
    arrow_right(1, 22, 16, BLUE)
# Resume experiment: a bar and a play triangle.
resume = [(rect(5, 6, 10, 26), BLUE), (triangle((13, 6), (13, 26), (28, 16)), GREEN)]

png('select-op.png', draw(select_op))
png('exit.png', draw(exit_icon))
png('experiment-mode.png', draw(experiment_mode))
png('save.png', draw(save))
png('file_save.png', draw(file_save))
png('file_load.png', draw(file_load))
png('script-config.png', draw(script_config))
png('dataview.png', draw(dataview))
png('refresh.png', draw(refresh))
png('errorsview.png', draw(errorsview))
png('start.png', draw(start))
png('stop.png', draw(stop))
png('finish.png', draw(finish))
png('clear-data.png', draw(clear_data))
png('experiment-exec.png', draw(experiment_exec))
png('preview.png', draw(preview))
png('import.png', draw(import_icon))
png('resume.png', draw(resume))
