#!/usr/bin/env bash
# Prepares a Debian 12 machine for building and testing the player: system
# packages, Wine with a 32-bit prefix that is a Russian Windows (ANSI code
# page 1251, Wine's own fonts), a null sound device when the machine has no
# sound card, and libmpg123 cross-built for the mingw target from Debian's
# source package. Safe to run again: finished steps are skipped, and a
# Western prefix left by an earlier setup is turned into a Russian one.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
deps="$top/build/deps"
export DEBIAN_FRONTEND=noninteractive

packages=(
  g++-mingw-w64-i686 wine wine32:i386 xvfb xdotool imagemagick
  libmpg123-dev mpg123 sox lame twolame dpkg-dev libclang-rt-14-dev
  cmake g++ make pkg-config patch bzip2 xz-utils clang
  googletest libgtest-dev libbenchmark-dev python3 python3-yaml
  pulseaudio libpulse0:i386
  # PulseAudio's ALSA hook is read by 32-bit programs too; without its 32-bit
  # module ALSA loses its default device (the null or file device of the tests).
  libasound2-plugins:i386
  # The import library for MSVC's linker and the MSVC-built example host.
  llvm lld
  # The Russian locale that Wine runs under and Wine's own fonts (the
  # designs' "MS Sans Serif" and "Small Fonts", the caption buttons' Marlett).
  locales fonts-wine
)

sudo_() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

missing() {
  local p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  sudo_ dpkg --add-architecture i386
  sudo_ apt-get update -q
fi

# A deb-src entry derived from the machine's own sources, for libmpg123.
src_list=/etc/apt/sources.list.d/quavel-deb-src.sources
if [ ! -f "$src_list" ]; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | sudo_ tee "$src_list" >/dev/null
  else
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | sudo_ tee "${src_list%.sources}.list" >/dev/null
  fi
  sudo_ apt-get update -q
fi

if [ -n "$(missing)" ]; then
  sudo_ apt-get update -q
  # shellcheck disable=SC2046
  sudo_ apt-get install -y -q --no-install-recommends $(missing)
fi

# The native libmpg123 (tests, reference decodes) must carry the fix for
# CVE-2024-10573, as Debian's security update does.
native=$(dpkg-query -W -f='${Version}' libmpg123-0)
dpkg --compare-versions "$native" ge 1.31.2-1+deb12u1 || {
  echo "libmpg123 $native lacks the fix for CVE-2024-10573; update the system" >&2; exit 1; }

# Wine plays into ALSA; without a sound card its default device is a null sink.
if [ ! -e /proc/asound/cards ] || ! grep -q '[0-9]' /proc/asound/cards 2>/dev/null; then
  if [ ! -f /etc/asound.conf ] || ! grep -q 'type null' /etc/asound.conf; then
    printf 'pcm.!default { type null }\n' | sudo_ tee /etc/asound.conf >/dev/null
  fi
fi

"$top/scripts/build-mpg123-mingw.sh"

# Wine runs under the Russian locale (scripts/wine-env.sh).
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  sudo_ localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi

# A 32-bit Wine prefix of the project's own, a Russian Windows. Wine brings
# the registry's code pages in line with the locale of the run, so a Western
# prefix is converted by a run under the Russian locale; one that still is
# not 1251 afterwards is made anew.
. "$top/scripts/wine-env.sh"
if [ -f "$WINEPREFIX/system.reg" ] && [ "$(wine_prefix_acp)" != 1251 ]; then
  echo "the Wine prefix $WINEPREFIX has the ANSI code page $(wine_prefix_acp); converting it to 1251"
  wineserver -k >/dev/null 2>&1 || true
  wineboot -u >/dev/null 2>&1 || true
  wineserver -w || true
  if [ "$(wine_prefix_acp)" != 1251 ]; then
    echo "the conversion left code page $(wine_prefix_acp); making the prefix anew" >&2
    rm -rf "$WINEPREFIX"
  fi
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
fi
[ "$(wine_prefix_acp)" = 1251 ] || {
  echo "the Wine prefix $WINEPREFIX has the ANSI code page $(wine_prefix_acp), not 1251" >&2; exit 1; }
# Wine's own fonts in the prefix's Fonts folder, where Wine finds them for
# the code page's bitmap faces (smaller.fon for "Small Fonts" in 1251).
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
for font in /usr/share/wine/fonts/*; do
  cmp -s "$font" "$fonts/${font##*/}" || cp "$font" "$fonts/"
done
# The virtual display has no window manager. Wine waits up to 2 s for one
# to withdraw each framed window that is hidden; unmanaged windows are
# hidden at once (and are still found by their titles).
if ! grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 ||
    echo "could not make Wine's windows unmanaged; hiding a window will be slow" >&2
  # Lets the server write the registry and go, unless it is a persistent one.
  timeout 30 wineserver -w || true
fi
