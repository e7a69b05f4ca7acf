#!/usr/bin/env bash
# Runs a Windows program in a Western Windows (ANSI code page 1252): a copy
# of the project's prefix at PREFIX, used under a locale whose code page is
# 1252, for the tests that cover both code pages. The copy is made when it is
# missing and converted by its first run; its wine server ends with the run.
#   scripts/western-prefix-run.sh PREFIX program.exe [arguments]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
copy=$1
shift
source_prefix=$WINEPREFIX
export WINEPREFIX=$copy QUAVEL_WINE_LOCALE=C.UTF-8
if [ ! -f "$copy/system.reg" ]; then
  rm -rf "$copy"
  cp -a "$source_prefix" "$copy" || exit 1
fi
# The server is the copy's own: started here, ended here.
wineserver -k >/dev/null 2>&1
if [ "$(wine_prefix_acp)" != 1252 ]; then
  wine wineboot >/dev/null 2>&1 </dev/null
  wineserver -w
fi
wine "$@"
status=$?
wineserver -k >/dev/null 2>&1
exit $status
