#!/usr/bin/env bash
# Runs the playlist benchmarks with real windows and files under Wine, each
# beside its floor in one run:
#   the editor's path (playlist_wine_bench): LoadPlaylistFile of 10,000
#     existing entries, and that plus FillPlayListBox, against 10,000
#     GetFileAttributesW calls, alternated in one process, and the fill beside
#     a bare list box's fill of the same rows; exits with 1 when a median
#     ratio is above the goal of 0.5 x that floor.
#   the player's start with a 10,000-entry playlist as its start list
#     (start_choice, then open_bench: a cold process, LoadLibrary to nothing
#     left to paint)
#     against its start with a one-entry list, alternated processes; the
#     difference is what the long list costs, also beside the floor above.
# Builds the programs in the win32 build (QUAVEL_WIN32_BUILD, default
# build/win32). Uses the display in DISPLAY, or starts an Xvfb of its own;
# the player's start runs in a Wine prefix of its own
# (build/win32/bench-prefix) whose player settings it overwrites.
# Usage: bench/playlist/run_playlist_bench_wine.sh [editor runs, default 15]
#                                                  [start runs, default 15]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
editor_runs=${1:-15}
start_runs=${2:-15}
. "$top/bench/wine-bench.sh"
wine_bench_build playlist_wine_bench open_bench start_choice Korvel_mpg mpegdll
wine_bench_prefix
wine_bench_session
echo "machine: $(uptime)"

echo "== the editor's path, $editor_runs runs, alternated with the floor"
status=0
(cd "$build/bin" && wine playlist_wine_bench.exe "$editor_runs") | tee "$build/playlist-editor.txt" ||
  status=1
floor=$(sed -n 's/^floor: 10000 GetFileAttributesW *median *\([0-9.]*\).*/\1/p' "$build/playlist-editor.txt")

# A folder of 10,000 files named by a playlist; the first entry is a real
# track (the start opens it), the others are empty files (the start does not
# look at them).
lists="$build/bench-run/start-lists"
if [ ! -f "$lists/list10000.m3u" ]; then
  rm -rf "$lists"
  mkdir -p "$lists"
  sox -q -n -r 44100 -c 2 -b 16 "$lists/t.wav" synth 2 sine 440
  lame --quiet -b 128 "$lists/t.wav" "$lists/Track 0.mp3"
  rm -f "$lists/t.wav"
  printf 'Track 0.mp3\r\n' >"$lists/list1.m3u"
  (cd "$lists" && for i in $(seq 1 9999); do : >"Track $i.mp3"; done)
  { for i in $(seq 0 9999); do printf 'Track %d.mp3\r\n' "$i"; done; } >"$lists/list10000.m3u.part"
  mv "$lists/list10000.m3u.part" "$lists/list10000.m3u"
fi
wine_lists="Z:${lists//\//\\}"
figures="$build/bench-run/start-list-figures"
rm -rf "$figures"
mkdir -p "$figures"
# Starts the player in a cold process with the list given as its start list.
start_with() {
  (cd "$build/bin" && wine start_choice.exe "$wine_lists\\$1" && wine open_bench.exe) |
    sed -n 's/.*painted \([0-9.]*\) ms/\1/p'
}
start_with list1.m3u >/dev/null
for i in $(seq 1 "$start_runs"); do
  start_with list1.m3u >>"$figures/one"
  start_with list10000.m3u >>"$figures/long"
done
# The player is left with no start choice for the other benchmarks.
wine reg delete 'HKCU\Software\Korvel_soft\Quavel' /f >/dev/null 2>&1 || true
echo "== the player's start (LoadLibrary to painted), $start_runs cold processes each, alternated"
/usr/bin/python3 "$top/bench/run_stats.py" --unit ms "start with a 1-entry list=$figures/one" \
  "start with a 10000-entry list=$figures/long" \
  --less "start with a 10000-entry list" "start with a 1-entry list"
paste "$figures/long" "$figures/one" | awk -v floor="$floor" '{print ($1 - $2) / floor}' >"$figures/ratio"
/usr/bin/python3 "$top/bench/run_stats.py" \
  "the long list's cost / the floor's median=$figures/ratio"
echo "machine: $(uptime)"
exit $status
