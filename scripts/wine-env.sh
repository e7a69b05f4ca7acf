# Sourced by the scripts that run Wine: one prefix for the project, quiet.
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-quavel}"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
