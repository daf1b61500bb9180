#!/usr/bin/env bash
# Compares every output of two builds' kdctool byte for byte: each sample
# picture at each size, rotation and format (one batch run per combination,
# so the read-ahead path is compared too), and its DNG. For checking that a
# speed change leaves the pictures as they were. Prints each difference and
# ends non-zero when there is one.
# usage: same-outputs.sh BUILD_DIR_A BUILD_DIR_B [SAMPLES_DIR]
set -euo pipefail
a=$(cd "$1" && pwd)
b=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
samples=${3:-$here/../shared/samples}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { # build args...: that build's kdctool, which finds its own camera
  # library through its run path (a picture it cannot develop fails in both;
  # what each wrote is compared)
  local build=$1; shift
  "$build/bin/kdctool" "$@" >/dev/null 2>&1 || true
}
differences=0
compare() { # label
  if ! diff -rq "$work/a" "$work/b" >/dev/null; then
    echo "differs: $1"; { diff -rq "$work/a" "$work/b" || true; } | head -5
    differences=$((differences + 1))
  fi
  rm -rf "$work/a" "$work/b"
}
pictures=("$samples"/*.kdc "$samples"/*.KDC)
for size in 320 640 960 1280; do
  for rotate in 0 1 2 3; do
    for format in bmp jpeg-high jpeg-standard jpeg-snap; do
      for side in a b; do
        build=$a; [ $side = b ] && build=$b
        mkdir -p "$work/$side"
        run "$build" convert --size $size --rotate $rotate --format $format -o "$work/$side" "${pictures[@]}"
      done
      compare "size $size rotate $rotate $format"
    done
  done
done
for picture in "${pictures[@]}"; do
  for side in a b; do
    build=$a; [ $side = b ] && build=$b
    mkdir -p "$work/$side"
    run "$build" dng -o "$work/$side/out.dng" "$picture"
  done
  compare "dng of $(basename "$picture")"
done
echo "$differences differences"
[ "$differences" = 0 ]
