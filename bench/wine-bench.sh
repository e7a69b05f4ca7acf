# Sourced by the run scripts of the benchmarks under Wine, with top set.
#   wine_bench <target>
# builds the target in the win32 build (QUAVEL_WIN32_BUILD, default
# build/win32), sets build, and readies Wine on the display in DISPLAY or on
# an Xvfb of its own, which the exit trap ends with Wine's windows on it.
wine_bench() {
  local target=$1
  build=${QUAVEL_WIN32_BUILD:-$top/build/win32}
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake "$build" >/dev/null # the bench folder may be new to this build tree
  cmake --build "$build" --target "$target" -j"${JOBS:-6}" >/dev/null

  . "$top/scripts/wine-env.sh"
  trap wine_bench_cleanup EXIT
  . "$top/scripts/virtual-display.sh"
  "$top/scripts/wine-warm.sh"
}
wine_bench_cleanup() {
  if [ -n "${xvfb_pid:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true # its windows live on this display
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}
