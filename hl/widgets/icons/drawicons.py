#!/usr/bin/env python3
"""Draws the toolkit's icons as 32x32 RGBA PNG files (our own drawing, no outside artwork).

Run from this folder: python3 drawicons.py (app/icons/drawicons.py uses its PNG writer).
"""
import math
import struct
import zlib

SIZE = 32
SUB = 4  # supersampling per axis


def png(path, pixels):
    raw = b''.join(b'\x00' + bytes(row) for row in pixels)

    def chunk(tag, data):
        c = struct.pack('>I', len(data)) + tag + data
        return c + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        f.write(chunk(b'IEND', b''))


def arc(cx, cy, r1, r2, a0, a1):
    """Annulus segment between angles a0..a1 (degrees, counter-clockwise, y up)."""
    def inside(x, y):
        dx, dy = x - cx, cy - y
        d = math.hypot(dx, dy)
        if d < r1 or d > r2:
            return False
        a = math.degrees(math.atan2(dy, dx)) % 360
        lo, hi = a0 % 360, a1 % 360
        return lo <= a <= hi if lo <= hi else (a >= lo or a <= hi)
    return inside


def triangle(p1, p2, p3):
    def sign(a, b, c):
        return (a[0] - c[0]) * (b[1] - c[1]) - (b[0] - c[0]) * (a[1] - c[1])

    def inside(x, y):
        p = (x, y)
        d1, d2, d3 = sign(p, p1, p2), sign(p, p2, p3), sign(p, p3, p1)
        neg = d1 < 0 or d2 < 0 or d3 < 0
        pos = d1 > 0 or d2 > 0 or d3 > 0
        return not (neg and pos)
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def capsule(x0, y0, x1, y1, w):
    """A stroke of width w from (x0, y0) to (x1, y1) with round ends."""
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= w / 2
    return inside


def frame(x0, y0, x1, y1, width):
    """The outline of a rectangle."""
    outer, inner = rect(x0, y0, x1, y1), rect(x0 + width, y0 + width, x1 - width, y1 - width)
    return lambda x, y: outer(x, y) and not inner(x, y)


def compose(layers):
    """Paints (shapes, colour) layers over each other, the later ones on top."""
    pixels = [[0] * (4 * SIZE) for _ in range(SIZE)]
    for shapes, color in layers:
        layer = render(shapes, color)
        for py in range(SIZE):
            for px in range(SIZE):
                i = 4 * px
                a = layer[py][i + 3] / 255
                if a == 0:
                    continue
                under = pixels[py][i + 3] / 255
                out = a + under * (1 - a)
                for c in range(3):
                    mixed = (color[c] * a + pixels[py][i + c] * under * (1 - a)) / out
                    pixels[py][i + c] = round(mixed)
                pixels[py][i + 3] = round(255 * out)
    return pixels


def render(shapes, color, mirror=False):
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    x = px + (sx + 0.5) / SUB
                    y = py + (sy + 0.5) / SUB
                    if mirror:
                        x = SIZE - x
                    if any(s(x, y) for s in shapes):
                        hits += 1
            alpha = round(255 * hits / (SUB * SUB))
            row += [color[0], color[1], color[2], alpha]
        pixels.append(row)
    return pixels


def flag(path, width, height, paint):
    """Writes a small RGB flag; paint(x, y) gives the colour at a point of the unit square (y down)."""
    rows = []
    for py in range(height):
        row = b''
        for px in range(width):
            acc = [0, 0, 0]
            for sy in range(SUB):
                for sx in range(SUB):
                    c = paint((px + (sx + 0.5) / SUB) / width, (py + (sy + 0.5) / SUB) / height)
                    for i in range(3):
                        acc[i] += c[i]
            row += bytes(round(v / (SUB * SUB)) for v in acc)
        rows.append(row)
    raw = b''.join(b'\x00' + r for r in rows)

    def chunk(tag, data):
        c = struct.pack('>I', len(data)) + tag + data
        return c + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        f.write(chunk(b'IEND', b''))


def flag_ru(x, y):
    return (255, 255, 255) if y < 1 / 3 else (0, 57, 166) if y < 2 / 3 else (213, 43, 30)


