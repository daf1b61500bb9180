#!/usr/bin/env python3
"""Distance of a rendering to the camera's own 80 x 60 rendering.

usage: thumbnail-distance.py RENDERING.ppm THUMBNAIL.bmp

RENDERING: a binary PPM (8 or 16 bits, any size; a raw reader's output).
THUMBNAIL: the camera's thumbnail as `kdctool thumb` writes it (24-bit BMP).
The rendering is shrunk to 80 x 60 by area averaging (each pixel counts for
the cell its centre falls in); prints the mean absolute difference per
channel in levels (0-255) and the rendering's size.
"""
import struct
import sys


def read_ppm(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b'#':
            pos = data.index(b'\n', pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    if fields[0] != b'P6':
        sys.exit('not a binary PPM: ' + path)
    width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
    if maxval > 255:
        count = width * height * 3
        values = struct.unpack('>%dH' % count, data[pos:pos + 2 * count])
        values = [v * 255.0 / maxval for v in values]
    else:
        values = [v * 255.0 / maxval for v in data[pos:pos + width * height * 3]]
    return width, height, values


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


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    width, height, pixels = read_ppm(sys.argv[1])
    tw, th, thumb = read_bmp_rgb(sys.argv[2])
    sums = [[0.0, 0.0, 0.0] for _ in range(tw * th)]
    counts = [0] * (tw * th)
    for y in range(height):
        cy = y * th // height
        base = y * width * 3
        for x in range(width):
            cell = cy * tw + x * tw // width
            s = sums[cell]
            i = base + x * 3
            s[0] += pixels[i]
            s[1] += pixels[i + 1]
            s[2] += pixels[i + 2]
            counts[cell] += 1
    total = 0.0
    for cell in range(tw * th):
        want = thumb[cell // tw][cell % tw]
        for c in range(3):
            total += abs(sums[cell][c] / counts[cell] - want[c])
    print('%.2f levels (%d x %d)' % (total / (tw * th * 3), width, height))


if __name__ == '__main__':
    main()
