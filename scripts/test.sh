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
# The benchmarks, a few seconds each: they must run, the figures mean nothing this short.
"$build/bench/bench_frame" --frames 60 --warmup 30 --runs 1
"$build/bench/bench_startup" --runs 1
"$build/bench/bench_logic" --frames 500 --runs 1
"$build/bench/bench_level" 1

# Level 1's fairness rules: the checker needs only Python's standard library.
if command -v python3 >/dev/null; then
  python3 "$root/tools/check_level.py"
  python3 "$root/tools/check_level_test.py"
else
  echo "python3 missing: level check skipped"
fi

# Every file reader under the fuzzer, with address and undefined-behaviour checks: a short
# run of each target (scripts/fuzz.sh runs them for long).
"$root/scripts/fuzz.sh" 20
