#!/usr/bin/env bash
# Sets up, builds and starts the player under Wine. For now the player is the
# command-line host, which plays a file through mpegdll.dll: the file given,
# or a generated sample track.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build/win32" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build/win32" -j"$(nproc)" --target quavel_play mpegdll

track=${1:-}
if [ -z "$track" ]; then
  mkdir -p "$top/build/sample"
  track="$top/build/sample/sample.mp3"
  if [ ! -f "$track" ]; then
    sox -q -n -r 44100 -c 2 "$top/build/sample/sample.wav" synth 10 pluck C4 pluck E4 pluck G4 fade 0 10 2
    lame --quiet -V 2 "$top/build/sample/sample.wav" "$track"
  fi
fi
track=$(readlink -f "$track")
. "$top/scripts/wine-env.sh"
"$top/scripts/wine-warm.sh"
exec wine "$top/build/win32/bin/quavel_play.exe" "Z:${track//\//\\}"
