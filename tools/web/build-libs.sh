#!/usr/bin/env bash
# Builds the libraries the browser build links, for wasm, from Debian's source packages:
#   tools/web/build-libs.sh DIR
# fetches the sources into DIR/src (apt-get source; the newest the mirror has, never a pinned
# version), builds each with emcmake offline and installs it into DIR/prefix. A library whose
# stamp is there is not built again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
src=$dir/src prefix=$dir/prefix stamps=$dir/stamps
mkdir -p "$src" "$prefix" "$stamps"

# package name, source folder prefix
libs=(
  "libogg libogg-"
  "libvorbis libvorbis-"
  "flac flac-"
  "opus opus-"
  "libsndfile libsndfile-"
  "freetype freetype-"
  "libsdl2 libsdl2-2"
  "libsdl2-image libsdl2-image-"
  "libsdl2-ttf libsdl2-ttf-"
  "simdjson simdjson-"
)

source_dir() {  # the unpacked source of a package, fetched when missing
  local package=$1 folder=$2 found
  found=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name "${folder}*" | sort | tail -n 1)
  if [ -z "$found" ]; then
    "$here/deb-src.sh" >&2
    (cd "$src" && apt-get source -qq "$package" >&2)
    found=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name "${folder}*" | sort | tail -n 1)
  fi
  [ -n "$found" ] || { echo "build-libs.sh: apt-get source $package unpacked nothing" >&2; exit 1; }
  echo "$found"
}

# Only the prefix is searched, and pkg-config sees no host library. C++ is built with exceptions,
# as the program is.
common=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DCMAKE_POLICY_DEFAULT_CMP0074=NEW -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2 -fexceptions"
  # Configure checks run their test programs under node; emcmake's own choice of flags is one
  # that node 20 refuses, which turns every such check into a wrong answer.
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch"
)
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
unset PKG_CONFIG_PATH

options_for() {
  case $1 in
    libogg) echo "-DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF" ;;
    libvorbis) echo "-DBUILD_TESTING=OFF" ;;
    flac) echo "-DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF -DENABLE_MULTITHREADING=OFF" ;;
    libsndfile) echo "-DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DINSTALL_MANPAGES=OFF -DBUILD_REGTEST=OFF -DENABLE_PACKAGE_CONFIG=ON" ;;
    freetype) echo "-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON" ;;
    libsdl2) echo "-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF" ;;
    libsdl2-image) echo "-DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF" ;;
    libsdl2-ttf) echo "-DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF" ;;
    simdjson) echo "-DSIMDJSON_DEVELOPER_MODE=OFF -DSIMDJSON_ENABLE_THREADS=OFF" ;;
  esac
}

for entry in "${libs[@]}"; do
  read -r package folder <<<"$entry"
  [ -f "$stamps/$package" ] && continue
  from=$(source_dir "$package" "$folder")
  echo "build-libs.sh: building $package for wasm from $(basename "$from")"
  rm -rf "$dir/build/$package"
  if [ "$package" = opus ]; then
    # Its released source lacks a file its CMake build includes; its configure script is whole.
    # Its config.sub predates wasm, so a 32-bit host it knows stands in, with no CPU specifics;
    # Debian's patches leave the generated build files older than their sources, which are kept.
    mkdir -p "$dir/build/$package"
    (cd "$dir/build/$package" &&
      emconfigure "$from/configure" --host=i686-pc-linux-gnu --prefix="$prefix" --disable-shared --enable-static --disable-doc --disable-maintainer-mode \
        --disable-extra-programs --disable-stack-protector --disable-intrinsics --disable-rtcd CFLAGS=-O2 &&
      emmake make -j "$jobs" && emmake make install) > "$dir/build-$package.log" 2>&1 ||
      { tail -n 30 "$dir/build-$package.log"; exit 1; }
    touch "$stamps/$package"
    continue
  fi
  # shellcheck disable=SC2046
  emcmake cmake -S "$from" -B "$dir/build/$package" "${common[@]}" $(options_for "$package") > "$dir/build-$package.log" 2>&1 ||
    { tail -n 30 "$dir/build-$package.log"; exit 1; }
  cmake --build "$dir/build/$package" -j "$jobs" >> "$dir/build-$package.log" 2>&1 &&
    cmake --install "$dir/build/$package" >> "$dir/build-$package.log" 2>&1 ||
    { tail -n 30 "$dir/build-$package.log"; exit 1; }
  touch "$stamps/$package"
done
