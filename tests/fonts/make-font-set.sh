#!/bin/bash
# Lays out a font set for the tests: the faces of the named Debian packages
# (and of the font packages a metapackage among them depends on), linked into
# <folder>/faces, and <folder>/fonts.conf, a fontconfig file that sees those
# faces and nothing else, whatever else the machine has installed. Fontconfig's
# own rules are kept; the folders they add (the system's and the user's) are
# dropped. Prints the packages that are missing and fails when any is. Does
# nothing when the set's packages and their versions are as last time.
#   make-font-set.sh <folder> <package>...
set -euo pipefail
folder=$1
shift
# Debian installs a face for fontconfig below this folder. A package may ship
# another copy elsewhere for a program of its own (fonts-droid-fallback's
# DroidSansFallback.ttf, with Korean the face fontconfig sees lacks), which no
# desktop sees: two faces of one family, of which Qt would take one for some
# letters and the other for the rest.
system_fonts=/usr/share/fonts

# One query for every package: asking dpkg once a package is slow on a busy
# machine.
declare -A status depends version
while IFS=$'\t' read -r package state version_ depends_; do
    status[$package]=$state
    version[$package]=$version_
    depends[$package]=$depends_
done < <(dpkg-query -W -f='${Package}\t${Status}\t${Version}\t${Depends}\n' 'fonts-*')
installed() { [[ ${status[$1]:-} == "install ok installed" ]]; }

missing=()
packages=()
add() {
    local package=$1 alternatives alternative choice
    [[ " ${packages[*]} ${missing[*]} " == *" $package "* ]] && return
    if ! installed "$package"; then
        missing+=("$package")
        return
    fi
    packages+=("$package")
    # A metapackage: follow its font dependencies, taking the installed one of
    # each set of alternatives.
    while read -r alternatives; do
        [[ -n $alternatives ]] || continue
        choice=
        for alternative in ${alternatives//|/ }; do
            alternative=${alternative%%[(:]*}
            [[ $alternative == fonts-* ]] || continue
            [[ -n $choice ]] || choice=$alternative
            if installed "$alternative"; then choice=$alternative; break; fi
        done
        [[ -z $choice ]] || add "$choice"
    done < <(sed 's/([^)]*)//g; s/ //g' <<<"${depends[$package]}" | tr ',' '\n')
}

for package in "$@"; do add "$package"; done
if ((${#missing[@]})); then
    echo "missing: ${missing[*]}"
    exit 1
fi

# The layout of the set is part of the stamp: a set laid out otherwise before
# is laid out again.
stamp="faces-below-$system_fonts "
for package in "${packages[@]}"; do stamp+="$package=${version[$package]} "; done
if [[ -f $folder/fonts.conf && $(cat "$folder/stamp" 2>/dev/null) == "$stamp" ]]; then
    exit 0
fi

rm -rf "$folder"
mkdir -p "$folder/faces" "$folder/cache"
for package in "${packages[@]}"; do
    list=/var/lib/dpkg/info/$package.list
    [[ -f $list ]] || list=$(dpkg-query --control-path "$package" list)
    { grep -E "^$system_fonts/.*\.(ttf|otf|ttc)\$" "$list" || true; } | xargs -r -d '\n' ln -sf -t "$folder/faces"
done

cat >"$folder/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <reset-dirs/>
  <dir>$folder/faces</dir>
  <cachedir>$folder/cache</cachedir>
</fontconfig>
CONF
# Scanning the large faces once here spares every test process from doing it.
FONTCONFIG_FILE=$folder/fonts.conf fc-cache "$folder/faces" >/dev/null
echo "$stamp" >"$folder/stamp"
