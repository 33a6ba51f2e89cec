#!/usr/bin/env bash
# Builds the program and starts it on the shipped demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZ_BUILD_TESTS=OFF
cmake --build build
exec build/bin/qz_tarvo32
