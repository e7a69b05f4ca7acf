# Sourced by the run scripts of the benchmarks under Wine, with top set: the
# set-up they share, each step a function.
#   wine_bench_build <target>...
#     builds the targets in the win32 build (QUAVEL_WIN32_BUILD, default
#     build/win32; configured RelWithDebInfo when new) and sets build; the
#     build's output goes to $build/bench-build.log
#   wine_bench_prefix
#     runs Wine in a prefix of the benchmarks' own ($build/bench-prefix, whose
#     player settings they overwrite), a copy of WINEPREFIX (default the
#     project's), made anew when its ANSI code page is not the source's
#   wine_bench_pulse <folder>
#     plays real-time sound to a PulseAudio null sink of its own, its socket
#     and log in the folder; Wine is set to it by wine_bench_session
#   wine_bench_session
#     readies Wine (a fresh server in the benchmarks' own prefix) on the
#     display in DISPLAY or on an Xvfb of its own; the exit trap ends the
#     sound server and the display it started, and Wine where it ran in the
#     own prefix or on the own display
#   wine_bench <target>
#     wine_bench_build and wine_bench_session for one target.
wine_bench_build() {
  build=${QUAVEL_WIN32_BUILD:-$top/build/win32}
  local log="$build/bench-build.log"
  mkdir -p "$build"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log" 2>&1 ||
      { echo "configuring $build failed; see $log" >&2; exit 1; }
  fi
  # The bench folder may be new to this build tree.
  { cmake "$build" && cmake --build "$build" --target "$@" -j"${JOBS:-8}"; } >"$log" 2>&1 ||
    { echo "building $* failed; see $log" >&2; exit 1; }
}

wine_bench_own_prefix=0
wine_bench_prefix() {
  local source_prefix="${WINEPREFIX:-$HOME/.wine-quavel}"
  . "$top/scripts/wine-env.sh"
  export WINEPREFIX="${build:?wine_bench_build first}/bench-prefix"
  # A copy from before the project's prefix became a Russian one is made anew.
  if [ "$(wine_prefix_acp "$WINEPREFIX")" != "$(wine_prefix_acp "$source_prefix")" ]; then
    rm -rf "$WINEPREFIX"
    cp -a "$source_prefix" "$WINEPREFIX"
  fi
  wine_bench_own_prefix=1
}

wine_bench_pulse_pid=""
wine_bench_pulse() {
  local folder=$1
  export PULSE_RUNTIME_PATH="$folder"
  export PULSE_SERVER="unix:$PULSE_RUNTIME_PATH/native"
  mkdir -p "$PULSE_RUNTIME_PATH"
  trap wine_bench_cleanup EXIT
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --load=module-null-sink --load="module-native-protocol-unix socket=$PULSE_RUNTIME_PATH/native auth-anonymous=1" \
    </dev/null >"$folder/pulse.log" 2>&1 &
  wine_bench_pulse_pid=$!
  for _ in $(seq 1 50); do [ -S "$PULSE_RUNTIME_PATH/native" ] && break; sleep 0.1; done
  [ -S "$PULSE_RUNTIME_PATH/native" ] || { echo "PulseAudio did not start:"; cat "$folder/pulse.log"; exit 1; }
}

wine_bench_session() {
  . "$top/scripts/wine-env.sh"
  trap wine_bench_cleanup EXIT
  if [ "$wine_bench_own_prefix" = 1 ]; then wineserver -k >/dev/null 2>&1 || true; fi
  . "$top/scripts/virtual-display.sh"
  "$top/scripts/wine-warm.sh"
  if [ -n "$wine_bench_pulse_pid" ]; then
    wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d pulse /f >/dev/null 2>&1
  fi
}

# The 60 s, 128 kbit/s two-tone track the playing benchmarks play, made once
# in the folder given: sets track (its Linux path) and wine_track (Wine's).
wine_bench_track() {
  track="$1/track60.mp3"
  if [ ! -f "$track" ]; then
    sox -q -n -r 44100 -c 2 -b 16 "$1/track60.wav" synth 60 sine 440 sine 660
    lame --quiet -b 128 "$1/track60.wav" "$track"
    rm -f "$1/track60.wav"
  fi
  wine_track="Z:${track//\//\\}"
}

wine_bench_cleanup() {
  # Wine's windows live on an own display; a shared prefix's server is left.
  if [ "$wine_bench_own_prefix" = 1 ] || [ -n "${xvfb_pid:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
  fi
  [ -n "$wine_bench_pulse_pid" ] && kill "$wine_bench_pulse_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}

wine_bench() {
  wine_bench_build "$1"
  wine_bench_session
}
