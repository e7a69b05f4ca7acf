# Sourced by the fuzz run scripts, with top, out and flags (clang's options)
# set.
#   embed_platform_resources
#     generates the platform's own embedded pictures, a table shared by the
#     fuzz scripts, into $out/platform_embedded and adds it to flags
#   compile_once <what> <objs dir> <source>...
#     compiles the sources with coverage, in parallel (JOBS, default 6), when
#     they were never built or a file of the platform, the playlist, the
#     resources or the calling script is newer than the last build; sets objs
#     and stamp
#   fuzz_target <name>
#     links bench/fuzz/<name>.cpp with those objects into $out/<name> when it
#     is older than they are
embed_platform_resources() {
  embedded="$out/platform_embedded"
  # The generator reads designs with the system Python's yaml module.
  /usr/bin/python3 "$top/resources/generate.py" --manifest "$top/resources/platform.manifest" \
    --out "$embedded" --name PlatformResources
  flags+=(-I"$embedded")
}
compile_once() {
  local what=$1
  objs=$2
  shift 2
  mkdir -p "$objs"
  stamp="$objs/.built"
  if [ ! -e "$stamp" ] ||
    [ -n "$(find "$top/platform" "$top/playlist" "$top/resources" "$0" -newer "$stamp" -print -quit)" ]; then
    echo "building $what"
    printf '%s\n' "$@" |
      xargs -P "${JOBS:-6}" -I{} sh -c 'clang++-14 "$@" -c "{}" -o "'"$objs"'/$(basename "$(dirname "{}")")_$(basename "{}" .cpp).o"' _ "${flags[@]}"
    touch "$stamp"
  fi
}
fuzz_target() {
  local name=$1 bin="$out/$1"
  if [ ! -x "$bin" ] || [ "$stamp" -nt "$bin" ] || [ "$top/bench/fuzz/$name.cpp" -nt "$bin" ]; then
    echo "building $bin"
    clang++-14 "${flags[@]}" -fsanitize=fuzzer "$top/bench/fuzz/$name.cpp" "$objs"/*.o -o "$bin"
  fi
}
