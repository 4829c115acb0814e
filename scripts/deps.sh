#!/usr/bin/env bash
# deps.sh: installs the Debian packages of one set, when any is missing: play, package, test, ci or windows.
# SPDX-License-Identifier: MIT
# Usage: deps.sh SET. Each set takes in the ones before it, so a player never gets the
# test or fuzzing tools, and every list below lives here and nowhere else; windows takes
# in only play.
set -euo pipefail

# Building and playing: a compiler, CMake, Ninja, Qt 6 base with its private headers (the
# toolkit lowers Qt's scale for a small screen, which only they can), libjpeg-turbo, libxcb
# (the window layer talks to the X server for what Qt does not tell it) and the fonts the
# windows are drawn with.
play=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-private-dev libjpeg62-turbo-dev libxcb1-dev
    fonts-liberation2 fontconfig
)
# Making the .deb: dpkg-buildflags and dpkg-shlibdeps, and file, which cpack runs on the binary.
package=(
    dpkg-dev file
)
# The test suite: a private X server and real input, a window manager that minimises and
# restores, a headless Wayland compositor and Qt's Wayland plugin, the validators, the
# Windows resource compiler, lintian and hardening-check on the package, man for the manual
# page, and what the benchmarks link.
test=(
    xvfb xdotool x11-utils x11-xserver-utils openbox
    weston qt6-wayland
    desktop-file-utils appstream appstream-util binutils-mingw-w64-x86-64
    lintian devscripts man-db
    libbenchmark-dev
    # The engine's match runner and the fit of its static score's weights, and node for
    # the adapter of the outside opponent (bench/gomokuai.sh fetches that one with npm,
    # which Debian packages apart from nodejs and some node builds bring along).
    python3 python3-numpy python3-scipy nodejs
    # Accessibility: a private accessibility bus with a Python client for the game played
    # through it (Qt's platform switch for accessibility events offscreen comes with play's
    # private headers).
    at-spi2-core dbus python3-pyatspi python3-gi gir1.2-atspi-2.0
    # pbrain-zenkolky.exe, cross-built and run under Wine with the protocol table; unzip
    # for the check of the Windows zip, xclip for the text its game's boxes copy, and Wine's
    # own fonts, among them the bitmap "MS Sans Serif" a Windows has.
    g++-mingw-w64-x86-64-posix wine wine64 unzip xclip fonts-wine
)
# CI's later steps: clang for the fuzzer, its sanitizer runtimes and the symbolizer.
ci=(
    clang-14 libclang-rt-14-dev llvm-14
)

# The game for Windows (scripts/package-windows.sh): the MinGW-w64 cross compilers, xz and
# the archive keyring for Debian's Qt source, patch for its fixes, and zip. Qt's host tools come with play's Qt.
windows=(
    g++-mingw-w64-x86-64-posix xz-utils debian-archive-keyring patch zip
)

case "${1:-}" in
    play) packages=("${play[@]}") ;;
    package) packages=("${play[@]}" "${package[@]}") ;;
    test) packages=("${play[@]}" "${package[@]}" "${test[@]}") ;;
    ci) packages=("${play[@]}" "${package[@]}" "${test[@]}" "${ci[@]}") ;;
    windows) packages=("${play[@]}" "${windows[@]}") ;;
    *)
        echo "usage: deps.sh play|package|test|ci|windows" >&2
        exit 2
        ;;
esac

missing=()
for name in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$name")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
