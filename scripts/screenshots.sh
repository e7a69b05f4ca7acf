#!/usr/bin/env bash
# Makes the README's pictures anew from the real windows under Wine: the
# player playing a 10 s track and the playlist editor over it, as the
# end-to-end run "look" shows and checks them. Run it when the look changes;
# the pictures are kept in docs/.
#   ./scripts/screenshots.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
build="$top/build/win32"
cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${JOBS:-8}" --target quavel Korvel_mpg mpegdll quavel_send >/dev/null
. "$top/scripts/wine-env.sh"
work="$build/e2e"
run() { python3 "$top/tests/e2e/e2e.py" --bin "$build/bin" --work "$work" "$@"; }
run prefix >/dev/null
run look
for picture in player editor; do
  cp "$work/look/$picture.png" "$top/docs/$picture.png"
  echo "docs/$picture.png"
done
