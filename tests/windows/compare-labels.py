#!/usr/bin/env python3
"""Where the ink of each label lies on two printed sheets, and whether they agree.

compare-labels.py REFERENCE.pgm PRINTED.pgm COLUMNS ROWS TOP LEFT WIDTH HEIGHT [TOLERANCE]

Both pages are pdftoppm's grey pictures at 254 dpi (10 pixels per mm). The sheet's labels are
COLUMNS x ROWS cells of WIDTH x HEIGHT mm whose first one begins TOP mm from the paper's top
and LEFT mm from its left edge. For every label, the box around its dark pixels on the printed
page must begin (left and top edges) and end at the bottom within TOLERANCE mm (default 0.3)
of the reference's: that is where the label's text lands. The right edge is the end of the
longest line, whose width each font engine measures its own way: it is reported, not judged.
A label inked on one page and blank on the other is a difference too. Prints one line per
label and exits 1 when any differs.
"""
import sys

PIXELS_PER_MM = 10


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P5" or int(fields[3]) > 255:
        raise SystemExit(f"{path}: not an 8-bit grey PGM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height]
    return width, height, pixels


def ink_box(page, left, top, right, bottom):
    """The box (mm) around the dark pixels inside a cell given in pixels, or None."""
    width, height, pixels = page
    left, top = max(left, 0), max(top, 0)
    right, bottom = min(right, width), min(bottom, height)
    found = None
    for y in range(top, bottom):
        row = pixels[y * width + left:y * width + right]
        xs = [i for i, v in enumerate(row) if v < 128]
        if not xs:
            continue
        x0, x1 = left + xs[0], left + xs[-1] + 1
        if found is None:
            found = [x0, y, x1, y + 1]
        else:
            found = [min(found[0], x0), found[1], max(found[2], x1), y + 1]
    return None if found is None else [v / PIXELS_PER_MM for v in found]


def main():
    if len(sys.argv) not in (9, 10):
        raise SystemExit(__doc__)
    reference, printed = read_pgm(sys.argv[1]), read_pgm(sys.argv[2])
    columns, rows = int(sys.argv[3]), int(sys.argv[4])
    top, left, width, height = (float(v) for v in sys.argv[5:9])
    tolerance = float(sys.argv[9]) if len(sys.argv) == 10 else 0.3
    differing = 0
    for row in range(rows):
        for column in range(columns):
            cell = (round((left + column * width) * PIXELS_PER_MM), round((top + row * height) * PIXELS_PER_MM),
                    round((left + (column + 1) * width) * PIXELS_PER_MM),
                    round((top + (row + 1) * height) * PIXELS_PER_MM))
            expected, got = ink_box(reference, *cell), ink_box(printed, *cell)
            label = f"label {row * columns + column + 1}"
            if expected is None or got is None:
                ok = expected is None and got is None
                print(f"{label}: {'blank on both' if ok else 'inked on one page only'}")
            else:
                worst = max(abs(expected[i] - got[i]) for i in (0, 1, 3))
                ok = worst <= tolerance
                print(f"{label}: reference {expected} printed {got} (mm, left top right bottom): "
                      f"lands {worst:.2f} mm apart, right edge {abs(expected[2] - got[2]):.2f} mm")
            differing += not ok
    print(f"{differing} of {columns * rows} labels differ by more than {tolerance} mm")
    sys.exit(1 if differing else 0)


if __name__ == "__main__":
    main()
