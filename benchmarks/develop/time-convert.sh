#!/usr/bin/env bash
# Times whole `kdctool convert` processes: median wall time of N runs and the
# peak resident memory, for a 1280 x 960 high-quality JPEG from the
# uncompressed sample, beside the reference decoder `dcraw -c` when present.
# usage: time-convert.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-21}
here=$(cd "$(dirname "$0")/../.." && pwd)
sample="$here/../shared/samples/DC120-flash-raw.kdc"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

median_ms() { # command...
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f ms", a[int((NR+1)/2)]/1000}'
}

convert=("$build/bin/kdctool" convert --format jpeg-high -o "$out/p.jpg" "$sample")
echo "load average: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores"
echo "kdctool convert (1280 x 960, jpeg-high): median $(median_ms "${convert[@]}") of $runs runs"
peak=$(/usr/bin/time -f %M "${convert[@]}" 2>&1 >/dev/null | tail -1)
echo "  peak resident memory: $((peak / 1024)) MiB"
if command -v dcraw >/dev/null; then
  echo "dcraw -c: median $(median_ms dcraw -c "$sample") of $runs runs"
fi
