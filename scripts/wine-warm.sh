#!/usr/bin/env bash
# Starts a persistent wine server and Wine's services for the project's prefix,
# detached from the caller's output. Cheap when they are already running.
. "$(dirname "$0")/wine-env.sh"
if [ -d "$WINEPREFIX" ]; then
  id=$(printf 'server-%x-%x' "$(stat -c '%d' "$WINEPREFIX")" "$(stat -c '%i' "$WINEPREFIX")")
  for p in $(pgrep -x 'wineserver|wineserver32|wineserver64' 2>/dev/null); do
    case "$(readlink "/proc/$p/cwd" 2>/dev/null)" in */"$id") exit 0 ;; esac
  done
fi
setsid wineserver -p </dev/null >/dev/null 2>&1
setsid wine wineboot </dev/null >/dev/null 2>&1
exit 0
