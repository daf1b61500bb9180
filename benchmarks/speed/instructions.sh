#!/usr/bin/env bash
# Instructions executed (callgrind's Ir, all threads, whole process, the
# dynamic loader's work included) for the rows of the speed table, beside
# dcraw, with each row's ratio to its reference: a figure the load of a
# shared machine cannot disturb, for when wall times are too noisy to compare.
# usage: instructions.sh BUILD_DIR [OTHER_BUILD_DIR...]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
sample=${PICTARN_SAMPLES:-$here/../shared/samples}/DC120-flash-raw.kdc
command -v valgrind >/dev/null || { echo "needs valgrind" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in5" "$work/out"
for i in 1 2 3 4 5; do cp "$sample" "$work/in5/p$i.kdc"; done
count() { # command...: prints its instruction count
  valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$@" >/dev/null 2>"$work/log"
  grep -o 'Collected : [0-9]*' "$work/log" | grep -o '[0-9]*$'
}
row() { # label reference-count command...
  local label=$1 reference=$2; shift 2
  local n; n=$(count "$@")
  if [ "$reference" = - ]; then
    printf '%-28s %14s Ir\n' "$label" "$n"
  else
    printf '%-28s %14s Ir  %6.3f of %s\n' "$label" "$n" "$(awk -v n="$n" -v r="${reference#*=}" 'BEGIN { print n / r }')" "${reference%=*}"
  fi
}
c=$(count dcraw -c "$sample"); i=$(count dcraw -i "$sample"); h=$(count dcraw -h -c "$sample")
printf '%-28s %14s Ir\n' "dcraw -c" "$c" "dcraw -i" "$i" "dcraw -h -c" "$h"
for build in "$@"; do
  k=$(cd "$build" && pwd)/bin/kdctool
  echo "$k:"
  row "  1280 JPEG, one process" "dcraw -c=$c" "$k" convert --format jpeg-high -o "$work/out/one.jpg" "$sample"
  row "  320 JPEG, one process" - "$k" convert --size 320 --format jpeg-high -o "$work/out/small.jpg" "$sample"
  row "  batch of 5" - "$k" convert --format jpeg-high -o "$work/out" "$work"/in5/*.kdc
  row "  info" "dcraw -i=$i" "$k" info "$sample"
  row "  thumbnail -s 128" "dcraw -h -c=$h" "$k" thumbnail -s 128 "$sample" "$work/out/t.png"
  row "  thumbnail -s 256" "dcraw -h -c=$h" "$k" thumbnail -s 256 "$sample" "$work/out/t.png"
done