def flag_en(x, y):
    white, red, blue = (255, 255, 255), (200, 16, 46), (1, 33, 105)
    u, v = x * 2 - 1, y * 2 - 1          # centred, -1..1
    if abs(u) < 0.1 or abs(v) < 0.17:
        return red
    if abs(u) < 0.17 or abs(v) < 0.28:
        return white
    d1, d2 = abs(u - v), abs(u + v)       # distances along the diagonals
    if min(d1, d2) < 0.09:
        return red
    if min(d1, d2) < 0.22:
        return white
    return blue


if __name__ == '__main__':
    # Undo: an upper half ring over the centre with the arrow head pointing down-left at its left end.
    undo = [arc(17, 19, 7, 11, 0, 180), triangle((1, 17), (15, 17), (8, 27))]
    BLUE = (42, 93, 176)
    png('undo.png', render(undo, BLUE))
    png('redo.png', render(undo, BLUE, mirror=True))

    # Restore: a three-quarter ring with the arrow head at its upper end, turning counter-clockwise.
    restore = [arc(16, 17, 8, 12, 120, 420), triangle((3, 8), (16, 2), (13, 15))]
    png('restore.png', render(restore, (46, 125, 50)))

    # Error: a red disc with a white exclamation mark.
    png('error.png', compose([([circle(16, 16, 14.5)], (200, 30, 30)),
                              ([capsule(16, 8, 16, 18, 3.6), circle(16, 23.5, 2.2)], (255, 255, 255))]))

    # Move up and move down: a blue arrow with a broad stem.
    ARROW = (42, 93, 176)
    png('up.png', render([triangle((16, 3), (3.5, 16), (28.5, 16)), rect(11.5, 15, 20.5, 29)], ARROW))
    png('down.png', render([triangle((16, 29), (3.5, 16), (28.5, 16)), rect(11.5, 3, 20.5, 17)], ARROW))

    # Connection interfaces of the device trees (":/hlicons/devifaces/<name>.png" in hlwidgets.qrc).
    # USB: the trident, a stem with an arrow head, a round and a square branch end and a round foot.
    usb = [capsule(16, 8, 16, 25, 2.6), triangle((11, 9), (21, 9), (16, 1.5)), circle(16, 27, 3.2),
           capsule(16, 21, 8, 16, 2.4), capsule(8, 16, 8, 12, 2.4), circle(8, 11, 2.8),
           capsule(16, 18, 24, 13, 2.4), capsule(24, 13, 24, 9, 2.4), rect(21, 5, 27, 10)]
    png('devifaces_usb.png', render(usb, (20, 90, 170)))
    # PCI: a green board with a chip and gold contact fingers at its lower edge.
    png('devifaces_pci.png', compose([([rect(2, 7, 30, 23)], (40, 130, 60)),
                                      ([rect(x, 23, x + 1.6, 28) for x in (5, 9, 13, 17, 21, 25)], (210, 170, 40)),
                                      ([rect(9, 11, 19, 19)], (40, 40, 45)),
                                      ([rect(22, 10, 27, 12), rect(22, 15, 27, 17)], (230, 230, 230))]))
    # Ethernet: a network socket, the keyed opening with its contacts.
    png('devifaces_ethernet.png', compose([([rect(3, 4, 29, 28)], (70, 70, 80)),
                                           ([rect(7, 9, 25, 20), rect(12, 20, 20, 24)], (235, 235, 235)),
                                           ([rect(x, 9, x + 1, 13) for x in (9, 11, 13, 15, 17, 19, 21, 23)],
                                            (200, 160, 40))]))

    # Font: a capital A with its crossbar, beside a small underline.
    letter = [capsule(6, 27, 15, 4, 3.6), capsule(15, 4, 24, 27, 3.6), capsule(9.5, 18.5, 20.5, 18.5, 3)]
    png('font.png', compose([(letter, (40, 40, 45)), ([rect(22, 28, 30, 30)], (42, 93, 176))]))
    # Devices panel and manual adding.
    # Change reference: two arrows, the upper one to the right, the lower one back to the left.
    ORANGE = (200, 110, 20)
    png('change.png', render([capsule(5, 10, 22, 10, 3), triangle((21, 4), (21, 16), (29, 10)),
                              capsule(10, 22, 27, 22, 3), triangle((11, 16), (11, 28), (3, 22))], ORANGE))
    # List synchronisation: two half rings chasing each other round the centre, each with its arrow head.
    GREEN = (46, 125, 50)
    png('devsync.png', render([arc(16, 16, 8, 12, 20, 160), triangle((1, 16), (11, 16), (6, 23)),
                               arc(16, 16, 8, 12, 200, 340), triangle((21, 16), (31, 16), (26, 9))], GREEN))
    # Interface settings: three network nodes on a line with a settings knob above.
    png('netsettings.png', compose([([capsule(5, 24, 27, 24, 2.4), capsule(16, 12, 16, 24, 2.4)], (70, 70, 80)),
                                    ([rect(1, 20, 9, 28), rect(12, 20, 20, 28), rect(23, 20, 31, 28)],
                                     (20, 90, 170)),
                                    ([circle(16, 9, 7)], (70, 70, 80)),
                                    ([circle(16, 9, 3)], (235, 235, 235))]))

    # Add: a green plus.
    add = [rect(13, 5, 19, 27), rect(5, 13, 27, 19)]
    png('add.png', render(add, (46, 125, 50)))

    # Remove: a red cross.
    remove = [capsule(8, 8, 24, 24, 5), capsule(24, 8, 8, 24, 5)]
    png('remove.png', render(remove, (190, 45, 40)))

    # Device list synchronisation.
    # Ok: a green disc with a white check mark.
    png('ok.png', compose([([circle(16, 16, 14.5)], (46, 125, 50)),
                           ([capsule(9, 16.5, 14, 21.5, 3.4), capsule(14, 21.5, 23.5, 10.5, 3.4)], (255, 255, 255))]))
    # Not present: a grey ring crossed out by a diagonal.
    png('not-present.png', render([arc(16, 16, 10.5, 14, 0, 359.99), capsule(7, 25, 25, 7, 3.4)], (120, 120, 125)))
    # Refresh: a blue three-quarter ring turning clockwise with the arrow head at its upper end.
    png('refresh.png', render([arc(16, 17, 8, 12, -240, 60), triangle((16, 1), (16, 14), (27, 7.5))], (42, 93, 176)))
    # Remove all: a list of three grey lines with a red cross over its lower right corner.
    png('remove_all.png', compose([([rect(3, 4, 22, 7), rect(3, 11, 22, 14), rect(3, 18, 13, 21)], (110, 110, 115)),
                                   ([capsule(16, 16, 28, 28, 3.6), capsule(28, 16, 16, 28, 3.6)], (200, 30, 30))]))

    # Choose from a list: three list rows, the middle one chosen (blue, with a white tick).
    png('list-select.png', compose([([rect(3, 4, 29, 8), rect(3, 24, 29, 28)], (120, 120, 130)),
                                    ([rect(3, 12, 29, 20)], (42, 93, 176)),
                                    ([capsule(7, 16, 10, 19, 2.2), capsule(10, 19, 16, 13, 2.2)], (255, 255, 255))]))

    # Clear a choice: a grey disc with a white cross.
    png('clear.png', compose([([circle(16, 16, 13)], (130, 130, 140)),
                              ([capsule(11, 11, 21, 21, 3), capsule(21, 11, 11, 21, 3)], (255, 255, 255))]))

    # Configure: a grey gear, eight teeth round a ring with a hole in the middle.
    teeth = [capsule(16 + 9 * math.cos(math.radians(a)), 16 + 9 * math.sin(math.radians(a)),
                     16 + 13 * math.cos(math.radians(a)), 16 + 13 * math.sin(math.radians(a)), 5)
             for a in range(0, 360, 45)]
    body, hole = circle(16, 16, 10.5), circle(16, 16, 4.5)
    gear = [lambda x, y: (body(x, y) or any(t(x, y) for t in teeth)) and not hole(x, y)]
    png('configure.png', render(gear, (90, 95, 105)))

    # The language menu's flags (hl/widgets/lang, 16x11).
    flag('../lang/ru.png', 16, 11, flag_ru)
    flag('../lang/en.png', 16, 11, flag_en)
