#!/usr/bin/env bash
# Times whole `kdctool convert` processes: the median wall time of N runs
# (process start to exit, through hyperfine without a shell in between)
# and the peak resident memory, for a 1280 x 960 high-quality JPEG from the
# uncompressed sample, beside the reference decoder `dcraw -c` when present.
# usage: time-convert.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-51}
here=$(cd "$(dirname "$0")/../.." && pwd)
sample="${PICTARN_SAMPLES_DIR:-$here/../shared/samples}/DC120-flash-raw.kdc"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 2; }

# Median and spread of one command, from hyperfine's JSON report.
median_ms() { # name command
  hyperfine -N --warmup 5 --runs "$runs" --export-json "$out/$1.json" "$2" >/dev/null 2>&1
  python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"][0]; t=sorted(r["times"]);
print("median %.1f ms (min %.1f, max %.1f) of %d runs" % (r["median"]*1e3, t[0]*1e3, t[-1]*1e3, len(t)))' "$out/$1.json"
}

convert="$build/bin/kdctool convert --format jpeg-high -o $out/p.jpg $sample"
echo "load average: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores"
echo "kdctool convert (1280 x 960, jpeg-high): $(median_ms kdctool "$convert")"
peak=$(/usr/bin/time -f %M $convert 2>&1 >/dev/null | tail -1)
echo "  peak resident memory: $((peak / 1024)) MiB"
if command -v dcraw >/dev/null; then
  echo "dcraw -c: $(median_ms dcraw "dcraw -c $sample")"
fi
