# Sourced by the screenshot scripts, with top set: readies Wine and starts an
# Xvfb of its own (1024x768, so that nothing else is in the picture), which
# the exit trap ends.
. "$top/scripts/wine-env.sh"
trap '[ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2>/dev/null || true' EXIT
own_display=1
xvfb_screen=1024x768x24
. "$top/scripts/virtual-display.sh"
