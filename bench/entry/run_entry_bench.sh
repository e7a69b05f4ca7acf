#!/usr/bin/env bash
# Runs the player's benchmarks under Wine, each beside its floor or peer in
# one run, the two alternated, and prints medians, spread and ratios:
#   start-up: LoadLibrary("Korvel_mpg.dll") + openDlg to nothing left to
#     paint (open_bench) against a bare user32/gdi32 program that makes the
#     same window tree and paints its picture (startup_floor); one cold
#     process per run. Goal: at most 1.5 x the floor.
#   while a track plays in real time: the processor time of our own threads
#     (window and decoder, play_bench) against a bare player on mpegdll.dll
#     that asks for the position every 500 ms (play_floor). Goal: at most
#     0.3 % of one core together.
#   the window's UI thread alone (play_bench's main thread) against a bare
#     user32 program that does on screen what the window does then: a thumb
#     moved a pixel every 500 ms and a focused combo box (tick_floor): as a
#     child window that the window system moves beside a combo box in sight,
#     its caret blinking; and with -drawn at the least cost, the thumb drawn
#     by its slider through one device context, the combo box under a panel
#     with its caret hidden, as the player's list store lies under the
#     display. Besides the programs' own figures (in steps of Wine's 10 ms
#     thread times) the main threads' processor time is read from Linux
#     (schedstat, nanoseconds) over the same span.
#   private memory of the host playing with the window (play_bench) against
#     mpg123.exe playing the same track, read from Linux for the process each
#     run started (Private_Clean + Private_Dirty of smaps_rollup). Goal: at
#     most mpg123.exe's.
# Real-time playback goes to a PulseAudio null sink of its own; the runs use
# a Wine prefix of their own (build/win32/bench-prefix) whose player
# settings they overwrite.
# Usage: bench/entry/run_entry_bench.sh [start-up runs, default 20]
#                                       [playing runs, default 3; 0 for none]
#                                       [seconds, default 40]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
starts=${1:-20}
plays=${2:-3}
seconds=${3:-40}
. "$top/bench/wine-bench.sh"
wine_bench_build open_bench startup_floor play_bench play_floor tick_floor Korvel_mpg mpegdll
bin="$build/bin"
mpg123_dir="$top/build/deps/mingw/bin"
work="$build/bench-run"
figures="$work/figures"
rm -rf "$figures"
mkdir -p "$work" "$figures"
stats() { /usr/bin/python3 "$top/bench/run_stats.py" "$@"; }

wine_bench_prefix
wine_bench_pulse "$work/pulse"
wine_bench_session

wine_bench_track "$work"
echo "machine: $(uptime)"

# --- start-up -------------------------------------------------------------
# The player starts with nothing to open, as on a first start.
if [ "$starts" != 0 ]; then
  wine reg delete 'HKCU\Software\Korvel_soft\Quavel' /f >/dev/null 2>&1 || true
  (cd "$bin" && wine startup_floor.exe && wine open_bench.exe) >"$work/startup-warmup.txt"
  for i in $(seq 1 "$starts"); do
    (cd "$bin" && wine startup_floor.exe) | tr -d '\r' >>"$work/startup-floor.txt"
    (cd "$bin" && wine open_bench.exe) | tr -d '\r' >>"$work/startup-ours.txt"
  done
  sed -n 's/.*painted \([0-9.]*\) ms/\1/p' "$work/startup-floor.txt" >"$figures/floor"
  sed -n 's/.*painted \([0-9.]*\) ms/\1/p' "$work/startup-ours.txt" >"$figures/ours"
  sed -n 's/.* load \([0-9.]*\) .*/\1/p' "$work/startup-ours.txt" >"$figures/load"
  awk '{print $(NF - 1) - $(NF - 5)}' "$work/startup-ours.txt" >"$figures/show"
  echo "== start-up, $starts cold processes each, alternated (ms; windows: $(head -n1 "$work/startup-floor.txt" |
    awk '{print $2}') floor, $(head -n1 "$work/startup-ours.txt" | awk '{print $2}') player)"
  stats --unit ms "floor: windows made and painted=$figures/floor" \
    "player: LoadLibrary to painted=$figures/ours" "  of it LoadLibrary=$figures/load" \
    "  of it openDlg to painted=$figures/show" \
    --ratio "player: LoadLibrary to painted" "floor: windows made and painted"
  rm -f "$work"/startup-*.txt
fi

# --- playing --------------------------------------------------------------
if [ "$plays" = 0 ]; then
  echo "machine: $(uptime)"
  exit 0
