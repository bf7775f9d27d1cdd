#!/usr/bin/env bash
# Builds the tree in Debug with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs every test
# there; then builds the fuzz entry points with clang as libFuzzer programs in build-fuzz/ and runs each for a short
# while from its corpus. Not part of scripts/test.sh. JOBS, FUZZ_SECONDS and SKIP_FUZZ=1 change what it does.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
"$top/scripts/setup.sh"

# clang 15 is the first of Debian 12 whose compiler has what libstdc++ 12's std::source_location needs; 16 comes
# with its libFuzzer runtime as a package of its own.
clang_packages=(clang-16 libclang-rt-16-dev)
missing=()
for pkg in "${clang_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if [ "${SKIP_FUZZ:-0}" != 1 ] && [ ${#missing[@]} -ne 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$top/scripts/sanitize-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$top/scripts/ubsan-suppressions.txt:print_stacktrace=1:halt_on_error=1"

build="$top/build-asan"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCARVELLE_SANITIZE=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

[ "${SKIP_FUZZ:-0}" = 1 ] && exit 0
fuzz="$top/build-fuzz"
CXX=clang++-16 cmake -S "$top" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARVELLE_SANITIZE=ON \
    -DCARVELLE_FUZZERS=ON
cmake --build "$fuzz" -j "$jobs" --target fuzz_json_round_trip fuzz_stomp_decoder fuzz_plumetta_fabric
seconds="${FUZZ_SECONDS:-60}"
for target in fuzz_json_round_trip:packages/pkg_core fuzz_stomp_decoder:packages/pkg_melvane_api \
    fuzz_plumetta_fabric:packages/pkg_plumetta; do
    name="${target%%:*}"
    package="${target#*:}"
    # New finds go to a scratch folder; the corpus under the package keeps only what was put there by hand.
    scratch="$fuzz/corpus-$name"
    mkdir -p "$scratch"
    "$fuzz/$package/$name" -max_total_time="$seconds" -max_len=65536 "$scratch" "$top/$package/fuzz/corpus"
done
