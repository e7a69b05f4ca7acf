#!/usr/bin/env bash
# Builds the decoder engine's fuzz target natively with clang (libFuzzer,
# ASan, UBSan) against the system's libmpg123, seeds a corpus from the
# generated test material, and fuzzes for a bounded time.
#   bench/fuzz/run_decoder_fuzz.sh [seconds]   (default 60)
# Crashes land in build/fuzz/decoder_artifacts/; replay one with
#   build/fuzz/decoder_stream_fuzz build/fuzz/decoder_artifacts/crash-...
set -euo pipefail
seconds=${1:-60}
top=$(cd "$(dirname "$0")/../.." && pwd)
out="$top/build/fuzz"
corpus="$out/decoder_corpus"
artifacts="$out/decoder_artifacts"
mkdir -p "$corpus" "$artifacts"

# The engine's sources are compiled straight into the target, with coverage.
src=("$top"/decoder/engine/*.cpp)
bin="$out/decoder_stream_fuzz"
if [ ! -x "$bin" ] || [ -n "$(find "$top/decoder/engine" "$top/bench/fuzz/decoder_stream_fuzz.cpp" -newer "$bin" -print -quit)" ]; then
  echo "building $bin"
  # shellcheck disable=SC2046
  clang++ -std=c++20 -g -O2 -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$top/decoder" -I"$top/decoder/include" $(pkg-config --cflags libmpg123) \
    "$top/bench/fuzz/decoder_stream_fuzz.cpp" "${src[@]}" \
    $(pkg-config --libs libmpg123) -pthread -o "$bin"
fi

# Seeds: the small generated files whole, with plain control bytes, and the
# starts of all of them with a few other control settings (one of them on the
# playback thread).
"$top/tests/material/make_material.sh" "$out/material"
if [ -z "$(ls -A "$corpus")" ]; then
  for f in "$out"/material/*.mp3 "$out"/material/*.mp2 "$out"/material/*.wav; do
    [ -f "$f" ] || continue
    b=$(basename "$f")
    case "$b" in ref_*|src*) continue ;; esac
    [ "$(stat -c %s "$f")" -gt 120000 ] || { printf '\x00\x00\x00\x00\x00\x00'; cat "$f"; } > "$corpus/$b"
    n=0
    for ctl in '\x61\x80\x20\x21\x00\x3f' '\x46\x40\x10\x00\x07\x00' '\x8d\xc0\x30\x42\x00\x00' \
      '\x30\x00\x00\x00\x00\x80' '\xc0\x00\x40\x00\x00\x00'; do
      n=$((n + 1))
      { printf "$ctl"; head -c 8000 "$f"; } > "$corpus/$b.cut$n"
    done
  done
fi

cd "$out"
# A small quarantine and no filling of fresh blocks: most of an input's time
# would otherwise go to page faults on memory that is never reused.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0}
# Inputs opened by name go through a file in memory where there is one.
[ -d /dev/shm ] && export TMPDIR=${TMPDIR:-/dev/shm}
"$bin" -max_total_time="$seconds" -max_len=8192 -timeout=60 -rss_limit_mb=4096 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" 2>&1 | tee "$out/decoder_fuzz.log"
