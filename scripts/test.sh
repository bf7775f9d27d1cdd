#!/usr/bin/env bash
# Sets the machine up, builds the whole tree and runs every test through CTest.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$top/build}"
"$top/scripts/setup.sh"
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S "$top" -B "$build" -G Ninja -DCARVELLE_WERROR=$werror
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
