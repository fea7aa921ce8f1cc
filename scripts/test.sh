#!/usr/bin/env bash
# Builds Zubrix and runs every test: the fuzz targets briefly under AddressSanitizer, then
# the unit, scenario and end-to-end tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZBX_TESTS=ON -DZBX_FUZZ=ON -DZBX_FUZZ_SECONDS=12 -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz --target fuzzers -j "$jobs"
(cd build-fuzz && ctest -L fuzz --output-on-failure -j "$jobs")

cmake -S . -B build -G Ninja -DZBX_TESTS=ON
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs" --timeout 900)
