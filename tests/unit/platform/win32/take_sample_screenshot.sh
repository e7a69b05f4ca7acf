#!/usr/bin/env bash
# Shows the platform's sample form (every control kind) under Wine on an
# X display of its own and saves a screenshot of the screen as
# <win32 build>/platform_sample.png.
# Usage: tests/unit/platform/win32/take_sample_screenshot.sh [win32 build dir]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../../.." && pwd)
build="${1:-$top/build/win32}"
. "$top/scripts/screenshot-display.sh"
cmake --build "$build" --target platform_sample -j"$(nproc)" >/dev/null
wine "$build/bin/platform_sample.exe" 5000 >/dev/null 2>&1 &
sample=$!
sleep 3.5
import -window root "$build/platform_sample.png"
wait $sample
echo "$build/platform_sample.png"
