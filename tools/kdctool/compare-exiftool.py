#!/usr/bin/env python3
"""Checks `kdctool info --json` against exiftool on DC120 pictures.

Usage: tools/kdctool/compare-exiftool.py KDCTOOL FILE...
Prints one line per difference; exit status 1 when there is any.
"""
import json
import subprocess
import sys

ZOOM_MM = [37, 46, 61, 77, 92, 100, 111]
QUALITY_BPP = [2.24, 1.25, 0.75]


def expected(tags):
    """The DCShotInfo values exiftool's raw numbers call for."""
    flash = int(tags.get("Flash", 0))
    mode = {3: 0, 1: 1, 2: 2}.get((flash >> 3) & 3, 0)
    if tags.get("Compression") == 1:
        quality = 0
    else:
        bpp = float(tags.get("CompressedBitsPerPixel", 0))
        quality = 1 + min(range(3), key=lambda i: abs(QUALITY_BPP[i] - bpp))
    shot = str(tags.get("DateTimeOriginal") or tags.get("ModifyDate"))
    return {
        "name": str(tags.get("ImageDescription", ""))[:9],
        "shot": shot[:10].replace(":", "/") + shot[10:],
        "quality": quality,
        "shutter_us": round(float(tags.get("ExposureTime", 0)) * 1e6),
        "aperture_x10": round(float(tags.get("FNumber", 0)) * 10),
        "flash_fired": flash & 1,
        "flash_mode": mode,
        "zoom_position": min(range(7), key=lambda i: abs(ZOOM_MM[i] - float(tags.get("FocalLength", 0)))),
        "exposure_mode": 1 if tags.get("ExposureProgram") == 1 else 0,
        "self_timer": int(tags.get("SelfTimerMode", 0)),
        "focus_mm": round(float(tags.get("SubjectDistance", 0)) * 1000),
    }


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    kdctool, files = sys.argv[1], sys.argv[2:]
    ours = [json.loads(line) for line in
            subprocess.run([kdctool, "info", "--json", *files], capture_output=True, text=True).stdout.splitlines()]
    theirs = json.loads(subprocess.run(["exiftool", "-j", "-n", "-a", "-Compression", "-SubIFD:all", "-IFD0:all",
                                        *files], capture_output=True, text=True).stdout)
    differences = 0
    for mine, tags in zip(ours, theirs):
        if "error" in mine:  # one object per file, a failed one with its reason
            print(f"{mine['file']}: {mine['error']}")
            continue
        # The SubIFD's Compression tells the storage; IFD0's is the thumbnail's.
        sub = subprocess.run(["exiftool", "-j", "-n", "-SubIFD:Compression", "-SubIFD:CompressedBitsPerPixel",
                              mine["file"]], capture_output=True, text=True)
        tags.update(json.loads(sub.stdout)[0])
        for key, value in expected(tags).items():
            if mine.get(key) != value:
                differences += 1
                print(f"{mine['file']}: {key}: kdctool {mine.get(key)!r}, exiftool {value!r}")
    print("agree" if differences == 0 else f"{differences} differences")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
