"""Binary PGM and PPM files (P5, P6) as the raw readers write them."""
import struct
import sys


def read(path, magic):
    """(width, height, maxval, samples) of a binary Netpbm file of that magic
    number (b'P5' or b'P6'); samples are integers, 16-bit ones big-endian.
    Exits with a message for any other file."""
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
    if fields[0] != magic:
        sys.exit('not a binary %s file: %s' % (magic.decode(), path))
    width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
    count = width * height * (3 if magic == b'P6' else 1)
    if maxval > 255:
        samples = list(struct.unpack('>%dH' % count, data[pos:pos + 2 * count]))
    else:
        samples = list(data[pos:pos + count])
    return width, height, maxval, samples
