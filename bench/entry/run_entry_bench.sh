#!/usr/bin/env bash
# Runs the player's benchmarks under Wine and prints their figures beside
# the targets:
#   open_mpg to the window painted, apart from Wine's own start: under 150 ms
#   while a track plays in real time, our own threads (the window's and the
#     decoder's): under 0.5 % of one core; the whole host process beside it,
#     Wine's audio threads included
#   private memory of the host with the player open and playing: under 20 MB
# Real-time playback goes to a PulseAudio null sink of its own; the runs use
# a Wine prefix of their own (build/win32/bench-prefix).
# Usage: bench/entry/run_entry_bench.sh [seconds of playback, default 40]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-40}
build="$top/build/win32"
cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target open_bench play_bench Korvel_mpg mpegdll >/dev/null
bin="$build/bin"
work="$build/bench-run"
mkdir -p "$work"

source_prefix="${WINEPREFIX:-$HOME/.wine-quavel}"
. "$top/scripts/wine-env.sh"
export WINEPREFIX="$build/bench-prefix"
# A copy from before the project's prefix became a Russian one is made anew.
if [ "$(wine_prefix_acp "$WINEPREFIX")" != "$(wine_prefix_acp "$source_prefix")" ]; then
  rm -rf "$WINEPREFIX"
  cp -a "$source_prefix" "$WINEPREFIX"
fi

export PULSE_RUNTIME_PATH="$work/pulse"
export PULSE_SERVER="unix:$PULSE_RUNTIME_PATH/native"
mkdir -p "$PULSE_RUNTIME_PATH"
pulse_pid=""
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
wineserver -k >/dev/null 2>&1 || true
. "$top/scripts/virtual-display.sh"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
  --load=module-null-sink --load="module-native-protocol-unix socket=$PULSE_RUNTIME_PATH/native auth-anonymous=1" \
  </dev/null >"$work/pulse.log" 2>&1 &
pulse_pid=$!
for _ in $(seq 1 50); do [ -S "$PULSE_RUNTIME_PATH/native" ] && break; sleep 0.1; done
[ -S "$PULSE_RUNTIME_PATH/native" ] || { echo "PulseAudio did not start:"; cat "$work/pulse.log"; exit 1; }
"$top/scripts/wine-warm.sh"
wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d pulse /f >/dev/null 2>&1

track="$work/track60.mp3"
if [ ! -f "$track" ]; then
  sox -q -n -r 44100 -c 2 -b 16 "$work/track60.wav" synth 60 sine 440 sine 660
  lame --quiet -b 128 "$work/track60.wav" "$track"
  rm -f "$work/track60.wav"
fi

echo "== start-up (10 rounds in one process; the first is cold)"
(cd "$bin" && wine open_bench.exe 10)

# Runs play_bench with its arguments and reads the process's figures from
# the system over the measured span.
measure() {
  local label=$1; shift
  (cd "$bin" && exec wine play_bench.exe "$@") &
  local bench_pid=$! pid t0 t1 s0 s1 private anon
  sleep 4
  pid=$(pgrep -n -f 'play_bench.exe' || true)
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat"); s0=$(date +%s.%N)
  local early
  early=$(awk '/^Private_(Clean|Dirty)/ {kb += $2} END {print kb / 1024}' "/proc/$pid/smaps_rollup")
  sleep $((seconds - 3))
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat"); s1=$(date +%s.%N)
  private=$(awk '/^Private_(Clean|Dirty)/ {kb += $2} END {print kb / 1024}' "/proc/$pid/smaps_rollup")
  anon=$(awk '/^RssAnon/ {print $2 / 1024}' "/proc/$pid/status")
  # The largest private parts, by what they map (a file, or anonymous memory).
  awk '/^[0-9a-f]+-[0-9a-f]+ / {name = ($6 == "" ? "[anonymous]" : $6)}
       /^Private_(Clean|Dirty)/ {kb[name] += $2}
       END {for (n in kb) if (kb[n] >= 256) printf "    %8.2f MB  %s\n", kb[n] / 1024, n}' \
    "/proc/$pid/smaps" | sort -rn | head -n 8 >"$work/private-$label.txt" || true
  awk '/^[0-9a-f]+-[0-9a-f]+ / {range = $1; name = ($6 == "" ? "[anonymous]" : $6)}
       /^Private_Dirty/ {if ($2 >= 2048) printf "    %8.2f MB  one mapping %s %s\n", $2 / 1024, range, name}' \
    "/proc/$pid/smaps" | sort -rn | head -n 4 >>"$work/private-$label.txt" || true
  wait "$bench_pid"
  awk -v t0="$t0" -v t1="$t1" -v s0="$s0" -v s1="$s1" -v hz="$(getconf CLK_TCK)" -v p="$private" -v a="$anon" -v e="$early" 'BEGIN {
    printf "whole process (Linux view, every thread, Wine'"'"'s audio included) %6.3f %% of one core\n", 100 * (t1 - t0) / hz / (s1 - s0)
    printf "private memory (Linux view: private pages %.2f MB, anonymous resident %.2f MB; %.2f MB at the span'"'"'s start)\n", p, a, e
  }'
  echo "  largest private parts:"
  cat "$work/private-$label.txt"
}
echo "== playing in real time for $seconds s"
measure playing "Z:${track//\//\\}" "$seconds"
echo "== the same host without the player (Wine's own share)"
measure baseline -baseline "$seconds"
echo "targets: open_mpg to painted < 150 ms; our threads < 0.5 %; private memory < 20 MB"
