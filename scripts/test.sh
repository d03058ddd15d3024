#!/bin/bash
# Installs what is missing, builds the test configuration (with AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs every test with CTest. A compiler
# warning in the project's own code fails the build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-dependencies.sh"
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DBRINDLEX_SANITIZE=ON \
    -DBRINDLEX_WARNINGS_AS_ERRORS=ON
cmake --build "$root/build/test"
# The optimiser warns where the Debug build cannot (uninitialised values seen
# through inlining), so the two programs scripts/run.sh builds in Release are
# built that way too, in a tree of their own, and must stay free of warnings.
cmake -S "$root" -B "$root/build/release-check" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DBRINDLEX_SANITIZE=OFF -DBRINDLEX_WARNINGS_AS_ERRORS=ON
cmake --build "$root/build/release-check" --target BrindlexClient brindlex_standin_server
cd "$root/build/test"
ctest --output-on-failure --parallel "$(nproc)" "$@"
