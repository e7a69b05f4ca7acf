#!/usr/bin/env bash
# Runs a Windows program under the project's Wine prefix (the CTest emulator).
# The wine server and Wine's services are started first, detached from our
# output: otherwise they would inherit it and keep the caller waiting for EOF.
here=$(dirname "$0")
. "$here/wine-env.sh"
. "$here/wait-scale.sh"
"$here/wine-warm.sh"
exec wine "$@"
