#!/usr/bin/env bash
# Runs every fuzz target of the file readers for a while under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), two at a time.
#   scripts/fuzz.sh [seconds per target, default 1800] [target[=seconds] ...]
# Targets: level_reader level_play best_score rune_save (all when none is named).
# FUZZ_JOBS sets how many run at once (default 2). Each target grows its corpus in
# build-fuzz/work/<target> (seeded from tests/fuzz/corpus/<target>); an input that breaks
# the game is kept in build-fuzz/findings/<target>/ and should be mended and then committed to
# tests/fuzz/corpus/<target>/ as a regression input. Logs go to build-fuzz/logs/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-1800}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(level_reader level_play best_score rune_save)
jobs="${FUZZ_JOBS:-2}"
fuzz="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPILVO_TESTS=OFF -DPILVO_FUZZ=ON >/dev/null
names=("${targets[@]%%=*}")
cmake --build "$fuzz" -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))" --target "${names[@]/%/_fuzz}"

# The readers write real files: a memory file system keeps each input from waiting on the disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export SDL_AUDIODRIVER=dummy
# Pictures and sounds live as long as the program: no leak check at its end. Every input
# opens streams with fresh buffers; a small quarantine reuses their pages instead of faulting
# in new ones, which doubles the speed and still catches a use soon after a free.
export ASAN_OPTIONS="detect_leaks=0:quarantine_size_mb=1:${ASAN_OPTIONS:-}"
mkdir -p "$fuzz/logs"

run() {
  local name="${1%%=*}" seconds="$seconds"
  [ "$name" = "$1" ] || seconds="${1#*=}"
  local work="$fuzz/work/$name" found="$fuzz/findings/$name"
  mkdir -p "$work" "$found"
  cp -n "$root/tests/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
  local status=0
  "$fuzz/${name}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$found/" "$work" >"$fuzz/logs/$name.log" 2>&1 || status=$?
  local runs rate
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$fuzz/logs/$name.log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$fuzz/logs/$name.log")
  echo "$name: ${runs:-?} executions, ${rate:-?} exec/s, $(ls "$found" | wc -l) finding(s), exit $status"
}

for target in "${targets[@]}"; do
  run "$target" &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
wait
# Fails while any finding is left.
[ "$(find "$fuzz/findings" -type f | wc -l)" -eq 0 ]
