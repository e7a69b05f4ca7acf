#!/usr/bin/env bash
# Shows the player window under Wine on an X display of its own and saves a
# screenshot of its part of the screen as <win32 build>/formm_sample.png.
# Usage: tests/unit/window/win32/take_formm_screenshot.sh [win32 build dir] [track]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../../.." && pwd)
build="${1:-$top/build/win32}"
track="${2:-}"
. "$top/scripts/screenshot-display.sh"
cmake --build "$build" --target formm_sample mpegdll -j6 >/dev/null
args=(6000)
if [ -n "$track" ]; then args+=("$(winepath -w "$track")"); fi
wine "$build/bin/formm_sample.exe" "${args[@]}" >/dev/null 2>&1 &
sample=$!
sleep 4.5
# Wherever the saved settings put it: the screen around it is black.
import -window root png:- | convert - -trim +repage "$build/formm_sample.png"
wait $sample
echo "$build/formm_sample.png"
