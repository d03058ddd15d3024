#!/bin/bash
# Installs what is missing, builds the client in Release and starts it.
#
#   ./scripts/run.sh                    a local demo: starts the stand-in server
#                                       on a free loopback port, points a
#                                       settings folder of the script's own at
#                                       it, prints the demo accounts, and stops
#                                       the stand-in when the client ends
#   ./scripts/run.sh --server HOST:PORT the client for that server, with the
#                                       user's own settings (the server is
#                                       stored there)
#
# When the user's own settings already name a server, the client starts for
# it, as with --server.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
client="$build/product/client/BrindlexClient"
standin="$build/tests/client/brindlex_standin_server"
user_settings="${XDG_CONFIG_HOME:-$HOME/.config}/Brindlex/BrindlexClient.conf"

usage() {
    echo "usage: $0 [--server HOST:PORT]" >&2
    exit 2
}

server=
case $# in
0) ;;
2)
    [[ $1 == --server ]] || usage
    server=$2
    [[ $server =~ ^[^:[:space:]]+:[0-9]+$ ]] || usage
    ;;
*) usage ;;
esac

# Reads or writes one key of a Qt settings file (INI).
setting() {
    python3 - "$@" <<'EOF'
import configparser, os, sys
path, section, key = sys.argv[1:4]
config = configparser.RawConfigParser(strict=False)
config.optionxform = str
config.read(path)
if len(sys.argv) == 4:
    print(config.get(section, key, fallback=''))
    sys.exit(0)
if not config.has_section(section):
    config.add_section(section)
config.set(section, key, sys.argv[4])
os.makedirs(os.path.dirname(path), exist_ok=True)
with open(path, 'w') as file:
    config.write(file, space_around_delimiters=False)
EOF
}

# The first run builds everything from scratch and prints every build step;
# said once, before the long part starts.
if [[ ! -x $client || ! -x $standin ]]; then
    echo "First run: installing what is missing and building the client in Release."
    echo "This takes ten minutes or more, depending on the machine, and prints each build step;"
    echo "later runs rebuild only what changed and start in a few seconds."
    echo
fi
"$root/scripts/install-dependencies.sh"
# The tests' folder holds the stand-in; only the two programs are built.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DBRINDLEX_SANITIZE=OFF
cmake --build "$build" --target BrindlexClient brindlex_standin_server

if [[ -n $server ]]; then
    port=${server##*:}
    if ((port < 1024 || port > 65535)); then
        echo "The port must lie between 1024 and 65535." >&2
        exit 2
    fi
    setting "$user_settings" NetworkSettings ServerName "${server%:*}"
    setting "$user_settings" NetworkSettings ServerPort "$port"
fi
if [[ -n $server || -n $(setting "$user_settings" NetworkSettings ServerName) ]]; then
    exec "$client"
fi

# The demo: everything it makes lives in one folder, removed on any exit.
demo="$(mktemp -d "${TMPDIR:-/tmp}/brindlex-demo.XXXXXX")"
standin_pid=
client_pid=
cleanup() {
    for pid in $client_pid $standin_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$demo"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Qt wants a runtime folder of the user's own and says so at start-up when the
# environment names none (a login through su, a container).
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    export XDG_RUNTIME_DIR="$demo/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

"$standin" --keys "$demo/keys" >"$demo/standin.log" 2>&1 &
standin_pid=$!
for _ in $(seq 600); do
    grep -q 'Ctrl-C' "$demo/standin.log" && break
    kill -0 "$standin_pid" 2>/dev/null || break
    sleep 0.1
done
demo_port=$(sed -n 's/^Stand-in server listening on 127\.0\.0\.1 port \([0-9]*\)$/\1/p' "$demo/standin.log")
private_key=$(sed -n 's/^ *export BRINDLEX_CLIENT_PRIVATE_KEY_FILE=//p' "$demo/standin.log")
public_key=$(sed -n 's/^ *export BRINDLEX_SERVER_PUBLIC_KEY_FILE=//p' "$demo/standin.log")
if [[ -z $demo_port || -z $private_key || -z $public_key ]]; then
    echo "The demo server did not start:" >&2
    cat "$demo/standin.log" >&2
    exit 1
fi

# A settings folder of the demo's own: the user's settings stay untouched.
export XDG_CONFIG_HOME="$demo/config"
demo_settings="$XDG_CONFIG_HOME/Brindlex/BrindlexClient.conf"
setting "$demo_settings" NetworkSettings ServerName 127.0.0.1
setting "$demo_settings" NetworkSettings ServerPort "$demo_port"
setting "$demo_settings" Security ClientPrivateKeyFile "$private_key"
setting "$demo_settings" Security ServerPublicKeyFile "$public_key"
export BRINDLEX_CLIENT_PRIVATE_KEY_FILE="$private_key"
export BRINDLEX_SERVER_PUBLIC_KEY_FILE="$public_key"
unset BRINDLEX_CLIENT_PRIVATE_KEY_PASSPHRASE

echo
echo "Demo server on 127.0.0.1 port $demo_port. Log on with:"
grep -E '^(Account|Reset codes)' "$demo/standin.log" | sed 's/^/  /'
echo

# In the background, so that a signal to this script is handled at once.
"$client" &
client_pid=$!
status=0
wait "$client_pid" || status=$?
client_pid=
exit "$status"
