#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole test suite: once as built for users, once
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
# Warnings fail the build here, not in the builds of those who only run the player.
scripts/setup.sh test -DTORVEL_WERROR=ON
scripts/check_format.sh
jobs=$(nproc)

ctest --test-dir build --output-on-failure --timeout 600 -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORVEL_SANITIZE=ON -DTORVEL_WERROR=ON \
  >/dev/null
cmake --build build-asan
# Full stacks, so that the suppressions can tell the libraries' own allocations from ours; the
# tests that start a GL renderer, where taking them can hang, opt out (tests/media/CMakeLists.txt).
ASAN_OPTIONS=fast_unwind_on_malloc=0 \
  LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --timeout 900 -j "$jobs"

# The fuzz targets built with libFuzzer, each run once over its seeds.
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DTORVEL_WERROR=ON >/dev/null
cmake --build build-fuzz
ctest --test-dir build-fuzz --output-on-failure --timeout 600 -j "$jobs"

# In CI the Debian package as well: built, installed, played and removed in bare roots. Elsewhere
# it is a command of its own (README.md), for the quarter of an hour and the roots it takes.
if [ "${CI:-}" = true ]; then
  scripts/package.sh
fi
