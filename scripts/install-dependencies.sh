#!/bin/bash
# Installs the Debian 12 packages the client and its tests need. Does nothing
# when every package is already there, so it is cheap to call before each build.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkgconf git ccache
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-scxml-dev libqt6statemachine6
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
    libssl-dev libace-dev libprotobuf-dev protobuf-compiler
    libboost-dev libboost-date-time-dev libboost-regex-dev
    libhunspell-dev hunspell-en-us tzdata
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    python3 xvfb xauth fonts-dejavu-core poppler-utils
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
    sudo=sudo
else
    sudo=
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
