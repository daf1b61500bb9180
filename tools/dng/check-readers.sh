#!/usr/bin/env bash
# Reads the DNGs of kdctool with independent readers, picture by picture:
#   - dcraw -D -4 gives the same samples for the DNG as for the KDC file;
#   - exiftool -validate -warning finds nothing;
#   - LibRaw's dcraw_emu -w (its as-shot white balance) renders it; the
#     distance of that rendering to the camera's own 80 x 60 rendering
#     (thumbnail-distance.py) and the rendering's size are printed, then
#     the same for that rendering cut to the DNG's DefaultCrop (LibRaw and
#     dcraw show the whole sensor; readers that honour the crop show that).
# usage: tools/dng/check-readers.sh BUILD_BIN_FOLDER FILE.kdc...
# Needs dcraw, exiftool (libimage-exiftool-perl), dcraw_emu (libraw-bin) and
# ImageMagick's convert.
set -euo pipefail
bin=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for kdc in "$@"; do
  name=$(basename "${kdc%.*}")
  "$bin/kdctool" dng -o "$work/$name.dng" "$kdc"
  "$bin/kdctool" thumb "$kdc" "$work/$name.bmp"
  if cmp -s <(dcraw -D -4 -c "$work/$name.dng") <(dcraw -D -4 -c "$kdc"); then same=same; else same=DIFFERENT; fi
  valid=$(exiftool -validate -warning -a -s3 "$work/$name.dng" | head -1)
  cp "$work/$name.dng" "$work/r.dng"
  dcraw_emu -w "$work/r.dng"
  distance=$(python3 "$here/thumbnail-distance.py" "$work/r.dng.ppm" "$work/$name.bmp")
  # The crop in the rendering, whose rows the reader stretched by DefaultScale.
  box=$(exiftool -n -s3 -DefaultCropOrigin -DefaultCropSize -DefaultScale "$work/$name.dng" | tr '\n' ' ' |
    awk '{ s = $5 / $6; printf "%dx%d+%d+%d", $3 * s + 0.5, $4, $1 * s + 0.5, $2 }')
  convert "$work/r.dng.ppm" -crop "$box" +repage "$work/crop.ppm"
  cropped=$(python3 "$here/thumbnail-distance.py" "$work/crop.ppm" "$work/$name.bmp")
  echo "$name: dcraw -D samples $same; exiftool -validate: $valid; dcraw_emu -w: $distance; cut to DefaultCrop: $cropped"
done
