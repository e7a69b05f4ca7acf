#!/usr/bin/env bash
# Builds libmpg123 (and mpg123.exe for the benchmarks) for the i686 mingw
# target from Debian's source package, with Debian's patches applied, into
# build/deps/mingw. Done once; a stamp records the version that was built.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
deps="$top/build/deps"
prefix="$deps/mingw"
mkdir -p "$deps/src"

version=$(apt-cache showsrc mpg123 | awk '/^Version:/ {print $2}' | sort -V | tail -n 1)
[ -n "$version" ] || { echo "no source package for mpg123 (is a deb-src entry present?)" >&2; exit 1; }
stamp="$prefix/.built-$version"
[ -f "$stamp" ] && exit 0

cd "$deps/src"
rm -rf mpg123-*/ ./*.dsc ./*.tar.* 2>/dev/null || true
# The detached signature of the upstream tarball is not always available;
# apt has checked the files against the signed index, so a failure to fetch
# only that signature is not fatal.
apt-get source --download-only "mpg123=$version" >/dev/null 2>&1 || true
orig=$(ls mpg123_*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n 1)
debian=$(ls mpg123_*.debian.tar.* 2>/dev/null | head -n 1)
[ -n "$orig" ] && [ -n "$debian" ] || { echo "could not fetch the mpg123 source package" >&2; exit 1; }

dsc=$(ls mpg123_*.dsc | head -n 1)
for f in "$orig" "$debian"; do
  want=$(awk -v f="$f" '/^Checksums-Sha256:/ {on=1; next} /^[A-Z]/ {on=0} on && $3 == f {print $1}' "$dsc")
  have=$(sha256sum "$f" | cut -d' ' -f1)
  [ "$want" = "$have" ] || { echo "checksum mismatch for $f" >&2; exit 1; }
done

tar xf "$orig"
srcdir=$(ls -d mpg123-*/ | head -n 1)
srcdir="$deps/src/${srcdir%/}"
tar xf "$debian" -C "$srcdir"
grep -qx 'CVE-2024-10573.patch' "$srcdir/debian/patches/series" || {
  echo "the mpg123 source package lacks the fix for CVE-2024-10573" >&2; exit 1; }
while read -r p; do
  case "$p" in ''|'#'*) continue ;; esac
  patch -d "$srcdir" -p1 -s < "$srcdir/debian/patches/$p"
done < "$srcdir/debian/patches/series"

rm -rf "$deps/mpg123-build" "$prefix"
mkdir -p "$deps/mpg123-build"
cd "$deps/mpg123-build"
"$srcdir/configure" --host=i686-w64-mingw32 CC=i686-w64-mingw32-gcc-posix \
  --prefix="$prefix" --enable-shared --disable-static --disable-modules \
  --with-audio=win32 LDFLAGS="-static-libgcc" >configure.log 2>&1
make -j"$(nproc)" >make.log 2>&1
make install >install.log 2>&1
cp "$srcdir/debian/changelog" "$prefix/debian-changelog"
touch "$stamp"
echo "libmpg123 $version built for mingw in $prefix"
