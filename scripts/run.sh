#!/usr/bin/env bash
# Builds the desktop client without sanitizers in build/run and starts it.
# Arguments go to the client (see README); settings persist in build/run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

cmake -S . -B build/run -DSANITIZE=none -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTS=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/run -j "$(nproc)" --target client
exec ./build/run/desktop/client --settings build/run/settings.txt "$@"
