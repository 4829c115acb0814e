#!/usr/bin/env bash
# package.sh: builds zenkolky the way a distribution does and makes its .deb with cpack.
# SPDX-License-Identifier: MIT
# Usage: package.sh [BUILD_DIR]   (default build-deb); the package lands in BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-deb}

bash scripts/deps.sh package

# Debian's own hardening, immediate binding included. CMake has no CPPFLAGS, so fortify
# goes in with the compiler flags, as Debian's helpers do it.
export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# No tests, no benchmarks, and no build type whose flags would override the ones above.
cmake -S . -B "$build_dir" -G Ninja -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build "$build_dir"

# Time stamps in the package come from the changelog's date, as in Debian's own builds,
# so the same sources make the same bytes.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$build_dir/packaging/changelog" -S Timestamp)
    export SOURCE_DATE_EPOCH
fi
(cd "$build_dir" && cpack -G DEB)
