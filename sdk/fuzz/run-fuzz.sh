#!/usr/bin/env bash
# Runs the KDC fuzz target for SECONDS (default 300) from a seed corpus of
# synthetic pictures (and the real samples when present).
# Usage: sdk/fuzz/run-fuzz.sh FUZZ_BUILD_DIR [SECONDS]
set -euo pipefail
build=$1
seconds=${2:-300}
here=$(cd "$(dirname "$0")/../.." && pwd)
samples=${PICTARN_SAMPLES_DIR:-$here/../shared/samples}
corpus=$build/fuzz-corpus
seeds=$build/fuzz-seeds
mkdir -p "$corpus" "$seeds" "$build/fuzz-crashes"
# Seeds: a selector byte (0 container, 1 JPEG stream, 2 uncompressed rows) + data.
"$build/bin/kdcsynth" --jpeg --quality 3 "$seeds/j.kdc"
"$build/bin/kdcsynth" "$seeds/u.kdc"
{ printf '\0'; cat "$seeds/j.kdc"; } > "$corpus/seed-container-jpeg"
{ printf '\0'; cat "$seeds/u.kdc"; } > "$corpus/seed-container-uncompressed"
{ printf '\1'; tail -c +15681 "$seeds/j.kdc"; } > "$corpus/seed-jpeg-stream"
for f in "$samples"/*.kdc "$samples"/*.KDC; do
  [ -e "$f" ] || continue
  { printf '\0'; cat "$f"; } > "$corpus/seed-sample-$(basename "$f")"
done
# Whole pictures, so uncompressed ones reach the row unpacker; without
# -max_len libFuzzer allows inputs as long as the longest seed.
exec "$build/bin/fuzz_kdc" "$corpus" -max_total_time="$seconds" -rss_limit_mb=2048 \
  -timeout=10 -artifact_prefix="$build/fuzz-crashes/" -print_final_stats=1
