#!/usr/bin/env bash
# run.sh: builds the JPEG fuzzer and runs it for a bounded time; fails on any crash, hang or broken contract.
# Usage: fuzz/run.sh [seconds] [more libFuzzer options]; findings land in build-fuzz/artifacts/.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
bash fuzz/build.sh

# The committed seeds stay untouched; what the fuzzer finds goes to a corpus of its own,
# which starts with the game's own picture too.
work_corpus="$build_dir/corpus"
mkdir -p "$work_corpus" "$build_dir/artifacts"
cp assets/winner.jpg "$work_corpus/winner.jpg"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
# Readable stacks in a crash report; llvm-14 does not put the symbolizer on PATH.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
    export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# -timeout: a slow input is a hang; -rss_limit_mb: libjpeg may legitimately take a few
# hundred MB for the largest picture the decoder accepts.
"$build_dir/fuzz_jpeg" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2560 -print_final_stats=1 \
    -dict=fuzz/jpeg.dict -artifact_prefix="$build_dir/artifacts/" "$@" "$work_corpus" fuzz/corpus
