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

# Every file reader under the fuzzer, with address and undefined-behaviour checks: a short
# run of each target (scripts/fuzz.sh runs them for long).
"$root/scripts/fuzz.sh" 20
