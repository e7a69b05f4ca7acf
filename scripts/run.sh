#!/usr/bin/env bash
# Sets up, builds and starts the player: quavel.exe under Wine, which shows
# the player window of Korvel_mpg.dll. Given an mp3 file or an m3u playlist
# it plays that; without one, the sample track made at build time.
#   ./scripts/run.sh [file.mp3 | list.m3u]
# With no display it starts a virtual one, takes a screenshot of the player
# after a few seconds, says where it is and closes the player.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build/win32" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build/win32" -j"$(nproc)" --target quavel Korvel_mpg mpegdll quavel_sample quavel_send

bin="$top/build/win32/bin"
track=$(readlink -f "${1:-$bin/sample/sample.mp3}")
[ -f "$track" ] || { echo "no such file: $track" >&2; exit 2; }
. "$top/scripts/wine-env.sh"

if [ -n "${DISPLAY:-}" ]; then
  "$top/scripts/wine-warm.sh"
  exec wine "$bin/quavel.exe" "Z:${track//\//\\}"
fi

# Wine's desktop process belongs to the display it started on: a wine server
# from an earlier display is ended first, and this one when the run is over.
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}
wineserver -k >/dev/null 2>&1 || true
trap cleanup EXIT
. "$top/scripts/virtual-display.sh"
"$top/scripts/wine-warm.sh"
wine "$bin/quavel.exe" "Z:${track//\//\\}" </dev/null >/dev/null 2>&1 &
host=$!
window=""
for _ in $(seq 1 200); do
  window=$(xdotool search --onlyvisible --name '^Korvel-soft$' 2>/dev/null | tail -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
sleep 3
shot="$top/build/screenshots/player.png"
mkdir -p "$(dirname "$shot")"
eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null || echo X=0 Y=0 WIDTH=1280 HEIGHT=1024)"
import -window root -crop "$((WIDTH + 16))x$((HEIGHT + 16))+$((X > 8 ? X - 8 : 0))+$((Y > 8 ? Y - 8 : 0))" +repage "$shot"
echo "No display: the player ran on a virtual one; its screenshot is $shot"
wine "$bin/quavel_send.exe" close || true
for _ in $(seq 1 100); do kill -0 "$host" 2>/dev/null || break; sleep 0.1; done
