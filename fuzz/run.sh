#!/usr/bin/env bash
# run.sh: builds the fuzz targets and runs each for its share of a bounded time; fails on any crash, hang or broken contract.
# Usage: fuzz/run.sh [seconds] [more libFuzzer options]; findings land in build-fuzz/artifacts/.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}

# The targets, each with its committed seeds, dictionary and memory cap: the program's
# untrusted inputs, the brain protocol of the console opponent and the game records a
# player opens (the game's one picture is compiled in).
targets=(brain record)
declare -A seeds=([brain]=fuzz/corpus-brain [record]=fuzz/corpus-record)
declare -A dictionaries=([brain]=fuzz/brain.dict [record]=fuzz/record.dict)
declare -A memory=([brain]=512 [record]=512)
share=$((seconds / ${#targets[@]}))
[ "$share" -ge 1 ] || share=1

bash fuzz/build.sh
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
# Readable stacks in a crash report; llvm-14 does not put the symbolizer on PATH.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
    export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build_dir/artifacts"
for target in "${targets[@]}"; do
    # The committed seeds stay untouched; what the fuzzer finds goes to a corpus of its own.
    work_corpus="$build_dir/corpus/$target"
    mkdir -p "$work_corpus"
    echo "fuzz_$target: $share s"
    # -timeout: a slow input is a hang.
    "$build_dir/fuzz_$target" -max_total_time="$share" -timeout=5 -rss_limit_mb="${memory[$target]}" -print_final_stats=1 \
        -dict="${dictionaries[$target]}" -artifact_prefix="$build_dir/artifacts/$target-" "$@" "$work_corpus" "${seeds[$target]}"
done
