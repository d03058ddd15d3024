#!/bin/bash
# Installs what is missing, builds the client in Release and starts it.
# `./scripts/run.sh --help` tells the forms apart.
set -euo pipefail
# A warm start should cost little beyond the client's own start-up, so the
# steps up to it start as few programs as they can: the checks and the text
# handling stay in the shell.
here=${BASH_SOURCE[0]%/*}
[[ $here != "${BASH_SOURCE[0]}" ]] || here=.
root="$(cd "$here/.." && pwd)"
build="$root/build/release"
client="$build/product/client/BrindlexClient"
standin="$build/tests/client/brindlex_standin_server"
user_settings="${XDG_CONFIG_HOME:-$HOME/.config}/Brindlex/BrindlexClient.conf"
# While a demo runs, where its server listens, its keys and what it printed to
# log on with, for a second client that joins it: one record for each demo,
# named by the process of its script, so that demos run side by side.
demo_records="$build/demo-servers"

help() {
    cat <<EOF
usage: $0 [--server HOST:PORT | --saved-server | --join | --help]

  (no option)          A local demo: starts a demo server on a free loopback
                       port, prints the accounts to log on with, and starts the
                       client with a settings folder of its own, which goes
                       with the demo when the client ends. Your own settings
                       stay untouched; every run is a fresh demo.
  --join               A second client for the demo that runs now (started
                       without an option in another terminal), to try two
                       accounts side by side: the demo's server, port and
                       keys, with a settings folder of its own, so your own
                       settings stay untouched. With several demos running
                       it joins the one started first. It ends with its own
                       window; the demo ends with its first client.
  --server HOST:PORT   The client for that server, with your own settings
                       ($user_settings);
                       the server is saved there.
  --saved-server       The client for the server your own settings name (the
                       one the last --server saved).
  --help               This text.

Each form first installs the missing packages (only when the package list or
the installed packages changed since the last check passed) and builds what
changed. The demo names its own keys, made on its first start and kept,
readable only by you, for the next ones in
  $build/demo-keys
For a real server, name the client's RSA private key and the server's RSA
public key (PEM files) in the environment:
  BRINDLEX_CLIENT_PRIVATE_KEY_FILE        the client's private key
  BRINDLEX_SERVER_PUBLIC_KEY_FILE         the server's public key
  BRINDLEX_CLIENT_PRIVATE_KEY_PASSPHRASE  its pass phrase, when it has one
or the first two in the settings Security/ClientPrivateKeyFile and
Security/ServerPublicKeyFile (the environment wins).
EOF
}

usage() {
    echo "usage: $0 [--server HOST:PORT | --saved-server | --join | --help]" >&2
    exit 2
}

mode=demo
server=
case ${1:-} in
'') (($# == 0)) || usage ;;
--help | -h)
    (($# == 1)) || usage
    help
    exit 0
    ;;
--server)
    (($# == 2)) || usage
    mode=server
    server=$2
    [[ $server =~ ^[^:[:space:]]+:[0-9]+$ ]] || usage
    port=${server##*:}
    if ((10#$port < 1024 || 10#$port > 65535)); then
        echo "The port must lie between 1024 and 65535." >&2
        exit 2
    fi
    ;;
--saved-server)
    (($# == 1)) || usage
    mode=saved
    ;;
--join)
    (($# == 1)) || usage
    mode="join"
    ;;
*) usage ;;
esac

# The value of one key of a Qt settings file (INI); empty when not there.
setting() {
    [[ -f $1 ]] || return 0
    awk -v section="[$2]" -v key="$3" '
        /^\[/ { inside = ($0 == section); next }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$1"
}

# Sets keys (key=value ...) of one section of a Qt settings file (INI) in one
# pass, keeping everything else of the file.
set_settings() {
    local file=$1 section=$2
    shift 2
    mkdir -p "$(dirname "$file")"
    [[ -f $file ]] || : >"$file"
    awk -v section="[$section]" '
        BEGIN {
            for (i = 1; i < ARGC - 1; i++) {
                split(ARGV[i], pair, "=")
                keys[i] = pair[1]
                values[i] = substr(ARGV[i], length(pair[1]) + 2)
                known[pair[1]] = 1
                delete ARGV[i]
            }
            count = ARGC - 2
        }
        function write() { for (i = 1; i <= count; i++) print keys[i] "=" values[i] }
        /^\[/ {
            inside = ($0 == section)
            print
            if (inside) { found = 1; write() }
            next
        }
        inside { key = $0; sub(/=.*/, "", key); if (key in known) next }
        { print }
        END { if (!found) { if (NR > 0) print ""; print section; write() } }
    ' "$@" "$file" >"$file.new"
    mv "$file.new" "$file"
}

if [[ $mode == saved && -z $(setting "$user_settings" NetworkSettings ServerName) ]]; then
    echo "Your settings ($user_settings) name no server yet; start once with --server HOST:PORT." >&2
    exit 2
fi

