#!/usr/bin/env bash
# deps.sh: installs the Debian packages the game needs to build, run and test, when any is missing.
# SPDX-License-Identifier: MIT
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libjpeg62-turbo-dev
    fonts-liberation2 fontconfig
    libbenchmark-dev libxcb1-dev
    xvfb xdotool x11-utils x11-xserver-utils
    desktop-file-utils appstream binutils-mingw-w64-x86-64 dpkg-dev
    clang-14 libclang-rt-14-dev llvm-14
)

# Accessibility tests: Qt's platform switch for accessibility events offscreen, and a
# private accessibility bus with a Python client for the game played through it.
packages+=(
    qt6-base-private-dev
    at-spi2-core dbus python3-pyatspi python3-gi gir1.2-atspi-2.0
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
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
