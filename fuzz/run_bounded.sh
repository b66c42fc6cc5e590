#!/usr/bin/env bash
# Runs the engine's fuzz target (libFuzzer, clang) for a bounded time, default 60 seconds; a crash,
# a sanitizer report or one input running past its time-out fails the run and leaves the input in
# build/fuzz/. The sample sheets, when built, seed the corpus, which build/fuzz keeps between runs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

# Our own code is instrumented too, so the fuzzer sees coverage inside the engine's stages.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRIX_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  >/dev/null
cmake --build build/fuzz --target omr_engine_fuzzer -- -j"$jobs"

corpus=build/fuzz/corpus
seeds=build/fuzz/seeds
mkdir -p "$corpus" "$seeds"
if compgen -G "build/default/bin/samples/*.jpg" >/dev/null; then
  ls build/default/bin/samples/*.jpg | head -n 3 | xargs -I{} cp {} "$seeds/"
fi

build/fuzz/bin/omr_engine_fuzzer -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
  -artifact_prefix=build/fuzz/ -print_final_stats=1 "$corpus" "$seeds"
