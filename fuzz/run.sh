#!/usr/bin/env bash
# run.sh: builds the fuzzers and runs each for its share of a bounded time; fails on any crash, hang or broken contract.
# Usage: fuzz/run.sh [seconds] [more libFuzzer options]; findings land in build-fuzz/artifacts/.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
bash fuzz/build.sh

# The targets, each with its committed seeds and dictionary. The committed seeds stay
# untouched; what the fuzzer finds goes to a corpus of each target's own.
targets=(jpeg brain)
declare -A seeds=([jpeg]=fuzz/corpus [brain]=fuzz/corpus-brain)
declare -A dictionaries=([jpeg]=fuzz/jpeg.dict [brain]=fuzz/brain.dict)
# -rss_limit_mb: libjpeg may legitimately take a few hundred MB for the largest picture
# the decoder accepts; a protocol session needs far less.
declare -A memory=([jpeg]=2560 [brain]=512)
share=$((seconds / ${#targets[@]}))
[ "$share" -ge 1 ] || share=1

mkdir -p "$build_dir/artifacts"
# The JPEG fuzzer starts from the game's own picture too.
mkdir -p "$build_dir/corpus-jpeg"
cp assets/winner.jpg "$build_dir/corpus-jpeg/winner.jpg"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
# Readable stacks in a crash report; llvm-14 does not put the symbolizer on PATH.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
    export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

for target in "${targets[@]}"; do
    work_corpus="$build_dir/corpus-$target"
    mkdir -p "$work_corpus"
    echo "fuzz_$target: $share s"
    # -timeout: a slow input is a hang.
    "$build_dir/fuzz_$target" -max_total_time="$share" -timeout=5 -rss_limit_mb="${memory[$target]}" -print_final_stats=1 \
        -dict="${dictionaries[$target]}" -artifact_prefix="$build_dir/artifacts/$target-" "$@" "$work_corpus" "${seeds[$target]}"
done
