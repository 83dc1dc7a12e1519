#!/usr/bin/env bash
# Installs what is missing, builds Tallowmere and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLOWMERE_TESTS=OFF
cmake --build build -j"$(nproc)" --target tallowmere
exec ./build/tallowmere
