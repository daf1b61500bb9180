#!/usr/bin/env python3
"""Whether a reader's samples of a DNG are the KDC file's, each through the
DNG's LinearizationTable.

usage: samples-through-table.py DNG.pgm KDC.pgm TABLE.txt

DNG.pgm, KDC.pgm: `dcraw -D -4 -c` of the DNG and of the KDC file (16-bit
PGM). TABLE.txt: the table's values, as `exiftool -b -LinearizationTable`
prints them. Prints "same through the table" or where they differ.
"""
import sys

import netpbm


def pgm(path):
    width, height, maxval, samples = netpbm.read(path, b'P5')
    if maxval <= 255:
        sys.exit('not a 16-bit PGM: ' + path)
    return width, height, samples


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    dng, kdc = pgm(sys.argv[1]), pgm(sys.argv[2])
    table = [int(v) for v in open(sys.argv[3]).read().split()]
    if dng[:2] != kdc[:2] or not table:
        print('DIFFERENT: sizes %d x %d and %d x %d, %d table entries' % (dng[0], dng[1], kdc[0], kdc[1], len(table)))
        return
    wrong = sum(1 for read, stored in zip(dng[2], kdc[2]) if stored >= len(table) or table[stored] != read)
    print('same through the table' if wrong == 0 else 'DIFFERENT in %d samples' % wrong)


if __name__ == '__main__':
    main()
