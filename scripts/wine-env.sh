# Sourced by the scripts that run Wine: one prefix for the project, quiet,
# and every Wine command under the Russian locale (scripts/wine-bin), so that
# the prefix is a Russian Windows with the ANSI code page 1251.
wine_env_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-quavel}"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export QUAVEL_WINE_LOCALE=ru_RU.UTF-8
case ":$PATH:" in
  *":$wine_env_dir/wine-bin:"*) ;;
  *) export PATH="$wine_env_dir/wine-bin:$PATH" ;;
esac
# The ANSI code page a prefix's registry records (empty when it has none).
wine_prefix_acp() {
  sed -n 's/^"ACP"="\([0-9]*\)"$/\1/p' "${1:-$WINEPREFIX}/system.reg" 2>/dev/null | head -n 1
}