# The demo to join: of those whose script still runs and whose server still
# listens, the one started first. A record holds the script's process, when
# it started, the port and the two key files, then the lines it printed to log
# on with. The record of a demo whose script is gone without its clean-up (it
# was killed outright) is removed.
demo_record=
if [[ $mode == join ]]; then
    # Reads one record into these; false when it went meanwhile.
    read_record() {
        started=
        port=
        private=
        public=
        printed=()
        [[ -f $1 ]] || return 1
        while IFS= read -r line; do
            case $line in
            pid=*) ;;
            started=*) started=${line#started=} ;;
            port=*) port=${line#port=} ;;
            private=*) private=${line#private=} ;;
            public=*) public=${line#public=} ;;
            *) printed+=("$line") ;;
            esac
        done 2>/dev/null <"$1"
    }
    demo_started=
    for record in "$demo_records"/*; do
        [[ ${record##*/} =~ ^[1-9][0-9]*$ ]] || continue
        if ! kill -0 "${record##*/}" 2>/dev/null; then
            rm -f "$record"
            continue
        fi
        if ! read_record "$record" || [[ ! $started =~ ^[0-9]+$ || ! $port =~ ^[0-9]+$ ]]; then
            continue
        fi
        [[ -z $demo_record ]] || ((10#$started < 10#$demo_started)) || continue
        { : 3<>"/dev/tcp/127.0.0.1/$port"; } 2>/dev/null || continue
        demo_record=$record
        demo_started=$started
        demo_port=$port
        private_key=$private
        public_key=$public
        accounts=("${printed[@]}")
    done
    if [[ -z $demo_record ]]; then
        echo "No demo is running to join: start one with $0 (no option), then --join in another terminal." >&2
        exit 2
    fi
fi

# A demo's own record; a joining client's is the demo's it joins.
[[ $mode != demo ]] || demo_record="$demo_records/$$"

# Only the programs this form runs are built.
targets=(BrindlexClient)
programs=("$client")
if [[ $mode == demo ]]; then
    targets+=(brindlex_standin_server)
    programs+=("$standin")
fi
built() {
    local program
    for program in "${programs[@]}"; do
        [[ -x $program ]] || return 1
    done
}

# The first run builds everything from scratch and prints every build step;
# said once, before the long part starts.
if ! built; then
    echo "First run: installing what is missing and building the client in Release."
    echo "This takes ten minutes or more, depending on the machine, and prints each build step;"
    echo "later runs rebuild only what changed and start in a few seconds."
    echo
fi

# The package check takes seconds, so it runs again only when the package
# list (the installer) or the installed packages (dpkg's status file) changed
# since it last passed: the stamp is written after the installer, so whatever
# is newer than the stamp changed later.
[[ -d $build ]] || mkdir -p "$build"
dependencies_stamp="$build/dependencies.stamp"
if [[ ! -f $dependencies_stamp || $root/scripts/install-dependencies.sh -nt $dependencies_stamp ||
    /var/lib/dpkg/status -nt $dependencies_stamp ]]; then
    "$root/scripts/install-dependencies.sh"
    : >"$dependencies_stamp"
fi

# Configured once per set of options; after that Ninja re-runs CMake itself
# when a CMake file changed or a globbed folder gained or lost a file. The
# tests' folder holds the stand-in. A unity build, as the Release check of
# the tests compiles it.
options=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DBRINDLEX_SANITIZE=OFF -DCMAKE_UNITY_BUILD=ON)
options_stamp="$build/options.stamp"
configured=
[[ ! -f $options_stamp ]] || read -r configured <"$options_stamp" || true
if [[ ! -f $build/build.ninja || $configured != "${options[*]}" ]]; then
    cmake -S "$root" -B "$build" "${options[@]}"
    echo "${options[*]}" >"$options_stamp"
fi

# Even with nothing to do, Ninja reads its whole build file twice, with CMake's
# glob check in between: a second or more on a busy machine. So it runs only
# when something it reads may have changed since it last built the programs
# this form runs: a file of the tree (outside its build folder and Git's own),
# the icon set's cache, the build file or the installed packages (the
# system's headers and tools). Each program keeps a stamp of its own, so that
# forms that run different programs (a demo and a client that joins it) do not
# take each other's build for a change. The stamps are taken before Ninja
# starts, so that a change made while it runs counts as later; the oldest of
# this form's stamps is the one that counts.
oldest_stamp=
for target in "${targets[@]}"; do
    stamp="$build/built-$target.stamp"
    if [[ ! -f $stamp ]]; then
        oldest_stamp=
        break
    fi
    [[ -n $oldest_stamp && ! $stamp -ot $oldest_stamp ]] || oldest_stamp=$stamp
done
icon_cache="${XDG_CACHE_HOME:-$HOME/.cache}/brindlex-client"
if ! built || [[ -z $oldest_stamp || $build/build.ninja -nt $oldest_stamp ||
    /var/lib/dpkg/status -nt $oldest_stamp ]] ||
    [[ -n $(find "$root" "$icon_cache" \( -path "$root/build" -o -path "$root/.git" \) -prune -o \
        -newer "$oldest_stamp" -print -quit 2>/dev/null) ]]; then
    for target in "${targets[@]}"; do
        : >"$build/built-$target.stamp.new"
    done
    cmake --build "$build" --target "${targets[@]}"
    for target in "${targets[@]}"; do
        mv "$build/built-$target.stamp.new" "$build/built-$target.stamp"
    done
fi

# Everything this run makes lives in one folder, removed on any exit.
work="$(mktemp -d "${TMPDIR:-/tmp}/brindlex-run.XXXXXX")"
standin_pid=
client_pid=
watcher_pid=
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
    for pid in $client_pid $standin_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    # The server's output ends with it, and with that its watcher.
    [[ -z $watcher_pid ]] || wait "$watcher_pid" 2>/dev/null || true
    # A demo's record goes with it; the other demos' stay.
    if [[ $mode == demo ]]; then
        rm -f "$demo_record"
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Qt wants a runtime folder of the user's own and says so at start-up when the
# environment names none (a login through su, a container).
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

# A client of the demo, first or joining, gets a settings folder of its own
# naming the demo's server and keys; the user's own settings stay untouched.
demo_settings() {
    export XDG_CONFIG_HOME="$work/config"
    mkdir -p "$XDG_CONFIG_HOME/Brindlex"
    printf '%s\n' "[NetworkSettings]" "ServerName=127.0.0.1" "ServerPort=$demo_port" "" \
        "[Security]" "ClientPrivateKeyFile=$private_key" "ServerPublicKeyFile=$public_key" \
        >"$XDG_CONFIG_HOME/Brindlex/BrindlexClient.conf"
    export BRINDLEX_CLIENT_PRIVATE_KEY_FILE="$private_key"
    export BRINDLEX_SERVER_PUBLIC_KEY_FILE="$public_key"
    unset BRINDLEX_CLIENT_PRIVATE_KEY_PASSPHRASE
    # The client of a demo learns from the record whether the demo still
    # runs when its server does not answer: without it, there is no use in
    # trying again.
    export BRINDLEX_DEMO_RECORD="$demo_record"
}

case $mode in
server)
    set_settings "$user_settings" NetworkSettings "ServerName=${server%:*}" "ServerPort=$((10#$port))"
    ;;
