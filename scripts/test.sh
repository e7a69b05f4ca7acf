#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: the native
# tests under ASan/UBSan and under TSan, and the win32 tests under Wine on a
# virtual display. Fails when any build or test fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
jobs=$(nproc)

configure_and_build() {
  local dir=$1; shift
  cmake -S "$top" -B "$top/build/$dir" "$@" >/dev/null
  cmake --build "$top/build/$dir" -j"$jobs"
}
configure_and_build native -DQUAVEL_SANITIZE=address -DCMAKE_BUILD_TYPE=Debug
configure_and_build native-tsan -DQUAVEL_SANITIZE=thread -DCMAKE_BUILD_TYPE=Debug
configure_and_build win32 -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo

. "$top/scripts/wine-env.sh"
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
. "$top/scripts/virtual-display.sh"
"$top/scripts/wine-warm.sh"

status=0
for dir in native native-tsan win32; do
  echo "== tests: $dir"
  (cd "$top/build/$dir" && ctest --output-on-failure -j"$jobs" --timeout 600) || status=1
done
exit $status
