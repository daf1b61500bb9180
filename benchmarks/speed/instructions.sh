#!/usr/bin/env bash
# Instructions executed (callgrind's Ir, all threads, whole process) for the
# rows of the speed table, beside dcraw: a figure the load of a shared
# machine cannot disturb, for when wall times are too noisy to compare.
# usage: instructions.sh BUILD_DIR [OTHER_BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
sample=${PICTARN_SAMPLES:-$here/../shared/samples}/DC120-flash-raw.kdc
command -v valgrind >/dev/null || { echo "needs valgrind" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in5" "$work/out"
for i in 1 2 3 4 5; do cp "$sample" "$work/in5/p$i.kdc"; done
count() { # label command...
  local label=$1; shift
  valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$@" >/dev/null 2>"$work/log"
  printf '%-28s %14s Ir\n' "$label" "$(grep -o 'Collected : [0-9]*' "$work/log" | grep -o '[0-9]*$')"
}
count "dcraw -c" dcraw -c "$sample"
count "dcraw -i" dcraw -i "$sample"
count "dcraw -h -c" dcraw -h -c "$sample"
for build in "$@"; do
  k=$(cd "$build" && pwd)/bin/kdctool
  echo "$k:"
  count "  1280 JPEG, one process" "$k" convert --format jpeg-high -o "$work/out/one.jpg" "$sample"
  count "  320 JPEG, one process" "$k" convert --size 320 --format jpeg-high -o "$work/out/small.jpg" "$sample"
  count "  batch of 5" "$k" convert --format jpeg-high -o "$work/out" "$work"/in5/*.kdc
  count "  info" "$k" info "$sample"
  count "  thumbnail -s 256" "$k" thumbnail -s 256 "$sample" "$work/out/t.png"
done
