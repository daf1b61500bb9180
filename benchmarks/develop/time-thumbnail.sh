#!/usr/bin/env bash
# Times whole `kdctool thumbnail -s 128` and `-s 256` processes (as a file
# manager runs the thumbnailer, once per file) beside the reference
# decoder's half-size development `dcraw -h -c` of the same file, in
# interleaved hyperfine rounds (warm-up first), so they see much the same
# load. Prints each median and its ratio to dcraw's, the user + system
# processor time of each (the median of the rounds' means; other processes
# on a busy machine disturb it less than the wall time), and callgrind's
# instruction counts (whole process, the dynamic loader included), which no
# load disturbs. Goal: at most 0.5 of dcraw -h -c.
# usage: time-thumbnail.sh BUILD_DIR [RUNS] [SAMPLES_DIR]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-42}
rounds=6
here=$(cd "$(dirname "$0")/../.." && pwd)
samples=${3:-${PICTARN_SAMPLES_DIR:-$here/../shared/samples}}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 2; }
command -v dcraw >/dev/null || { echo "needs dcraw (apt-get install dcraw)" >&2; exit 2; }
k="$build/bin/kdctool"

echo "load average: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores; $runs runs each in $rounds rounds; medians"
for name in DC120-flash-raw.kdc DC120-flash-high.kdc DC120-flash-medium.kdc DC120-flash-low.kdc DC120_2.KDC; do
  sample="$samples/$name"
  [ -f "$sample" ] || { echo "$sample is absent"; continue; }
  # Rounds of a few runs of each command in turn, so slow spells of a shared
  # machine fall on all alike. Each run writes a new file, as a file
  # manager's thumbnailer does (a file that replaces another is flushed to
  # disk first).
  for r in $(seq 1 "$rounds"); do
    hyperfine -N --warmup 3 --runs "$(( (runs + rounds - 1) / rounds ))" --prepare "rm -f $out/t.png" \
      --export-json "$out/round$r.json" \
      "$k thumbnail -s 128 $sample $out/t.png" "$k thumbnail -s 256 $sample $out/t.png" \
      "dcraw -h -c $sample" >/dev/null 2>&1
  done
  instructions=""
  if command -v valgrind >/dev/null; then
    for command in "$k thumbnail -s 128 $sample $out/t.png" "$k thumbnail -s 256 $sample $out/t.png" \
                   "dcraw -h -c $sample"; do
      valgrind --tool=callgrind --callgrind-out-file="$out/cg" $command >/dev/null 2>"$out/log"
      instructions+="$(grep -o 'Collected : [0-9]*' "$out/log" | grep -o '[0-9]*$') "
    done
  fi
  python3 - "$out" "$rounds" "$name" $instructions <<'PY'
import json, statistics, sys
out, rounds, name = sys.argv[1], int(sys.argv[2]), sys.argv[3]
wall, cpu = [[], [], []], [[], [], []]
for r in range(1, rounds + 1):
    for i, res in enumerate(json.load(open(f"{out}/round{r}.json"))["results"]):
        wall[i] += res["times"]
        cpu[i].append(res["user"] + res["system"])  # hyperfine gives each round's mean
med = lambda v: statistics.median(v) * 1e3
ir = [int(v) for v in sys.argv[4:]]
for i, size in enumerate((128, 256)):
    line = ("%-22s -s %d: median %5.1f ms vs dcraw -h %5.1f ms: %.2f | processor %4.1f vs %4.1f ms: %.2f"
            % (name, size, med(wall[i]), med(wall[2]), med(wall[i]) / med(wall[2]),
               med(cpu[i]), med(cpu[2]), med(cpu[i]) / med(cpu[2])))
    if ir:
        line += " | %.1f M vs %.1f M instructions: %.2f" % (ir[i] / 1e6, ir[2] / 1e6, ir[i] / ir[2])
    print(line)
PY
done
