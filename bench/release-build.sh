# Sourced by the run scripts of the native benchmarks, with top set. Their
# targets hold for an optimised build without sanitizers, so
#   release_build <target> [build dir]
# configures one of its own (build/native-release) unless given a build dir,
# refuses a sanitizer build (exit 2), builds the target and sets build.
release_build() {
  local target=$1
  build="${2:-$top/build/native-release}"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  if grep -q '^QUAVEL_SANITIZE:STRING=.\+' "$build/CMakeCache.txt"; then
    echo "$build is a sanitizer build; the targets are for an optimised one" >&2
    exit 2
  fi
  cmake --build "$build" --target "$target" -j"${JOBS:-6}" >/dev/null
}
