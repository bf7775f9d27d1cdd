#!/usr/bin/env bash
# Sets the machine up, builds the whole tree and runs every test through CTest.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$top/build}"
"$top/scripts/setup.sh"
# CI treats warnings as errors and builds without debug information.
options=(-DCARVELLE_WERROR=OFF)
[ -n "${CI:-}" ] && options=(-DCARVELLE_WERROR=ON -DCMAKE_BUILD_TYPE=CI)
cmake -S "$top" -B "$build" -G Ninja "${options[@]}"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
