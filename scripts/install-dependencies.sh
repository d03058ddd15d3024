#!/bin/bash
# Installs the Debian 12 packages the client and its tests need, and fetches the
# icon set. Does nothing when everything is already there, so it is cheap to
# call before each build. With --tests it also installs the fonts of the
# tests' font sets (tests/CMakeLists.txt), which the client itself does not need.
set -euo pipefail
tests=false
[[ ${1:-} == --tests ]] && tests=true

# libxkbcommon-dev: Qt's Gui package looks for XKB at every configure and
# reports it missing otherwise. lld: the build links with it when it is there.
# libx11-dev: the door tests' second X client is a plain Xlib program.
packages=(
    build-essential cmake ninja-build pkgconf git ccache lld
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-scxml-dev libqt6statemachine6
    libxkbcommon-dev libx11-dev
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
    libssl-dev libace-dev libprotobuf-dev protobuf-compiler
    libboost-dev libboost-date-time-dev libboost-regex-dev
    libhunspell-dev hunspell-en-us tzdata
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    python3 xvfb xauth fonts-dejavu-core clang-format poppler-utils
)

# The tests' font sets: other scripts' faces (CJK, Korean, Thai, Khmer, Noto's
# many scripts), a single fallback face and a desktop's PostScript faces, each
# seen by a test only through the fontconfig file of its set; fc-cache builds
# each set's cache once.
if $tests; then
    packages+=(fontconfig fonts-droid-fallback fonts-noto-cjk fonts-nanum fonts-noto-core fonts-thai-tlwg fonts-khmeros
        fonts-urw-base35)
fi

# The npm client fetches the icon set below; any npm will do (Node.js
# distributions bring their own), Debian's package only when none is there.
if ! command -v npm >/dev/null 2>&1; then
    packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    if [[ $(id -u) -ne 0 ]]; then
        sudo=sudo
    else
        sudo=
    fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The SVG icon set compiled into the client (Apache-2.0), pinned by version and
# kept in the user's cache so a second run does not download it again. CMake
# looks for the tarball there (BRINDLEX_ICON_SET_ARCHIVE names another place).
icon_set=material-design-icons-3.0.1.tgz
icon_cache="${XDG_CACHE_HOME:-$HOME/.cache}/brindlex-client"
if [[ ! -f "$icon_cache/$icon_set" ]]; then
    echo "Fetching $icon_set into $icon_cache"
    mkdir -p "$icon_cache"
    download="$(mktemp -d "$icon_cache/download.XXXXXX")"
    trap 'rm -rf "$download"' EXIT
    (cd "$download" && npm pack --silent material-design-icons@3.0.1 >/dev/null)
    mv "$download/$icon_set" "$icon_cache/$icon_set"
fi
