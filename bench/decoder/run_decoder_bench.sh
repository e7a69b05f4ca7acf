#!/usr/bin/env bash
# Benchmarks of mpegdll.dll under Wine; prints a table of figures.
#   bench/decoder/run_decoder_bench.sh [runs]      (default 11 runs of the decode race)
# Builds decoder_bench_host in the win32 build (QUAVEL_WIN32_BUILD, default
# build/win32), makes its audio in build/bench/ with sox and lame once, and
# measures in one Wine session:
#   a. decoding a 4-minute 128 kbit/s MP3 to a PCM file, against mpg123.exe
#      built from the same libmpg123 (whole processes, alternately, medians)
#   b. CPU time of playing the same file through wave-out, per audio second
#   c. peak memory of the host after playing, above the idle host
#   d. Open+GetLength of a 10-minute VBR file without a Xing header, against
#      reading the file whole with ReadFile
set -euo pipefail
runs=${1:-11}
top=$(cd "$(dirname "$0")/../.." && pwd)
out="$top/build/bench"
mpg123_dir="$top/build/deps/mingw/bin"
mkdir -p "$out"

# --- build -------------------------------------------------------------------
. "$top/bench/wine-bench.sh"
wine_bench_build decoder_bench_host
bin="$build/bin"
host="$bin/decoder_bench_host.exe"
[ -x "$mpg123_dir/mpg123.exe" ] || { echo "no $mpg123_dir/mpg123.exe; run scripts/setup.sh" >&2; exit 1; }

# --- audio -------------------------------------------------------------------
# Chords with pink noise, so that the encoder and the decoders have real work.
make_mp3() { # seconds, lame options..., output
  local seconds=$1 target=${*: -1}
  local opts=("${@:2:$#-2}")
  [ -s "$target" ] && return 0
  sox -q -n -r 44100 -c 2 -b 16 "$target.src.wav" synth "$seconds" sine 220 sine 330 sine 440 \
    synth "$seconds" pinknoise mix vol 0.5
  lame --quiet --noreplaygain "${opts[@]}" "$target.src.wav" "$target.tmp"
  rm -f "$target.src.wav"
  mv "$target.tmp" "$target"
}
cbr="$out/cbr128_4min.mp3"
vbr="$out/vbr_10min_noxing.mp3"
make_mp3 240 -b 128 "$cbr" &
make_mp3 600 -V 2 -t "$vbr" &
wait

