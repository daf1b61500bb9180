#!/usr/bin/env bash
# The speed table: whole processes timed side by side with the reference
# decoder in the same run (hyperfine, medians of interleaved rounds), each
# row printed as a ratio (the thumbnailer's against the half-size
# development `dcraw -h -c`, `info` against `dcraw -i`), then the bytes a
# listing reads per picture (strace over `kdctool info`, which reads
# pictures as the list does) for folders of 20 and 220 copies of a real
# picture, and what it reads from storage with a cold page cache
# (cold-listing-bytes.py).
# usage: speed-table.sh BUILD_DIR [ROUNDS] [OTHER_BUILD_DIR]
#   OTHER_BUILD_DIR: an earlier build measured in the same run, for comparison.
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-5}
other=${3:+$(cd "$3" && pwd)}
here=$(cd "$(dirname "$0")/../.." && pwd)
samples=${PICTARN_SAMPLES:-$here/../shared/samples}
sample="$samples/DC120-flash-raw.kdc"
for tool in hyperfine dcraw strace python3; do
  command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 2; }
done
[ -f "$sample" ] || { echo "no sample at $sample (set PICTARN_SAMPLES)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in20" "$work/in220" "$work/out"
for i in $(seq -w 1 220); do cp "$sample" "$work/in220/p$i.kdc"; done
for i in $(seq -w 1 20); do cp "$sample" "$work/in20/p$i.kdc"; done

# The commands of one build, by row name.
commands() { # bin prefix
  local k="$1/kdctool" o="$work/out/$2"
  mkdir -p "$o/b20"
  echo "$2 1280|$k convert --format jpeg-high -o $o/one.jpg $sample"
  echo "$2 batch20|$k convert --format jpeg-high -o $o/b20 $(echo $work/in20/*.kdc)"
  echo "$2 320|$k convert --size 320 --format jpeg-high -o $o/small.jpg $sample"
  echo "$2 info|$k info $sample"
}
# The thumbnailer's rows, each with the file its runs write: removed before
# every run, as a file manager hands the thumbnailer a new file each time (a
# file that replaces another is flushed to disk first).
thumbnail_commands() { # bin prefix
  local k="$1/kdctool" o="$work/out/$2"
  echo "$2 thumbnail128|$o/t128.png|$k thumbnail -s 128 $sample $o/t128.png"
  echo "$2 thumbnail256|$o/t256.png|$k thumbnail -s 256 $sample $o/t256.png"
}
{
  echo "dcraw -c|dcraw -c $sample"
  echo "dcraw -i|dcraw -i $sample"
  commands "$build/bin" new
  [ -n "$other" ] && commands "$other/bin" old
} > "$work/commands"
{
  echo "dcraw -h -c|$work/out/none|dcraw -h -c $sample"
  thumbnail_commands "$build/bin" new
  [ -n "$other" ] && thumbnail_commands "$other/bin" old
} > "$work/thumbnail-commands"

# Rounds of every command in turn, so slow spells of the shared machine
# fall on all of them alike; each round is a hyperfine run of a few runs.
args=()
while IFS='|' read -r name cmd; do args+=(-n "$name" "$cmd"); done < "$work/commands"
thumbnail_args=()
while IFS='|' read -r name output cmd; do
  thumbnail_args+=(-n "$name" --prepare "rm -f $output" "$cmd")
done < "$work/thumbnail-commands"
for r in $(seq 1 "$rounds"); do
  hyperfine -N --warmup 2 --runs 7 --export-json "$work/round$r.json" "${args[@]}" >/dev/null 2>&1
  hyperfine -N --warmup 2 --runs 7 --export-json "$work/thumbnails$r.json" "${thumbnail_args[@]}" >/dev/null 2>&1
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; $rounds rounds of 7 runs"
python3 - "$work" "$rounds" "$other" <<'PY'
import json, statistics, sys
work, rounds, other = sys.argv[1], int(sys.argv[2]), sys.argv[3]
times = {}
for r in range(1, rounds + 1):
    for kind in ("round", "thumbnails"):
        for res in json.load(open(f"{work}/{kind}{r}.json"))["results"]:
            times.setdefault(res["command"], []).extend(res["times"])
med = {k: statistics.median(v) * 1e3 for k, v in times.items()}
ref, refi, refh = med["dcraw -c"], med["dcraw -i"], med["dcraw -h -c"]
print(f"dcraw -c {ref:.1f} ms, dcraw -i {refi:.1f} ms, dcraw -h -c {refh:.1f} ms (medians)")
print(f"{'row':46s} {'build':5s} {'median':>9s} {'ratio':>7s}  goal")
for b in ["new"] + (["old"] if other else []):
    one, batch, small, info = med[f"{b} 1280"], med[f"{b} batch20"] / 20, med[f"{b} 320"], med[f"{b} info"]
    print(f"{'1280 x 960 JPEG, one process / dcraw -c':46s} {b:5s} {one:7.1f}ms {one/ref:7.3f}  <= 0.10")
    print(f"{'batch of 20, per picture / dcraw -c':46s} {b:5s} {batch:7.1f}ms {batch/ref:7.3f}  <= 0.05")
    print(f"{'320 x 240 JPEG / the 1280 run':46s} {b:5s} {small:7.1f}ms {small/one:7.3f}  <= 0.5")
    print(f"{'kdctool info / dcraw -i':46s} {b:5s} {info:7.1f}ms {info/refi:7.3f}  <= 1")
    for size in (128, 256):
        t = med[f"{b} thumbnail{size}"]
        print(f"{f'thumbnail -s {size} / dcraw -h -c':46s} {b:5s} {t:7.1f}ms {t/refh:7.3f}  <= 0.5")
PY

# Processor time (both threads of a development counted), which the load of
# a shared machine disturbs far less than wall time: perf stat task-clock.
if command -v perf >/dev/null; then
  while IFS='|' read -r name cmd; do
    ms=$(perf stat -x, -r $((rounds * 4)) -e task-clock $cmd 2>&1 >/dev/null | awk -F, '/task-clock/ {print $1}')
    echo "$name|$ms"
  done < <(cat "$work/commands"; cut -d'|' -f1,3 "$work/thumbnail-commands") > "$work/cpu"
  python3 - "$work/cpu" "$other" <<'PY'
import sys
cpu = {}
for line in open(sys.argv[1]):
    name, ms = line.rstrip("\n").split("|")
    cpu[name] = float(ms)
ref, refi, refh = cpu["dcraw -c"], cpu["dcraw -i"], cpu["dcraw -h -c"]
print(f"processor time (perf stat task-clock, mean): dcraw -c {ref:.1f} ms, dcraw -i {refi:.2f} ms, "
      f"dcraw -h -c {refh:.1f} ms")
for b in ["new"] + (["old"] if sys.argv[2] else []):
    one, batch, small, info = cpu[f"{b} 1280"], cpu[f"{b} batch20"] / 20, cpu[f"{b} 320"], cpu[f"{b} info"]
    t128, t256 = cpu[f"{b} thumbnail128"], cpu[f"{b} thumbnail256"]
    print(f"  {b}: 1280 {one:.1f} ms ({one/ref:.3f}), batch per picture {batch:.1f} ms ({batch/ref:.3f}), "
          f"320 {small:.1f} ms ({small/one:.3f} of 1280), info {info:.2f} ms ({info/refi:.2f} of dcraw -i), "
          f"thumbnail 128 {t128:.2f} ms ({t128/refh:.2f} of dcraw -h -c), 256 {t256:.2f} ms ({t256/refh:.2f})")
PY
fi

# Bytes read from the pictures while listing: every read of a .kdc file
# descriptor, summed, per picture.
listing_bytes() { # kdctool folder
  strace -f -qq -e trace=openat,read,pread64,close -o "$work/trace" "$1" info "$2"/*.kdc >/dev/null
  python3 - "$work/trace" "$(ls "$2" | wc -l)" <<'PY'
import re, sys
fds, total = {}, 0
for line in open(sys.argv[1]):
    m = re.search(r'openat\(.*"([^"]*)".*= (\d+)$', line)
    if m: fds[m.group(2)] = m.group(1).endswith(".kdc"); continue
    m = re.search(r'(?:read|pread64)\((\d+),.*= (\d+)$', line)
    if m and fds.get(m.group(1)): total += int(m.group(2))
print(f"{total / int(sys.argv[2]) / 1024:.1f} KiB")
PY
}
for n in 20 220; do
  echo "listing, bytes read per picture, $n copies: new $(listing_bytes "$build/bin/kdctool" "$work/in$n")" \
       "${other:+old $(listing_bytes "$other/bin/kdctool" "$work/in$n")}  (goal <= 64 KiB)"
done

# The same listings with the pictures evicted from the page cache first:
# what storage delivers, the kernel's read-ahead included.
for n in 20 220; do
  echo "listing, storage reads per picture, cold cache, $n copies:" \
       "new $(python3 "$here/benchmarks/speed/cold-listing-bytes.py" "$build/bin" "$work/in$n")" \
       "${other:+old $(python3 "$here/benchmarks/speed/cold-listing-bytes.py" "$other/bin" "$work/in$n")}" \
       " (goal <= 256 KiB)"
done
