#!/usr/bin/env bash
# The processor time of the decoder's playback thread while a track plays in
# real time, to the nanosecond, for one or more builds side by side:
#   bench/decoder/run_playback_thread_bench.sh [runs, default 3] [seconds, default 40]
#                                              [folder...]
# Each folder holds play_floor.exe, mpegdll.dll and libmpg123-0.dll (default:
# the win32 build's bin, built first); the folders are run in turn, runs
# times, each run playing the entry benchmark's 60 s track for 3 s and then
# the measured span. Wine reads thread times in the scheduler's 10 ms ticks,
# so the figures come from Linux: each thread's run time from
# /proc/<pid>/task/<tid>/schedstat and its voluntary context switches (a
# wait for a buffer, and under Wine every server call, is one) over the span.
# The playback thread is the program's thread, other than the main one, that
# switches less than 100 times a second (winmm's device thread wakes every
# 10 ms); every thread is printed as well, so that the choice can be checked.
# Real-time playback goes to a PulseAudio null sink of its own, in the
# benchmarks' own Wine prefix.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-3}
seconds=${2:-40}
shift $(($# < 2 ? $# : 2))
. "$top/bench/wine-bench.sh"
wine_bench_build play_floor mpegdll
folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=("$build/bin")
work="$build/bench-run"
mkdir -p "$work"
stats() { /usr/bin/python3 "$top/bench/run_stats.py" "$@"; }

wine_bench_prefix
wine_bench_pulse "$work/pulse"
wine_bench_session

wine_bench_track "$work"

# One line per thread of the process: tid, name, run time in ns, voluntary switches.
sample() {
  local t
  [ -d "/proc/$1" ] || return 0
  for t in /proc/"$1"/task/*; do
    printf '%s %s %s %s\n' "${t##*/}" "$(tr ' ' '_' <"$t/comm")" "$(cut -d' ' -f1 "$t/schedstat")" \
      "$(sed -n 's/^voluntary_ctxt_switches:\s*//p' "$t/status")"
  done 2>/dev/null
}

figures="$work/thread-figures"
rm -rf "$figures"
mkdir -p "$figures"
echo "machine: $(uptime)"
for i in $(seq 1 "$runs"); do
  for n in "${!folders[@]}"; do
    dir=${folders[$n]}
    (cd "$dir" && exec wine play_floor.exe "$wine_track" $((seconds + 2))) >/dev/null 2>&1 &
    pid=$!
    # wine execs the program in the process it started.
    for _ in $(seq 1 100); do
      [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = play_floor.exe ] && break
      sleep 0.1
    done
    unix=$pid
    sleep 3
    sample "$unix" >"$figures/before"
    sleep "$seconds"
    sample "$unix" >"$figures/after"
    # Wine may hang in the process's exit (every thread waiting on a lock);
    # such a process is stopped and its figures kept.
    for _ in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill "$pid" 2>/dev/null && echo "play_floor.exe in $dir did not end; stopped" >&2
    wait "$pid" || true
    main=$unix
    awk -v main="$main" -v s="$seconds" -v out="$figures/$n" -v dir="$dir" '
      NR == FNR { ns[$1] = $3; sw[$1] = $4; next }
      {
        dns = $3 - ns[$1]; dsw = $4 - sw[$1]
        pct = dns / (s * 1e7); rate = dsw / s
        tag = ""
        if ($1 == main) tag = "main"
        else if ($2 == "play_floor.exe" && rate < 100 && dns > 0) { tag = "playback"; print pct >> (out "-cpu"); print rate >> (out "-switches") }
        printf "  %-40s %7s %-16s %8.3f %% %7.1f switches/s %s\n", dir, $1, $2, pct, rate, tag
      }' "$figures/before" "$figures/after"
  done
done
echo "== playback thread, $runs runs each of $seconds s, alternated (percent of one core; switches per second)"
args=()
for n in "${!folders[@]}"; do
  args+=("[$n] ${folders[$n]##*/wt/}: playback thread=$figures/$n-cpu")
done
stats --unit % "${args[@]}"
args=()
for n in "${!folders[@]}"; do
  args+=("[$n] voluntary switches=$figures/$n-switches")
done
stats --unit /s "${args[@]}"
echo "machine: $(uptime)"