# --- Wine --------------------------------------------------------------------
. "$top/scripts/wine-env.sh"
"$top/scripts/wine-warm.sh"
win() { printf 'Z:%s' "${1//\//\\}"; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
get() {
  local v
  v=$(printf '%s\n' "$2" | tr -d '\r' | sed -n "s/^$1=//p")
  [ -n "$v" ] || { printf 'no %s in what the host printed:\n%s\n' "$1" "$2" >&2; exit 1; }
  printf '%s\n' "$v"
}
median() { tr ' ' '\n' | grep . | sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
calc() { awk "BEGIN {printf \"$1\", $2}"; }

ours_out="$out/ours.wav"
theirs_out="$out/mpg123.wav"
ours_args=("$host" decode "$(win "$cbr")" "$(win "$ours_out")")
theirs_args=("$mpg123_dir/mpg123.exe" -q -w "$(win "$theirs_out")" "$(win "$cbr")")
run_ours() { wine "${ours_args[@]}"; }
run_theirs() { wine "${theirs_args[@]}"; }

# a. The race: a run of each first to warm the caches, then alternately. Each
# process's wall time, and its CPU time (user + system, from /usr/bin/time),
# which the other work on the machine disturbs less.
timed() { # report file, command...
  local t0 t1
  t0=$(now_ms)
  /usr/bin/time -f '%U %S' -o "$out/time.txt" "${@:2}" >"$1"
  t1=$(now_ms)
  wall=$((t1 - t0))
  cpu=$(awk '{printf "%d", ($1 + $2) * 1000}' "$out/time.txt")
}
run_ours >/dev/null
run_theirs >/dev/null
ours_wall=() ours_cpu=() ours_inner=() theirs_wall=() theirs_cpu=()
for ((i = 0; i < runs; i++)); do
  timed "$out/ours.txt" wine "${ours_args[@]}"
  ours_wall+=("$wall") ours_cpu+=("$cpu")
  ours_inner+=("$(get decode_ms "$(cat "$out/ours.txt")")")
  timed /dev/null wine "${theirs_args[@]}"
  theirs_wall+=("$wall") theirs_cpu+=("$cpu")
done
decode_report=$(cat "$out/ours.txt")
same="no"
cmp -s "$ours_out" "$theirs_out" && same="yes"
rm -f "$ours_out" "$theirs_out" "$out/ours.txt" "$out/time.txt"
ours_med=$(echo "${ours_wall[*]}" | median)
ours_cpu_med=$(echo "${ours_cpu[*]}" | median)
inner_med=$(echo "${ours_inner[*]}" | median)
theirs_med=$(echo "${theirs_wall[*]}" | median)
theirs_cpu_med=$(echo "${theirs_cpu[*]}" | median)

# b, c. Wave-out into ALSA's null device, which takes audio faster than real time.
wave_report=$(wine "$host" waveout "$(win "$cbr")")

# c, with the DLLs stripped of their debug information, as a bundle would ship them.
stripped="$out/stripped"
rm -rf "$stripped" && mkdir -p "$stripped"
cp "$host" "$bin/mpegdll.dll" "$bin/libmpg123-0.dll" "$stripped/"
i686-w64-mingw32-strip "$stripped/mpegdll.dll" "$stripped/libmpg123-0.dll"
strip_report=$(wine "$stripped/decoder_bench_host.exe" decode "$(win "$cbr")" "$(win "$ours_out")")
rm -f "$ours_out"

# d. Open with exact length against reading the file, alternately in one host.
open_report=$(wine "$host" open "$(win "$vbr")" 9)

# --- table -------------------------------------------------------------------
audio_s=$(calc '%.1f' "$(get audio_ms "$wave_report") / 1000")
cpu_ms=$(get play_cpu_ms "$wave_report")
mem_row() { # label, report
  local r=$2
  printf '  %-46s %6.2f MB %6.2f MB   (%s)\n' "$1" \
    "$(calc '%.2f' "$(get played_peak_ws_mb "$r") - $(get idle_peak_ws_mb "$r")")" \
    "$(calc '%.2f' "$(get played_peak_pagefile_mb "$r") - $(get idle_peak_pagefile_mb "$r")")" \
    "idle $(get idle_peak_ws_mb "$r") / $(get idle_peak_pagefile_mb "$r") MB"
  printf '  %-46s %6.2f MB %6.2f MB   (%s)\n' "  of which above winmm (and its driver) loaded" \
    "$(calc '%.2f' "$(get played_peak_ws_mb "$r") - $(get system_peak_ws_mb "$r")")" \
    "$(calc '%.2f' "$(get played_peak_pagefile_mb "$r") - $(get system_peak_pagefile_mb "$r")")" \
    "with winmm $(get system_peak_ws_mb "$r") / $(get system_peak_pagefile_mb "$r") MB"
}

echo
echo "mpegdll.dll benchmarks under $(wine --version) ($build)"
echo
echo "a. decode a 4:00 128 kbit/s stereo 44.1 kHz MP3 to a PCM file; $runs runs each, alternately, medians"
printf '  %-46s %8s %8s\n' "" "wall" "CPU"
printf '  %-46s %7.3fs %7.3fs\n' "mpegdll.dll in decoder_bench_host (process)" \
  "$(calc '%.3f' "$ours_med / 1000")" "$(calc '%.3f' "$ours_cpu_med / 1000")"
printf '  %-46s %7.3fs %7.3fs\n' "mpg123.exe -q -w (process)" \
  "$(calc '%.3f' "$theirs_med / 1000")" "$(calc '%.3f' "$theirs_cpu_med / 1000")"
printf '  %-46s %7.3fs\n' "mpegdll.dll, Open to end of play (in the host)" "$(calc '%.3f' "$inner_med / 1000")"
printf '  %-46s %7.2fx %7.2fx   goal >= 1.0x\n' "speed of ours against mpg123.exe" \
  "$(calc '%.2f' "$theirs_med / $ours_med")" "$(calc '%.2f' "$theirs_cpu_med / $ours_cpu_med")"
printf '  %-46s %8s\n' "PCM files identical" "$same"
echo "  wall (ms): ours ${ours_wall[*]}; mpg123.exe ${theirs_wall[*]}"
echo "  CPU (ms):  ours ${ours_cpu[*]}; mpg123.exe ${theirs_cpu[*]}"
echo
echo "b. CPU time of playing it through wave-out (device 0, ALSA's null device), whole process"
printf '  %-46s %8.1f s audio in %.1f s\n' "played" "$audio_s" "$(calc '%.1f' "$(get play_wall_ms "$wave_report") / 1000")"
printf '  %-46s %8.0f ms\n' "process CPU, Play to Close" "$cpu_ms"
printf '  %-46s %8.2f %%   goal < 0.5 %%\n' "per second of audio, of one core" "$(calc '%.2f' "$cpu_ms / $audio_s / 10")"
for k in playback host system; do
  case $k in
    playback) label="  playback thread (decoding, wave-out writes)" ;;
    host) label="  host thread (waiting, Close)" ;;
    system) label="  Wine's threads (winmm, mmdevapi, ALSA)" ;;
  esac
  ms=$(get "${k}_thread_cpu_ms" "$wave_report")
  printf '  %-46s %8.2f %%   (%s ms)\n' "$label" "$(calc '%.2f' "$ms / $audio_s / 10")" "$ms"
done
speed=$(calc '%.1f' "$(get audio_ms "$wave_report") / $(get play_wall_ms "$wave_report")")
echo "  ALSA's null device takes the audio ${speed}x faster than real time. Work that follows the"
echo "  audio (decoding, copying, mixing) is the same per audio second as in real time; work that"
echo "  follows the clock (Wine's 10 ms period timer, the host's 50 ms poll) is shared by ${speed}x the"
echo "  audio here. So the figure bounds the per-audio work from above, not the clock-driven part."
echo
echo "c. peak memory above the idle host (PeakWorkingSetSize, PeakPagefileUsage)    goal < 8 MB"
mem_row "after decoding to a PCM file" "$decode_report"
mem_row "after playing through wave-out" "$wave_report"
mem_row "after decoding to a PCM file, stripped DLLs" "$strip_report"
echo
echo "d. Open+GetLength of a 10:00 VBR MP3 without a Xing header; medians of 9, alternately"
printf '  %-46s %8s bytes, length %s ms\n' "file" "$(get file_bytes "$open_report")" "$(get length_ms "$open_report")"
printf '  %-46s %8.2f ms\n' "ReadFile of the whole file (64 KB reads)" "$(get read_ms "$open_report")"
printf '  %-46s %8.2f ms\n' "Open + GetLength" "$(get open_length_ms "$open_report")"
printf '  %-46s %8sx   goal < 2x\n' "ratio" "$(calc '%.2f' "$(get open_length_ms "$open_report") / $(get read_ms "$open_report")")"
