#!/usr/bin/env bash
# windows-qt.sh: cross-builds the static Qt for Windows that zenkolky.exe links, from Debian's own qt6-base source.
# SPDX-License-Identifier: MIT
# Usage: windows-qt.sh [CACHE]. Installs Qt into CACHE/qt (build-windows/ by default) and
# leaves it there: a later run whose stamp matches the source and the options does nothing.
# Only Core, Gui and Widgets with the Windows platform plugin and the bundled image, font and
# regular-expression libraries, so the game needs no DLL beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
cache=$(realpath -m "${1:-build-windows}")
version=6.4.2+dfsg
prefix=$cache/qt
toolchain=$PWD/packaging/windows/mingw-w64.cmake

options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DFEATURE_gui=ON -DFEATURE_widgets=ON
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF
    -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_sql=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_icu=OFF
    -DFEATURE_jpeg=ON -DFEATURE_png=ON -DFEATURE_gif=OFF -DFEATURE_ico=ON
)
patches=("$PWD"/packaging/windows/qt-*.patch)
stamp="qtbase $version $(cat "$toolchain" "${patches[@]}" | sha256sum | cut -c1-16) ${options[*]}"
if [ -f "$prefix/.zenkolky-stamp" ] && [ "$(cat "$prefix/.zenkolky-stamp")" = "$stamp" ]; then
    echo "Qt for Windows: cached in $prefix"
    exit 0
fi

# Debian's source, fetched through a source list of our own so the system's apt settings
# stay as they are. The original tarball is used as Debian ships it, without Debian's
# patches, which are all for Linux builds, and with ours where a Windows build without
# OpenGL or Wintab does not compile (each patch says why).
src=$cache/qt-source
if [ ! -f "$src/qtbase-everywhere-src-6.4.2/CMakeLists.txt" ]; then
    apt_dir=$cache/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$src"
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main" \
        > "$apt_dir/sources.list"
    apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
                 -o "Dir::State::Lists=$apt_dir/lists" -o "APT::Sandbox::User=root")
    apt-get "${apt_options[@]}" update -qq
    (cd "$src" && apt-get "${apt_options[@]}" source --download-only qt6-base)
    tar -xf "$src/qt6-base_${version}.orig.tar.xz" -C "$src"
fi
qt_source=$src/qtbase-everywhere-src-6.4.2
for patch_file in "${patches[@]}"; do
    if ! patch -d "$qt_source" -p1 -R -s -f --dry-run < "$patch_file" >/dev/null; then
        patch -d "$qt_source" -p1 -s < "$patch_file"
    fi
done

# A build tree left by a run that stopped goes on where it stopped: the whole build takes
# well over an hour on two cores.
build=$cache/qt-build
rm -rf "$prefix"
cmake -S "$qt_source" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
cmake --build "$build"
cmake --install "$build"
echo "$stamp" > "$prefix/.zenkolky-stamp"
rm -rf "$build"
