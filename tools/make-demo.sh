#!/usr/bin/env bash
# Fills a folder with demo pictures: synthetic ones our own writer makes,
# plus the real samples beside the project when they are there.
set -euo pipefail
bin=$1
demo=$2
here=$(cd "$(dirname "$0")/.." && pwd)
samples=${PICTARN_SAMPLES_DIR:-$here/../shared/samples}
mkdir -p "$demo"
if [ -x "$bin/kdcsynth" ]; then
  "$bin/kdcsynth" --demo "$demo"
fi
if [ -d "$samples" ]; then
  for f in "$samples"/*.kdc "$samples"/*.KDC; do
    [ -e "$f" ] && cp -n "$f" "$demo/" && chmod u+w "$demo/$(basename "$f")"
  done
fi
echo "Demo pictures in $demo"
