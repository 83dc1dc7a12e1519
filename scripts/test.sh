#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. No display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLOWMERE_TESTS=ON
cmake --build build-tests -j"$(nproc)"
ctest --test-dir build-tests --output-on-failure -j"$(nproc)"
