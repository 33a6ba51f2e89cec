#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them headless; also compiles everything (tests and benchmarks too)
# with clang, and optimised with g++.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQZ_SANITIZE=ON -DQZ_BUILD_TESTS=ON
cmake --build build-test
# Everything must also compile with clang: a second tree is built, not run
# (no sanitizer, no optimisation, no debug information, to keep it quick).
cmake -S . -B build-clang -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DQZ_BUILD_TESTS=ON -DQZ_BUILD_BENCH=ON
cmake --build build-clang
# Some g++ warnings (format truncation, array bounds) show only once the
# optimiser has run, so one optimised tree is compiled too, not run.
cmake -S . -B build-release -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release \
      -DQZ_BUILD_TESTS=ON -DQZ_BUILD_BENCH=ON
cmake --build build-release
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside the system's Qt and font libraries are not ours to fix.
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
