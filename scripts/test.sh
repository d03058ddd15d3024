#!/bin/bash
# Installs what is missing, builds the test configuration (with AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs every test with CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-dependencies.sh"
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DBRINDLEX_SANITIZE=ON
cmake --build "$root/build/test"
cd "$root/build/test"
ctest --output-on-failure --parallel "$(nproc)" "$@"
