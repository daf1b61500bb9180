#!/usr/bin/env bash
# The software centre's screenshot, made by the build's own demo: the main
# window over the synthetic demo pictures (never the real samples, which may
# not be published), framed by a real window manager, in English or Japanese.
#   packaging/make-screenshot.sh BUILD_DIR OUT.png [LOCALE]
# Needs Xvfb, openbox, xdotool and ImageMagick's import.
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
locale=${3:-en_US.UTF-8}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/pictarn.XXXXXX)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

# In a home of its own, as a user's pictures would be.
demo=$work/home/Pictures/DC120
PICTARN_SAMPLES_DIR=/nonexistent "$here/tools/make-demo.sh" "$build/bin" "$demo" >/dev/null
mkdir -p "$work/state/runtime"
chmod 700 "$work/state/runtime"
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
DISPLAY=$display openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1
(cd "$demo" && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES DISPLAY=$display HOME="$work/home" \
   XDG_RUNTIME_DIR="$work/state/runtime" XDG_CONFIG_HOME="$work/state/config" XDG_CACHE_HOME="$work/state/cache" \
   LANG="$locale" "$build/bin/pictarn" "$demo") >/dev/null 2>&1 &
pids+=($!)
window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --class Pictarn | head -1)
# The thumbnail view (Ctrl+T), once the listing has settled.
sleep 2
DISPLAY=$display xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+t
sleep 2
DISPLAY=$display import -window "$window" -frame "$out"
echo "$out: $(identify -format '%wx%h' "$out")"
