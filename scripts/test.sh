#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite, headless.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" --tests
build="$root/build-tests"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPILVO_TESTS=ON
cmake --build "$build"
# No display and no sound card here: the real-window tests start their own X server.
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
# One round of the level benchmark, to see it still runs (figures: bench/level_bench.cpp).
"$build/bench/bench_level" 1

# The level reader under the fuzzer, with address and undefined-behaviour checks.
fuzz="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPILVO_TESTS=OFF -DPILVO_FUZZ=ON
cmake --build "$fuzz" --target level_reader_fuzz
work="$(mktemp -d)"
cp "$root"/tests/fuzz/corpus/* "$work"/
# Pictures and sounds live as long as the program: no leak check at its end.
ASAN_OPTIONS=detect_leaks=0 "$fuzz/level_reader_fuzz" -max_total_time=30 -rss_limit_mb=2048 \
  -max_len=8192 "$work"
rm -rf "$work"
