#!/usr/bin/env bash
# Times whole `kdctool thumbnail -s 256` processes (as a file manager runs
# the thumbnailer, once per file) beside the reference decoder's half-size
# development `dcraw -h -c` of the same file, one after the other in one
# hyperfine run, so both see much the same load. Prints each median, the ratio, and
# the user + system processor time of each, which other processes on a busy
# machine disturb less than the wall time.
# usage: time-thumbnail.sh BUILD_DIR [RUNS] [SAMPLES_DIR]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-41}
here=$(cd "$(dirname "$0")/../.." && pwd)
samples=${3:-${PICTARN_SAMPLES_DIR:-$here/../shared/samples}}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 2; }
command -v dcraw >/dev/null || { echo "needs dcraw (apt-get install dcraw)" >&2; exit 2; }

echo "load average: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores"
for name in DC120-flash-raw.kdc DC120-flash-high.kdc DC120-flash-low.kdc DC120_2.KDC; do
  sample="$samples/$name"
  [ -f "$sample" ] || { echo "$sample is absent"; continue; }
  hyperfine -N --warmup 5 --runs "$runs" --export-json "$out/run.json" \
    "$build/bin/kdctool thumbnail -s 256 $sample $out/t.png" "dcraw -h -c $sample" >/dev/null 2>&1
  python3 - "$out/run.json" "$name" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
ours, ref = r[0], r[1]
cpu = lambda x: (x["user"] + x["system"]) * 1e3
print("%-22s thumbnail median %6.1f ms, dcraw -h %6.1f ms: ratio %.2f | processor time %.1f vs %.1f ms: ratio %.2f"
      % (sys.argv[2], ours["median"] * 1e3, ref["median"] * 1e3, ours["median"] / ref["median"],
         cpu(ours), cpu(ref), cpu(ours) / cpu(ref)))
PY
done
