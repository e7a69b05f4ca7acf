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
. "$top/bench/fuzz/fuzz-build.sh"
embed_platform_resources
# The platform's sources are compiled once, in parallel, with coverage.
compile_once "the platform sources" "$out/platform_objs" \
  "$top"/platform/sys/*.cpp "$top"/platform/ui/*.cpp "$top"/platform/ui/backend/*.cpp \
  "$top"/platform/headless/*.cpp "$embedded/PlatformResources.cpp"
fuzz_target platform_form_stream_fuzz
fuzz_target platform_bmp_fuzz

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
