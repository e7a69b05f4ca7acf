#!/usr/bin/env bash
# Builds the playlist's fuzz targets natively with clang (libFuzzer, ASan,
# UBSan): the reader of playlist text, and LoadPlaylistFile with the
# hand-off reader on a file of the input's bytes. Seeds are a few small
# playlists; each target is fuzzed for a bounded time. Not part of CI.
#   bench/fuzz/run_playlist_fuzz.sh [seconds per target]   (default 60)
# Crashes land in build/fuzz/playlist_artifacts/; replay one with
#   build/fuzz/playlist_text_fuzz build/fuzz/playlist_artifacts/crash-...
set -euo pipefail
seconds=${1:-60}
top=$(cd "$(dirname "$0")/../.." && pwd)
out="$top/build/fuzz"
mkdir -p "$out/playlist_artifacts"

flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
       -fno-sanitize-recover=undefined -I"$top/platform" -I"$top/playlist")
. "$top/bench/fuzz/fuzz-build.sh"
embed_platform_resources
# The platform's and the playlist files' sources, compiled once with coverage.
compile_once "the platform and playlist sources" "$out/playlist_objs" \
  "$top"/platform/sys/*.cpp "$top"/platform/ui/*.cpp "$top"/platform/ui/backend/*.cpp "$top"/platform/headless/*.cpp \
  "$top"/playlist/host_dir.cpp "$top"/playlist/list_content.cpp "$top"/playlist/playlist_entry.cpp "$top"/playlist/playlist_file.cpp \
  "$top"/playlist/playlist_text.cpp "$embedded/PlatformResources.cpp"
fuzz_target playlist_text_fuzz
fuzz_target playlist_file_fuzz

for target in playlist_text_fuzz playlist_file_fuzz; do
  corpus="$out/corpus_$target"
  mkdir -p "$corpus"
  printf 'a.mp3\r\nb.wav\r\n' >"$corpus/crlf"
  printf 'a.mp3\nmissing.mp3\n\n#EXTM3U\n' >"$corpus/lf"
  printf '\xEF\xBB\xBFa.mp3\r\n\xD0\x9F.mp3\r' >"$corpus/utf8"
  printf '\xCF\xE5\xF1\xED\xFF.mp3\r\n c.mp3\x1Aafter' >"$corpus/ansi"
  echo "fuzzing $target for ${seconds}s"
  "$out/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$out/playlist_artifacts/" "$corpus"
done
