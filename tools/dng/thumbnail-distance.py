#!/usr/bin/env python3
"""Distance of a rendering to the camera's own 80 x 60 rendering.

usage: thumbnail-distance.py [--crop X,Y,W,H] [--detail] [--tone-fit]
                             RENDERING.ppm THUMBNAIL.bmp

RENDERING: a binary PPM (8 or 16 bits, any size; a raw reader's output).
THUMBNAIL: the camera's thumbnail as `kdctool thumb` writes it (24-bit BMP).
The rendering is shrunk to 80 x 60 by area averaging (each pixel counts for
the cell its centre falls in); prints the mean absolute difference per
channel in levels (0-255) and the rendering's size.

--crop X,Y,W,H  measure only that box of the rendering (a DNG's DefaultCrop
                in the reader's frame), for readers that ignore the crop.
--detail        also where the difference lies: per channel (mean absolute
                and signed difference, + = the rendering is brighter) and per
                tone range of the thumbnail (shadows, midtones, highlights).
--tone-fit      the rendering is linear (dcraw_emu -4): re-encode it with the
                power p and brightness k that bring it closest to the
                thumbnail (out = (k x linear)^p), and print p, k and that
                distance, then the same with p fixed at a display gamma's
                0.45. What is left after the fit is colour and white balance;
                the fitted p tells the tone the camera applied to these values.
"""
import math
import struct
import sys

import netpbm

TONE_RANGES = (('shadows', 0, 64), ('midtones', 64, 160), ('highlights', 160, 256))


def read_ppm(path):
    width, height, maxval, samples = netpbm.read(path, b'P6')
    return width, height, [v * 255.0 / maxval for v in samples]


def read_bmp_rgb(path):
    data = open(path, 'rb').read()
    offset = struct.unpack_from('<I', data, 10)[0]
    width, height = struct.unpack_from('<ii', data, 18)
    rows = []
    stride = (width * 3 + 3) & ~3
    for y in range(abs(height)):
        row = data[offset + y * stride: offset + y * stride + width * 3]
        rows.append([(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]) for x in range(width)])
    if height > 0:
        rows.reverse()
    return width, abs(height), rows


def shrink(width, height, pixels, box, tw, th):
    """Area means of the box (x, y, w, h) of the rendering on a tw x th grid."""
    bx, by, bw, bh = box
    sums = [[0.0, 0.0, 0.0] for _ in range(tw * th)]
    counts = [0] * (tw * th)
    for y in range(bh):
        cy = y * th // bh
        base = ((by + y) * width + bx) * 3
        for x in range(bw):
            cell = cy * tw + x * tw // bw
            s = sums[cell]
            i = base + x * 3
            s[0] += pixels[i]
            s[1] += pixels[i + 1]
            s[2] += pixels[i + 2]
            counts[cell] += 1
    return [[v / counts[cell] for v in sums[cell]] for cell in range(tw * th)]


def distance(cells, wanted):
    return sum(abs(c[k] - w[k]) for c, w in zip(cells, wanted) for k in range(3)) / (3 * len(cells))


def detail(cells, wanted):
    lines = []
    for k, name in enumerate(('red', 'green', 'blue')):
        diffs = [c[k] - w[k] for c, w in zip(cells, wanted)]
        lines.append('    %-10s %6.2f (%+6.2f)' % (name, sum(map(abs, diffs)) / len(diffs), sum(diffs) / len(diffs)))
    for name, low, high in TONE_RANGES:
        diffs = [c[k] - w[k] for c, w in zip(cells, wanted) if low <= sum(w) / 3 < high for k in range(3)]
        if diffs:
            lines.append('    %-10s %6.2f (%+6.2f) over %d cells' % (
                name, sum(map(abs, diffs)) / len(diffs), sum(diffs) / len(diffs), len(diffs) // 3))
        else:
            lines.append('    %-10s none' % name)
    return '\n'.join(lines)


def encoded(cells, power, brightness):
    return [[255.0 * min(1.0, brightness * max(v, 0.0) / 255.0) ** power for v in c] for c in cells]


def best_brightness(cells, wanted, power):
    """The brightness that matches the unclipped cells in the log domain (median)."""
    logs = sorted(math.log(w[k] / 255.0) / power - math.log(c[k] / 255.0)
                  for c, w in zip(cells, wanted) for k in range(3) if 8 <= w[k] <= 247 and c[k] > 0.5)
    return math.exp(logs[len(logs) // 2]) if logs else 1.0


def tone_fit(cells, wanted):
    fits = []
    for step in range(30, 121, 2):
        power = step / 100.0
        k = best_brightness(cells, wanted, power)
        fits.append((distance(encoded(cells, power, k), wanted), power, k))
    d, power, k = min(fits)
    k45 = best_brightness(cells, wanted, 0.45)
    d45 = distance(encoded(cells, 0.45, k45), wanted)
    return 'tone fit: power %.2f brightness %.2f: %.2f levels; power 0.45 brightness %.2f: %.2f levels' % (
        power, k, d, k45, d45)


def main():
    args = sys.argv[1:]
    box, show_detail, fit = None, False, False
    while args and args[0].startswith('--'):
        option = args.pop(0)
        if option == '--crop' and args:
            box = [int(v) for v in args.pop(0).split(',')]
        elif option == '--detail':
            show_detail = True
        elif option == '--tone-fit':
            fit = True
        else:
            sys.exit(__doc__)
    if len(args) != 2 or (box and len(box) != 4):
        sys.exit(__doc__)
    width, height, pixels = read_ppm(args[0])
    tw, th, thumb = read_bmp_rgb(args[1])
    if box:
        box[2], box[3] = min(box[2], width - box[0]), min(box[3], height - box[1])
        if box[0] < 0 or box[1] < 0 or box[2] <= 0 or box[3] <= 0:
            sys.exit('the crop lies outside the rendering')
    else:
        box = [0, 0, width, height]
    cells = shrink(width, height, pixels, box, tw, th)
    wanted = [thumb[cell // tw][cell % tw] for cell in range(tw * th)]
    if fit:
        print(tone_fit(cells, wanted))
        return
    print('%.2f levels (%d x %d)' % (distance(cells, wanted), box[2], box[3]))
    if show_detail:
        print(detail(cells, wanted))


if __name__ == '__main__':
    main()
