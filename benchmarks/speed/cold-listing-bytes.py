#!/usr/bin/env python3
"""Bytes a listing reads from storage per picture with a cold page cache.

usage: cold-listing-bytes.py BIN_DIR FOLDER [ROUNDS]

Each round evicts the folder's pictures from the page cache (fsync, then
posix_fadvise DONTNEED on each file: no root rights and no effect on other
files, unlike /proc/sys/vm/drop_caches), runs a listing and takes the
storage reads of that process: the kernel adds a reaped child's read_bytes
to its parent's /proc/self/io, so the difference across the run is the
child's, read-ahead included. The listings: `BIN_DIR/kdctool info` over the
pictures (it reads them as the list does) and, when BIN_DIR holds it, the
main window `BIN_DIR/pictarn FOLDER` (offscreen), ended once its reads have
begun and then stopped for a second. Prints the median KiB per picture of each, and for
comparison what a plain 16 KiB read of each file costs cold with and without
POSIX_FADV_RANDOM.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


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


def child_read_bytes(pid):
    try:
        with open(f"/proc/{pid}/io") as io:
            for line in io:
                if line.startswith("read_bytes:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def window_listing(pictarn, folder):
    """The main window started in folder, ended once it has read and then read nothing for a second."""
    def run():
        with tempfile.TemporaryDirectory() as home:
            for sub in ("config", "runtime"):
                os.mkdir(os.path.join(home, sub), 0o700)
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home,
                       XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_RUNTIME_DIR=os.path.join(home, "runtime"))
            window = subprocess.Popen([pictarn, folder], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            last, still, deadline = None, 0, time.monotonic() + 60
            while still < 10 and time.monotonic() < deadline and window.poll() is None:
                time.sleep(0.1)
                now = child_read_bytes(window.pid)
                still = still + 1 if now and now == last else 0 # once the listing has begun reading
                last = now
            window.terminate()
            window.wait()
    return run


def main():
    bin_dir, folder = sys.argv[1], sys.argv[2]
    kdctool, pictarn = os.path.join(bin_dir, "kdctool"), os.path.join(bin_dir, "pictarn")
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
    window = ""
    if os.access(pictarn, os.X_OK):
        shown = statistics.median(kib(cold_reads(paths, window_listing(pictarn, folder))) for _ in range(rounds))
        window = f", main window {shown:.1f} KiB"
    plain = statistics.median(kib(cold_reads(paths, head_reads(paths, False))) for _ in range(rounds))
    advised = statistics.median(kib(cold_reads(paths, head_reads(paths, True))) for _ in range(rounds))
    print(f"kdctool info {listed:.1f} KiB{window} (16 KiB head read cold: {plain:.1f} KiB plain, "
          f"{advised:.1f} KiB with FADV_RANDOM)")


if __name__ == "__main__":
    main()
