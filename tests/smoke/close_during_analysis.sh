#!/usr/bin/env bash
# Starts the real client in a virtual X display against a service that never answers, starts
# an analysis from the keyboard, closes the window while the request hangs and checks that the
# program exits with 0 within one second.
set -uo pipefail
client=$1
closer=$2
keys=$3
silent=$4
work=$(mktemp -d)
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config
export TALVORA_LICENSE_ID=smoke
export TALVORA_LICENSE_KEY=smoke-key
unset QT_QPA_PLATFORM

"$silent" >"$work/server.log" &
server_pid=$!
port=""
for _ in $(seq 1 100); do
    port=$(head -n 1 "$work/server.log")
    [ -n "$port" ] && break
    sleep 0.05
done
if [ -z "$port" ]; then echo "FAIL: the silent server did not start"; exit 1; fi
export TALVORA_COMPUTE_URL=http://127.0.0.1:$port

csv=$work/prices.csv
printf 'date,asset,close\n2024-01-02,BTC,42000\n' >"$csv"

# Keyboard road: the sidebar's Analysis button, then past Settings to the path input, the path,
# past Browse to Run Analysis.
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
    client=$1 closer=$2 keys=$3 work=$4 csv=$5
    "$client" >"$work/out.log" 2>"$work/err.log" &
    pid=$!
    if ! "$keys" Talvora 30 tab tab space wait:500 tab tab "type:$csv" tab tab space; then
        kill $pid; wait $pid; exit 10
    fi
    for _ in $(seq 1 100); do
        grep -q accepted "$work/server.log" && break
        sleep 0.05
    done
    if ! grep -q accepted "$work/server.log"; then kill $pid; wait $pid; exit 11; fi
    sleep 0.3
    source "$6"
    close_and_wait $pid "$closer" 5 "$work/elapsed_ms"
' _ "$client" "$closer" "$keys" "$work" "$csv" "$(dirname "$0")/close_and_wait.sh" >/dev/null
exit_code=$?
case $exit_code in
    10) echo "FAIL: could not drive the window"; cat "$work/err.log"; exit 1 ;;
    11) echo "FAIL: no request reached the service"; cat "$work/err.log"; exit 1 ;;
    12) echo "FAIL: could not close the window"; exit 1 ;;
esac
if [ "$exit_code" -ne 0 ]; then
    echo "FAIL: the client exited $exit_code"; cat "$work/err.log"; exit 1
fi
elapsed=$(cat "$work/elapsed_ms")
echo "closed during a hanging analysis: exit 0 after ${elapsed} ms"
if [ "$elapsed" -ge 1000 ]; then echo "FAIL: took ${elapsed} ms, more than one second"; exit 1; fi
exit 0
