#!/usr/bin/env bash
# Makes the release archive for Windows users and host developers:
#   quavel-VERSION-win32.zip and its .sha256, in OUT (default build/release).
# It holds the player's DLLs and quavel.exe (release build, their debug
# information apart under debug/), the host header, the import libraries,
# the example hosts' sources, the README for Windows users, the licence of
# libmpg123 and SHA256SUMS.txt over every file.
#
#   scripts/release.sh [--build-dir DIR] [--out DIR] [--version V] [--no-build]
#
# Without --no-build it sets up the machine and builds DIR (default
# build/win32) first; the build type must be Release or RelWithDebInfo.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/win32"
out="$top/build/release"
version=""
make_build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build=$(readlink -f "$2"); shift 2 ;;
    --out) out=$(readlink -f "$2"); shift 2 ;;
    --version) version=$2; shift 2 ;;
    --no-build) make_build=0; shift ;;
    *) echo "usage: $0 [--build-dir DIR] [--out DIR] [--version V] [--no-build]" >&2; exit 2 ;;
  esac
done
[ -n "$version" ] || version=$(git -C "$top" describe --tags --always --dirty 2>/dev/null || echo unknown)

if [ "$make_build" = 1 ]; then
  "$top/scripts/setup.sh"
  cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j8 --target Korvel_mpg mpegdll quavel korvel_import_libs
fi
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
case "$type" in
  Release | RelWithDebInfo) ;;
  *) echo "$build is a '$type' build; the release is made from Release or RelWithDebInfo" >&2; exit 1 ;;
esac

# The last commit's time dates the archive's entries and the PE headers of
# the files split here, so that the same tree gives the same bytes.
stamp=$(git -C "$top" log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$stamp}"

bin="$build/bin"
lib="$build/sdk/lib"
deps="$top/build/deps"
objcopy=i686-w64-mingw32-objcopy
name="quavel-$version-win32"
stage="$out/$name"
rm -rf "$stage" "$out/$name.zip" "$out/$name.zip.sha256"
mkdir -p "$stage"/{include,lib,examples,debug,licenses}

need() { [ -f "$1" ] || { echo "missing from the build: $1" >&2; exit 1; }; }

# A module and its debug information: the build's .debug file when it split
# one, otherwise split here from the copy (the build tree stays as it is).
ship() {
  local source=$1 debug=$2 file
  file=$(basename "$source")
  need "$source"
  cp "$source" "$stage/$file"
  if [ -n "$debug" ] && [ -f "$debug" ]; then
    cp "$debug" "$stage/debug/$file.debug"
  else
    "$objcopy" --only-keep-debug "$stage/$file" "$stage/debug/$file.debug"
    "$objcopy" --strip-debug "--add-gnu-debuglink=$stage/debug/$file.debug" "$stage/$file"
  fi
  if i686-w64-mingw32-objdump -h "$stage/$file" | grep -q ' \.debug_info'; then
    echo "$file still carries its debug information" >&2; exit 1
  fi
}
ship "$bin/Korvel_mpg.dll" "$bin/Korvel_mpg.dll.debug"
ship "$bin/mpegdll.dll" "$bin/mpegdll.dll.debug"
# libmpg123 as built, with its debug information, rather than the stripped copy in bin.
ship "$deps/mingw/bin/libmpg123-0.dll" ""
ship "$bin/quavel.exe" "$bin/quavel.exe.debug"

need "$top/entry/include/Korvel_mpg.h"
cp "$top/entry/include/Korvel_mpg.h" "$stage/include/"
for file in libKorvel_mpg.dll.a libKorvel_mpg-ordinal.dll.a Korvel_mpg.lib Korvel_mpg-ordinal.lib; do
  need "$lib/$file"
  cp "$lib/$file" "$stage/lib/"
done
cp "$top/entry/win32/Korvel_mpg.def" "$stage/lib/"
cp "$top/host/examples/"* "$stage/examples/"
need "$deps/src/mpg123-1.31.2/COPYING"
cp "$deps/src/mpg123-1.31.2/COPYING" "$stage/licenses/libmpg123-COPYING.txt"
# Text for Windows: CR LF line ends.
sed 's/\r*$/\r/' "$top/sdk/README.txt" >"$stage/README.txt"

(cd "$stage" && find . -type f ! -name SHA256SUMS.txt | sed 's|^\./||' | LC_ALL=C sort |
  xargs sha256sum | sed 's/\r*$/\r/' >SHA256SUMS.txt)

# The archive: entries in sorted order, all of the same date.
python3 - "$out" "$name" "$SOURCE_DATE_EPOCH" <<'PY'
import os, sys, time, zipfile
out, name, stamp = sys.argv[1], sys.argv[2], int(sys.argv[3])
date = time.gmtime(max(stamp, 315532800))[:6]
root = os.path.join(out, name)
paths = sorted(os.path.relpath(os.path.join(d, f), out)
               for d, _, files in os.walk(root) for f in files)
with zipfile.ZipFile(os.path.join(out, name + ".zip"), "w", zipfile.ZIP_DEFLATED) as z:
    for path in paths:
        info = zipfile.ZipInfo(path.replace(os.sep, "/"), date)
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        with open(os.path.join(out, path), "rb") as f:
            z.writestr(info, f.read())
PY
(cd "$out" && sha256sum "$name.zip" >"$name.zip.sha256")
echo "$out/$name.zip"
