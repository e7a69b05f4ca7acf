#!/usr/bin/env bash
# Shows the playlist editor under Wine on an X display of its own and saves
# a screenshot of the screen as <win32 build>/playlist_editor.png.
# Usage: tests/unit/playlist/win32/take_editor_screenshot.sh [win32 build dir]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../../.." && pwd)
build="${1:-$top/build/win32}"
. "$top/scripts/screenshot-display.sh"
cmake --build "$build" --target playlist_editor_sample -j6 >/dev/null
folder="$(mktemp -d)"
wine "$build/bin/playlist_editor_sample.exe" 5000 "Z:$folder" >/dev/null 2>&1 &
sample=$!
sleep 3.5
import -window root "$build/playlist_editor.png"
wait $sample
rm -rf "$folder"
echo "$build/playlist_editor.png"
