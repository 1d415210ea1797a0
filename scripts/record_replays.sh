#!/usr/bin/env bash
# Builds the unit tests and re-records every trace under tests/replays/ from its .replay
# script. Run it after a change that is meant to alter what the game does or draws, then
# review the trace diff before committing it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-tests"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPILVO_TESTS=ON >/dev/null
cmake --build "$build" --target pilvo_tests
SDL_AUDIODRIVER=dummy PILVO_RECORD_REPLAYS=1 "$build/tests/pilvo_tests" --gtest_filter='Replays*' \
  --gtest_brief=1
git -C "$root" diff --stat -- tests/replays || true
