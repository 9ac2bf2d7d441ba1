#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan and runs every test; then
# builds the suites labelled tsan with ThreadSanitizer and runs them again.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

jobs=$(nproc)
cmake -S . -B build/test -DSANITIZE=address -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs" --timeout 300)

cmake -S . -B build/tsan -DSANITIZE=thread -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/tsan -j "$jobs" --target tsan_suites
if (cd build/tsan && ctest -N -L tsan | grep -q "Total Tests: [1-9]"); then
	(cd build/tsan && ctest --output-on-failure -j "$jobs" -L tsan --timeout 300)
fi
