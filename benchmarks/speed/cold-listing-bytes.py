#!/usr/bin/env python3
"""Bytes a listing reads from storage per picture with a cold page cache.

usage: cold-listing-bytes.py KDCTOOL FOLDER [ROUNDS]

Each round evicts the folder's pictures from the page cache (fsync, then
posix_fadvise DONTNEED on each file: no root rights and no effect on other
files, unlike /proc/sys/vm/drop_caches), runs `KDCTOOL info FOLDER/*.kdc`
(which reads each picture as the list does) and takes the storage reads of
that process: the kernel adds a reaped child's read_bytes to its parent's
/proc/self/io, so the difference across the run is the child's, read-ahead
included. Prints the median KiB per picture, and for comparison what a plain
16 KiB read of each file costs cold with and without POSIX_FADV_RANDOM.
"""
import os
import statistics
import subprocess
import sys


def read_bytes():
    with open("/proc/self/io") as io:
        for line in io:
            if line.startswith("read_bytes:"):
                return int(line.split()[1])
    raise SystemExit("no read_bytes in /proc/self/io")


def evict(paths):
    for path in paths:
        fd = os.open(path, os.O_RDONLY)
        try:
            os.fsync(fd)
            os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        finally:
            os.close(fd)


def cold_reads(paths, run):
    evict(paths)
    before = read_bytes()
    run()
    return read_bytes() - before


def head_reads(paths, advise_random):
    def run():
        for path in paths:
            fd = os.open(path, os.O_RDONLY)
            if advise_random:
                os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_RANDOM)
            os.read(fd, 16 * 1024)
            os.close(fd)
    return run


def main():
    kdctool, folder = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    paths = sorted(os.path.join(folder, name) for name in os.listdir(folder) if name.lower().endswith(".kdc"))
    if not paths:
        raise SystemExit(f"no pictures in {folder}")

    def listing():
        subprocess.run([kdctool, "info", *paths], stdout=subprocess.DEVNULL, check=True)

    # The measure itself: a whole file read cold must count as its size.
    whole = cold_reads(paths[:1], lambda: open(paths[0], "rb").read())
    if whole < os.path.getsize(paths[0]) // 2:
        raise SystemExit(f"storage reads are not counted here (a cold {os.path.getsize(paths[0])}-byte file read "
                         f"counted {whole} bytes)")

    kib = lambda total: total / len(paths) / 1024
    listed = statistics.median(kib(cold_reads(paths, listing)) for _ in range(rounds))
    plain = statistics.median(kib(cold_reads(paths, head_reads(paths, False))) for _ in range(rounds))
    advised = statistics.median(kib(cold_reads(paths, head_reads(paths, True))) for _ in range(rounds))
    print(f"{listed:.1f} KiB (16 KiB head read cold: {plain:.1f} KiB plain, {advised:.1f} KiB with FADV_RANDOM)")


if __name__ == "__main__":
    main()
