#!/usr/bin/env bash
# Sets up and builds the tree, starts the loopback test server with the demo fixtures and runs the client against
# it; the server stops when the client exits. PORT in the environment picks another port (default 8182).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port="${PORT:-8182}"

"$root/scripts/setup.sh"
# Configured once: the build re-runs CMake itself when a list changes, and a configure of its own on every run would
# stamp a new build time into the client and relink everything that links it.
if [ ! -f "$root/build/build.ninja" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja
fi
cmake --build "$root/build"

"$root/build/testserver/testserver" --port "$port" --fixtures "$root/testserver/fixtures" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT

# Wait until the server answers, so that the client's first request finds it.
for _ in $(seq 1 50); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        break
    fi
    kill -0 "$server" 2>/dev/null || { echo "run.sh: the test server did not start" >&2; exit 1; }
    sleep 0.1
done

"$root/build/host/Corvain" --rest "http://127.0.0.1:$port" --socket "ws://127.0.0.1:$port/stomp" "$@"
