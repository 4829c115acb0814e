#!/usr/bin/env bash
# run.sh: builds the fuzz targets and runs each for a bounded time; fails on any crash, hang or broken contract.
# Usage: fuzz/run.sh [seconds] [more libFuzzer options]; findings land in build-fuzz/artifacts/.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}

# One entry per target: "executable seed-folder". The program takes no untrusted input
# today (its one picture is compiled in), so there is nothing to fuzz yet.
targets=()
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz: no targets"
    exit 0
fi

bash fuzz/build.sh
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
# Readable stacks in a crash report; llvm-14 does not put the symbolizer on PATH.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
    export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for entry in "${targets[@]}"; do
    read -r target seeds <<<"$entry"
    # The committed seeds stay untouched; what the fuzzer finds goes to a corpus of its own.
    work_corpus="$build_dir/corpus/$target"
    mkdir -p "$work_corpus" "$build_dir/artifacts"
    "$build_dir/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2560 -print_final_stats=1 \
        -artifact_prefix="$build_dir/artifacts/$target-" "$@" "$work_corpus" "$seeds"
done
