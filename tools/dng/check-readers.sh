#!/usr/bin/env bash
# Reads the DNGs of kdctool with independent readers, picture by picture, and
# measures each rendering against the camera's own 80 x 60 rendering
# (thumbnail-distance.py: levels of mean absolute difference):
#   - dcraw -D -4 gives for the DNG the samples it gives for the KDC file,
#     each through the DNG's LinearizationTable (the samples are stored as
#     the camera encoded them; dcraw applies the table as it reads);
#   - exiftool -validate -warning finds nothing;
#   - what LibRaw takes from the DNG (raw-identify -v: output size, pixel
#     aspect, as-shot multipliers, camera-to-sRGB matrix);
#   - LibRaw's dcraw_emu -w (its as-shot white balance): the distance of the
#     whole rendering (the issue's measure), then of the rendering cut to the
#     DNG's DefaultCrop (LibRaw shows the whole sensor) with the difference
#     per channel and per tone range, then without LibRaw's automatic
#     brightening (-W), then its linear rendering (-4) re-encoded with the
#     power and brightness that fit the thumbnail best: what remains there is
#     colour and white balance alone, and the fitted power is the tone the
#     camera gave these sample values;
#   - darktable-cli and rawtherapee-cli, when installed (raw editors);
#   - dcraw -c of the KDC file itself, for comparison.
# With -k FOLDER the renderings are kept there as PNG files to look at.
#
# usage: tools/dng/check-readers.sh [-k FOLDER] BUILD_BIN_FOLDER FILE.kdc...
# Needs dcraw, exiftool (libimage-exiftool-perl), dcraw_emu and raw-identify
# (libraw-bin), ImageMagick's convert and python3; darktable-cli (darktable)
# and rawtherapee-cli (rawtherapee) are used when present. None of these is
# needed by the build or the tests.
set -euo pipefail
keep=
while getopts k: option; do
  case $option in
    k) keep=$OPTARG; mkdir -p "$keep" ;;
    *) sed -n 's/^# usage: //p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { sed -n 's/^# usage: //p' "$0" >&2; exit 2; }
bin=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
distance() { python3 "$here/thumbnail-distance.py" "$@"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" # the raw editors' settings stay in here
have() { command -v "$1" > /dev/null; }

# keep NAME RENDERING: a PNG copy of the rendering in the keep folder.
keep() { if [ -n "$keep" ]; then convert "$2" "$keep/$1.png"; fi; }

# editor NAME KEPT PNG THUMBNAIL: a raw editor's rendering (or its absence),
# its distance, and its copy kept as KEPT.
editor() {
  local name=$1 kept=$2 png=$3 thumb=$4
  if [ -f "$png" ]; then
    convert "$png" "$work/editor.ppm"
    keep "$kept" "$png"
    echo "  $name: $(distance "$work/editor.ppm" "$thumb")"
    rm -f "$png"
  else
    echo "  $name: no output"
  fi
}

# readers LABEL DNG THUMBNAIL: every rendering of one DNG and its distances.
readers() {
  local label=$1 dng=$2 thumb=$3 box
  # The DefaultCrop in LibRaw's rendering, whose rows it stretches by DefaultScale.
  box=$(exiftool -n -s3 -DefaultCropOrigin -DefaultCropSize -DefaultScale "$dng" | tr '\n' ' ' |
    awk '{ s = $5 / $6; printf "%d,%d,%d,%d", $1 * s + 0.5, $2, $3 * s + 0.5, $4 }')
  cp "$dng" "$work/r.dng" # dcraw_emu writes beside its input
  dcraw_emu -w -Z "$work/r.ppm" "$work/r.dng"
  keep "$label-dcraw_emu" "$work/r.ppm"
  echo "  dcraw_emu -w: $(distance "$work/r.ppm" "$thumb")"
  echo "  dcraw_emu -w, cut to DefaultCrop: $(distance --detail --crop "$box" "$work/r.ppm" "$thumb")"
  dcraw_emu -w -W -Z "$work/r.ppm" "$work/r.dng"
  echo "  dcraw_emu -w -W (no brightening), cut: $(distance --crop "$box" "$work/r.ppm" "$thumb")"
  dcraw_emu -w -4 -Z "$work/r.ppm" "$work/r.dng"
  echo "  dcraw_emu -w -4 (linear), cut, $(distance --tone-fit --crop "$box" "$work/r.ppm" "$thumb")"
  if have darktable-cli; then
    HOME=$work/home darktable-cli "$dng" "$work/dt.png" --core --configdir "$work/home/darktable" \
      --library :memory: > /dev/null 2>&1 || true
    editor darktable-cli "$label-darktable" "$work/dt.png" "$thumb"
  fi
  if have rawtherapee-cli; then
    HOME=$work/home rawtherapee-cli -o "$work/rt.png" -n -Y -c "$dng" > /dev/null 2>&1 || true
    editor rawtherapee-cli "$label-rawtherapee" "$work/rt.png" "$thumb"
  fi
}

for kdc in "$@"; do
  name=$(basename "${kdc%.*}")
  dng=$work/$name.dng
  "$bin/kdctool" dng -o "$dng" "$kdc"
  "$bin/kdctool" thumb "$kdc" "$work/$name.bmp"
  dcraw -D -4 -c "$dng" > "$work/dng.pgm"
  dcraw -D -4 -c "$kdc" > "$work/kdc.pgm"
  exiftool -b -SubIFD:LinearizationTable "$dng" > "$work/table.txt"
  same=$(python3 "$here/samples-through-table.py" "$work/dng.pgm" "$work/kdc.pgm" "$work/table.txt")
  echo "$name"
  echo "  dcraw -D samples $same; exiftool -validate: $(exiftool -validate -warning -a -s3 "$dng" | head -1)"
  echo "  LibRaw reads: $(raw-identify -v "$dng" | awk '
    /^Output size/ { printf "output %s x %s, ", $3, $5 }
    /^Pixel Aspect Ratio/ { aspect = $4 }
    /As shot/ { printf "as-shot multipliers %s %s %s, ", $3, $4, $5 }
    /camRGB -> sRGB/ { rows = 3; next }
    rows > 0 { matrix = matrix " " $1 " " $2 " " $3; rows-- }
    END { printf "pixel aspect %s, camera to sRGB%s", aspect, matrix }')"
  readers "$name" "$dng" "$work/$name.bmp"
  dcraw -c "$kdc" > "$work/k.ppm"
  echo "  dcraw -c of the KDC file: $(distance "$work/k.ppm" "$work/$name.bmp")"
done
