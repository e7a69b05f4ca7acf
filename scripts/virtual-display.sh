# Sourced by the scripts that show windows, after they have set their exit
# trap: with no DISPLAY, or with own_display=1, starts an Xvfb of its own
# (screen xvfb_screen, default 1280x1024x24) and exports DISPLAY, and
# xvfb_pid is its process (empty when a display was there already).
xvfb_pid=""
if [ -z "${DISPLAY:-}" ] || [ "${own_display:-0}" = 1 ]; then
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 "${xvfb_screen:-1280x1024x24}" -nolisten tcp </dev/null >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  sleep 1
fi
