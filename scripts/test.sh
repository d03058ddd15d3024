#!/bin/bash
# Installs what is missing, builds the test configuration (with AddressSanitizer
# and UndefinedBehaviorSanitizer), compiles every source of every target in
# Release, and runs every test with CTest. A compiler warning in the project's
# own code fails either build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-dependencies.sh" --tests
# On a shared machine the user limits the parallel jobs with
# CMAKE_BUILD_PARALLEL_LEVEL; every stage keeps to it, Ninja run directly and
# CTest included. Without it, one job for each processor.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# Both trees are unity builds: each compiler run reads the headers (Qt,
# GoogleTest, the schema classes) once for several sources, which more than
# halves a clean build.
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DBRINDLEX_SANITIZE=ON \
    -DBRINDLEX_WARNINGS_AS_ERRORS=ON -DCMAKE_UNITY_BUILD=ON
cmake --build "$root/build/test" -j "$jobs"
# The optimiser warns where the Debug build cannot (uninitialised values seen
# through inlining), so every source of every target is compiled in Release
# too, in a tree of its own, and must stay free of warnings there as well.
# Linking is left to the test configuration.
cmake -S "$root" -B "$root/build/release-check" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DBRINDLEX_SANITIZE=OFF -DBRINDLEX_WARNINGS_AS_ERRORS=ON -DCMAKE_UNITY_BUILD=ON
mapfile -t objects < <(ninja -C "$root/build/release-check" -t targets all | sed -n 's/^\(.*\.o\): .*/\1/p')
ninja -C "$root/build/release-check" -j "$jobs" "${objects[@]}"
cd "$root/build/test"
ctest --output-on-failure --parallel "$jobs" "$@"
