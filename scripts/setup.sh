#!/usr/bin/env bash
# Installs the toolchain, Wine and the cross-built dependencies. Idempotent; run as root.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
deps="$here/.deps"
export DEBIAN_FRONTEND=noninteractive

need_pkgs=(g++-mingw-w64-i686-posix mingw-w64-tools binutils-mingw-w64-i686 wine wine32:i386 wine64
           libwine-dev cmake googletest dpkg-dev)

missing=()
for p in "${need_pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

changed_sources=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  changed_sources=1
fi
src=/etc/apt/sources.list.d/debian.sources
if [ -f "$src" ] && grep -q '^Types: deb$' "$src"; then
  sed -i 's/^Types: deb$/Types: deb deb-src/' "$src"
  changed_sources=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $changed_sources -eq 1 ] || [ ! -d "$deps/glog-src" ]; then
  apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

mkdir -p "$deps"
# glog 0.6.0 from Debian's source package, cross-built as a static library.
if [ ! -f "$deps/glog/lib/libglog.a" ]; then
  if [ ! -d "$deps/glog-src" ]; then
    tmp=$(mktemp -d "$deps/fetch.XXXXXX")
    (cd "$tmp" && apt-get source -qq google-glog >/dev/null 2>&1)
    d=$(find "$tmp" -maxdepth 1 -mindepth 1 -type d -name 'google-glog-*' | head -n1)
    mv "$d" "$deps/glog-src"
    rm -rf "$tmp"
  fi
  cmake -S "$deps/glog-src" -B "$deps/glog-build" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps/glog" \
    -DBUILD_SHARED_LIBS=OFF -DWITH_GFLAGS=OFF -DWITH_GTEST=OFF -DWITH_UNWIND=OFF \
    -DBUILD_TESTING=OFF -DWITH_PKGCONFIG=OFF >/dev/null
  cmake --build "$deps/glog-build" -j"$(nproc)" >/dev/null
  cmake --install "$deps/glog-build" >/dev/null
fi
echo "setup: toolchain, Wine and glog ready"
