# Sourced by the scripts that show windows, after they have set their exit
# trap: with no DISPLAY, or with own_display=1, starts an Xvfb of its own
# (screen xvfb_screen, default 1280x1024x24) and exports DISPLAY, and
# xvfb_pid is its process (empty when a display was there already).
# Xvfb picks a free display number itself (-displayfd), so that servers
# left running, or the lock files of killed ones, never clash with it.
xvfb_pid=""
if [ -z "${DISPLAY:-}" ] || [ "${own_display:-0}" = 1 ]; then
  xvfb_fifo=$(mktemp -u)
  mkfifo "$xvfb_fifo"
  Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1280x1024x24}" -nolisten tcp \
    3>"$xvfb_fifo" </dev/null >/dev/null 2>&1 &
  xvfb_pid=$!
  xvfb_number=""
  read -r -t 20 xvfb_number <"$xvfb_fifo" || true
  rm -f "$xvfb_fifo"
  if [ -z "$xvfb_number" ]; then
    echo "the virtual display did not start" >&2
    exit 1
  fi
  export DISPLAY=":$xvfb_number"
fi