demo)
    # Generating two RSA key pairs is the slow part of the demo server's start,
    # so its keys are made once and kept in a folder only the user may enter.
    # The server keeps the private key files to their owner as well, and makes
    # a new set when the kept one is incomplete or open to others.
    demo_keys="$build/demo-keys"
    # When it started, in microseconds, for --join to tell the first demo.
    demo_started=${EPOCHREALTIME/[.,]/}
    [[ -d $demo_keys ]] || mkdir -m 700 "$demo_keys"

    # The server prints where it listens, the accounts and the key files, and
    # last that Ctrl-C ends it, once it serves: reading its output up to that
    # line waits exactly as long as the start takes. Its errors go to a file.
    exec {standin_out}< <(exec "$standin" --keys "$demo_keys" 2>"$work/standin.log")
    standin_pid=$!

    printed=()
    accounts=()
    demo_port=
    private_key=
    public_key=
    serving=
    while IFS= read -r -t 60 -u "$standin_out" line; do
        printed+=("$line")
        case $line in
        'Stand-in server listening on 127.0.0.1 port '*) demo_port=${line##* } ;;
        Account* | 'Reset codes'* | 'User options codes'*) accounts+=("  $line") ;;
        *'export BRINDLEX_CLIENT_PRIVATE_KEY_FILE='*) private_key=${line#*=} ;;
        *'export BRINDLEX_SERVER_PUBLIC_KEY_FILE='*) public_key=${line#*=} ;;
        *Ctrl-C*)
            serving=1
            break
            ;;
        esac
    done
    if [[ -z $serving || ! $demo_port =~ ^[0-9]+$ || -z $private_key || -z $public_key ]]; then
        echo "The demo server did not start:" >&2
        printf '%s\n' "${printed[@]}" >&2
        cat "$work/standin.log" >&2
        exit 1
    fi
    # Written whole under another name and then moved, readable only by the
    # user, so that a joining client never reads half of it.
    (umask 077 && mkdir -p "$demo_records" &&
        printf '%s\n' "pid=$$" "started=$demo_started" "port=$demo_port" "private=$private_key" \
            "public=$public_key" "${accounts[@]}" >"$demo_record.new") && mv "$demo_record.new" "$demo_record"

    # Should the server say more, that is read away, so that it never waits on
    # a full pipe; the script's own end is closed, the client never sees it.
    # Its output ends with it, and so does the record: a server that ended
    # early is not there to join, and its clients are told it has gone.
    { cat <&"$standin_out" >/dev/null; rm -f "$demo_record"; } &
    watcher_pid=$!
    exec {standin_out}<&-

    demo_settings
    printf '%s\n' "" "Demo server on 127.0.0.1 port $demo_port. Log on with:" "${accounts[@]}" ""
    ;;
join)
    demo_settings
    printf '%s\n' "" "Joining the demo server on 127.0.0.1 port $demo_port. Log on with another account:" \
        "${accounts[@]}" ""
    ;;
esac

# In the background, so that a signal to this script is handled at once.
"$client" &
client_pid=$!
status=0
wait "$client_pid" || status=$?
client_pid=
exit "$status"
