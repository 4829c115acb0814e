#!/usr/bin/env bash
# package-windows.sh: builds the game and its console engine for 64-bit Windows against a static Qt of our own, and packs them into a zip.
# SPDX-License-Identifier: MIT
# Usage: package-windows.sh. Installs what is missing (deps.sh windows), builds Qt for Windows
# into build-windows/qt (an hour or more on two cores, once: later runs reuse it), then the
# programs into build-windows/game, and writes build-windows/zenkolky-VERSION-windows-x86_64.zip.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh windows
bash scripts/windows-qt.sh build-windows

# Real paths: the generated sources reach the sources by relative paths, which a symbolic
# link on the way would lead astray.
out=$(realpath -m build-windows)
qt=$out/qt
build=$out/game
version=$(sed -n 's/^project(Zenkolky VERSION \([0-9]*\.[0-9]*\).*/\1/p' CMakeLists.txt)
qt_source=$(cut -d' ' -f2 "$qt/.zenkolky-stamp")
qt_tree=$(echo "$out"/qt-source/qtbase-everywhere-src-*/)

# Qt's toolchain file finds Qt for Windows and runs ours for the compilers.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/packaging/windows/mingw-w64.cmake" \
    -DZENKOLKY_QT_SOURCE="$qt_source"
cmake --build "$build" --target zenkolky pbrain-zenkolky

# Everything at the top level of the zip; the texts with Windows' line ends.
stage=$out/zip
rm -rf "$stage"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/zenkolky.exe" "$build/src/zenkolky.exe"
x86_64-w64-mingw32-strip -o "$stage/pbrain-zenkolky.exe" "$build/src/brain/pbrain-zenkolky.exe"
crlf() { sed 's/\r*$/\r/' "$1" >"$stage/$2"; }
crlf LICENSE LICENSE
crlf "$qt_tree/LICENSES/LGPL-3.0-only.txt" LICENSE-Qt-LGPL-3.0.txt
crlf "$qt_tree/LICENSES/GPL-3.0-only.txt" LICENSE-GPL-3.0.txt
cmake -DQT_SOURCE="$qt_tree" -DOUTPUT="$stage/THIRD-PARTY-LICENSES.unix" \
    -DFONTS_COPYRIGHT=/usr/share/doc/fonts-liberation2/copyright -P packaging/windows/notices.cmake
crlf "$stage/THIRD-PARTY-LICENSES.unix" THIRD-PARTY-LICENSES.txt
rm "$stage/THIRD-PARTY-LICENSES.unix"
# A byte-order mark, so that every Notepad reads the Czech letters as UTF-8.
{ printf '\xef\xbb\xbf'; sed 's/\r*$/\r/' "$build/packaging/README.txt"; } >"$stage/README.txt"

zip=$out/zenkolky-$version-windows-x86_64.zip
rm -f "$zip"
# No Unix owners or extra times, and no folder entries: a player sees the files alone.
(cd "$stage" && zip -q -X -D "$zip" -- *)
echo "Made $zip ($(du -k "$zip" | cut -f1) KiB):"
unzip -l "$zip"