fi
# Private memory of the Linux process pid, in MB.
private_mb() {
  awk '/^Private_(Clean|Dirty)/ {kb += $2} END {printf "%.3f\n", kb / 1024}' "/proc/$1/smaps_rollup"
}
# Processor time of the main thread of the Linux process pid, in ns, and the
# clock, in ns.
main_thread_ns() {
  awk '{print $1}' "/proc/$1/task/$1/schedstat"
}
clock_ns() {
  date +%s%N
}
# Starts a program of bin (or of the folder given with -C) under Wine, and
# over the measured span (after 3 s of start) reads the processor time of
# its main thread into figures/<label>-main (percent of one core), and at
# its end the private memory of the process it started into
# figures/<label>-memory. The program's output goes to work/<label>.txt.
play_run() {
  local label=$1 dir=$bin; shift
  if [ "$1" = -C ]; then dir=$2; shift 2; fi
  (cd "$dir" && exec wine "$@") >>"$work/$label.txt" 2>/dev/null &
  local pid=$!
  sleep 3
  local cpu0 wall0 cpu1 wall1
  cpu0=$(main_thread_ns "$pid") && wall0=$(clock_ns)
  sleep "$seconds"
  cpu1=$(main_thread_ns "$pid") && wall1=$(clock_ns)
  awk -v c="$((cpu1 - cpu0))" -v w="$((wall1 - wall0))" 'BEGIN {printf "%.4f\n", 100 * c / w}' \
    >>"$figures/$label-main"
  private_mb "$pid" >>"$figures/$label-memory" || echo "no memory figure for $label" >&2
  wait "$pid" || true
}
rm -f "$work/floor.txt" "$work/player.txt" "$work/tick.txt" "$work/drawn.txt"
for i in $(seq 1 "$plays"); do
  play_run floor play_floor.exe "$wine_track" "$seconds"
  play_run player play_bench.exe "$wine_track" "$seconds"
  play_run tick tick_floor.exe "$seconds"
  play_run drawn tick_floor.exe "$seconds" -drawn
  # mpg123 plays the track to its end; the run stops it after the span.
  (cd "$mpg123_dir" && exec wine mpg123.exe -q "$wine_track") >/dev/null 2>&1 &
  mpg123_pid=$!
  sleep $((3 + seconds))
  private_mb "$mpg123_pid" >>"$figures/mpg123-memory"
  kill "$mpg123_pid" 2>/dev/null || true
  wait "$mpg123_pid" 2>/dev/null || true
done
tr -d '\r' <"$work/floor.txt" | sed -n 's/^our threads.* \([0-9.]*\) %$/\1/p' >"$figures/floor-threads"
tr -d '\r' <"$work/player.txt" | sed -n 's/^our threads.* \([0-9.]*\) %$/\1/p' >"$figures/player-threads"
echo "== playing in real time, $plays runs each of $seconds s, alternated"
echo "-- one run of the player, thread by thread:"
tr -d '\r' <"$work/player.txt" |
  awk '/^over/ {block = ""} {block = block $0 "\n"} /^whole process/ {last = block} END {printf "%s", last}'
stats --unit % "floor: main and decoder threads=$figures/floor-threads" \
  "player: window and decoder threads=$figures/player-threads" \
  --ratio "player: window and decoder threads" "floor: main and decoder threads"
tr -d '\r' <"$work/tick.txt" | sed -n 's/^main thread .* \([0-9.]*\) %$/\1/p' >"$figures/tick-floor"
tr -d '\r' <"$work/drawn.txt" | sed -n 's/^main thread .* \([0-9.]*\) %$/\1/p' >"$figures/drawn-floor"
tr -d '\r' <"$work/player.txt" | sed -n 's/^ *thread .* main thread .* \([0-9.]*\) %  (ours)$/\1/p' \
  >"$figures/player-ui"
echo "-- the window's UI thread; the programs' own figures:"
stats --unit % "tick_floor: thumb window moved, caret=$figures/tick-floor" \
  "tick_floor -drawn: thumb drawn, no caret=$figures/drawn-floor" \
  "player: window's UI thread=$figures/player-ui" \
  --ratio "player: window's UI thread" "tick_floor: thumb window moved, caret" \
  --ratio "player: window's UI thread" "tick_floor -drawn: thumb drawn, no caret"
echo "-- the main threads, read from Linux:"
stats --unit % "tick_floor: thumb window moved, caret=$figures/tick-main" \
  "tick_floor -drawn: thumb drawn, no caret=$figures/drawn-main" \
  "player: window's UI thread=$figures/player-main" \
  "play_floor: main thread=$figures/floor-main" \
  --ratio "player: window's UI thread" "tick_floor: thumb window moved, caret" \
  --ratio "player: window's UI thread" "tick_floor -drawn: thumb drawn, no caret"
stats --unit MB "mpg123.exe private memory=$figures/mpg123-memory" \
  "play_floor private memory=$figures/floor-memory" \
  "play_bench private memory=$figures/player-memory" \
  --ratio "play_bench private memory" "mpg123.exe private memory"
rm -f "$work/floor.txt" "$work/player.txt" "$work/tick.txt" "$work/drawn.txt"
echo "goals: start-up <= 1.5 x the floor; our threads <= 0.3 % together; private memory <= mpg123.exe's"
echo "machine: $(uptime)"
