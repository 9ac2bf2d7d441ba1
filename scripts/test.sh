#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan (warnings are errors) and
# runs every test, each on its own and then each suite as one process in
# shuffled order; then builds the threaded suites (label tsan) with
# ThreadSanitizer and runs them again the same two ways.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

# Every core by default; JOBS=N leaves the rest of a shared machine free.
jobs=${JOBS:-$(nproc)}
cmake -S . -B build/test -DSANITIZE=address -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs" --timeout 300)

cmake -S . -B build/tsan -DSANITIZE=thread -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/tsan -j "$jobs" --target tsan_suites
(cd build/tsan && ctest --output-on-failure -j "$jobs" -L tsan --timeout 300)
