#!/usr/bin/env bash
# Builds the platform's fuzz targets natively with clang (libFuzzer, ASan,
# UBSan), seeds their corpora from the generated test resources, and fuzzes
# each for a bounded time. Not part of CI.
#   bench/fuzz/run_platform_fuzz.sh [seconds per target]   (default 60)
# Crashes land in build/fuzz/platform_artifacts/; replay one with
#   build/fuzz/platform_bmp_fuzz build/fuzz/platform_artifacts/crash-...
set -euo pipefail
seconds=${1:-60}
top=$(cd "$(dirname "$0")/../.." && pwd)
out="$top/build/fuzz"
mkdir -p "$out/platform_artifacts"

flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
       -fno-sanitize-recover=undefined -I"$top/platform")
# The platform's own embedded pictures, a generated table (the generator
# reads designs with the system Python's yaml module).
embedded="$out/platform_embedded"
/usr/bin/python3 "$top/resources/generate.py" --manifest "$top/resources/platform.manifest" \
  --out "$embedded" --name PlatformResources
flags+=(-I"$embedded")
# The platform's sources are compiled once, in parallel, with coverage.
objs="$out/platform_objs"
mkdir -p "$objs"
stamp="$objs/.built"
if [ ! -e "$stamp" ] || [ -n "$(find "$top/platform" "$top/resources" -newer "$stamp" -print -quit)" ]; then
  echo "building the platform sources"
  printf '%s\n' "$top"/platform/sys/*.cpp "$top"/platform/ui/*.cpp "$top"/platform/ui/backend/*.cpp \
    "$top"/platform/headless/*.cpp \
    "$embedded/PlatformResources.cpp" |
    xargs -P "$(nproc)" -I{} sh -c 'clang++-14 "$@" -c "{}" -o "'"$objs"'/$(basename "$(dirname "{}")")_$(basename "{}" .cpp).o"' _ "${flags[@]}"
  touch "$stamp"
fi
build() {
  local name=$1 bin="$out/$1"
  if [ ! -x "$bin" ] || [ "$stamp" -nt "$bin" ] || [ "$top/bench/fuzz/$name.cpp" -nt "$bin" ]; then
    echo "building $bin"
    clang++-14 "${flags[@]}" -fsanitize=fuzzer "$top/bench/fuzz/$name.cpp" "$objs"/*.o -o "$bin"
  fi
}
build platform_form_stream_fuzz
build platform_bmp_fuzz

# Seeds: the generated test resources (BMP, ICO, CUR files and a form stream).
seeds="$out/platform_seeds"
/usr/bin/python3 "$top/resources/generate.py" --manifest "$top/tests/unit/platform/resources/platform_test.manifest" \
  --out "$seeds" --name PlatformTestResources
for target in platform_form_stream_fuzz platform_bmp_fuzz; do
  corpus="$out/corpus_$target"
  mkdir -p "$corpus"
  case $target in
    platform_form_stream_fuzz) cp "$seeds"/*.qfs "$corpus"/ ;;
    platform_bmp_fuzz) cp "$seeds"/*.bmp "$seeds"/*.ico "$seeds"/*.cur "$corpus"/ ;;
  esac
  echo "fuzzing $target for ${seconds}s"
  "$out/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$out/platform_artifacts/" "$corpus"
done
