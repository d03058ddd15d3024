#!/bin/bash
# Installs what is missing, builds the client in Release and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-dependencies.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$root/build/release" --target BrindlexClient
exec "$root/build/release/product/client/BrindlexClient" "$@"
