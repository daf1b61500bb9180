#!/usr/bin/env bash
# How far the 1280 JPEG rows of the speed table can go: the processor time
# of the development alone and of libjpeg's encoding alone (bench_encode_floor,
# in process), beside dcraw -c's processor time measured in the same run.
# With the output's bytes fixed, a picture costs at least their sum of
# processor time, so on N processors no run takes less wall time than that
# sum over N: the script prints that bound as a ratio to dcraw -c.
# usage: floor.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-3}
here=$(cd "$(dirname "$0")/../.." && pwd)
sample=${PICTARN_SAMPLES:-$here/../shared/samples}/DC120-flash-raw.kdc
for tool in perf python3; do command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 2; }; done
[ -f "$sample" ] || { echo "no sample at $sample (set PICTARN_SAMPLES)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for r in $(seq 1 "$rounds"); do
  perf stat -x, -e task-clock -r 10 -o "$work/dcraw$r" dcraw -c "$sample" >/dev/null
  "$build/bin/bench_encode_floor" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$work/bench$r.json"
done
python3 - "$work" "$rounds" "$(nproc)" <<'PY'
import json, statistics, sys
work, rounds, cores = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
dcraw, cpu = [], {}
for r in range(1, rounds + 1):
    for line in open(f"{work}/dcraw{r}"):
        if "task-clock" in line:
            dcraw.append(float(line.split(",")[0]))
    for b in json.load(open(f"{work}/bench{r}.json"))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            cpu.setdefault(b["run_name"].split("/")[0], []).append(b["cpu_time"])
d = statistics.median(dcraw)
m = {k: statistics.median(v) for k, v in cpu.items()}
print(f"dcraw -c processor time {d:.1f} ms (median of {rounds} x 10 runs)")
for name, label in (("BM_DevelopOnly", "development alone, to a bitmap"),
                    ("BM_EncodeOnly", "libjpeg encoding alone, one thread"),
                    ("BM_DevelopAndEncode", "both, as the conversion runs them")):
    print(f"  {label:38s} {m[name]:6.2f} ms processor  {m[name] / d:.3f} of dcraw -c")
floor = (m["BM_DevelopOnly"] + m["BM_EncodeOnly"]) / cores / d
print(f"least wall time per picture on {cores} processors, nothing else running: {floor:.3f} of dcraw -c")
print(f"  of which the encoding alone: {m['BM_EncodeOnly'] / cores / d:.3f}")
PY
