#!/usr/bin/env bash
# Shows the platform's sample form (every control kind) under Wine on an
# X display of its own and saves a screenshot of the screen as
# <win32 build>/platform_sample.png.
# Usage: tests/unit/platform/win32/take_sample_screenshot.sh [win32 build dir]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../../.." && pwd)
build="${1:-$top/build/win32}"
. "$top/scripts/wine-env.sh"
display=":$((80 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY="$display"
sleep 1
cmake --build "$build" --target platform_sample -j"$(nproc)" >/dev/null
wine "$build/bin/platform_sample.exe" 5000 >/dev/null 2>&1 &
sample=$!
sleep 3.5
import -window root "$build/platform_sample.png"
wait $sample
echo "$build/platform_sample.png"
