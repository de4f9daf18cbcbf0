#!/usr/bin/env bash
# Starts the real client in a virtual X display, loads the configuration, replaces the
# Envelopes section from the keyboard, presses "Save Config" and closes the window at once.
# The save must still reach the file, and the program must exit with 0.
set -uo pipefail
client=$1
closer=$2
keys=$3
opener=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
export TALVORA_COMPUTE_URL=http://127.0.0.1:9
unset QT_QPA_PLATFORM
file=$XDG_CONFIG_HOME/com.veldris.marlune/config/expectations.json

# Keyboard road: the sidebar's Settings button, Load Config, past the disabled "Saved" button
# and the three section tabs to the editor; select all and type; back to Save Config.
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
    client=$1 closer=$2 keys=$3 work=$4
    "$client" >"$work/out.log" 2>"$work/err.log" &
    pid=$!
    if ! "$keys" Talvora 30 tab tab tab space wait:300 tab space wait:1500 \
            tab tab tab tab key:ctrl+a "type:{\"smoke\":1}" \
            key:shift+Tab key:shift+Tab key:shift+Tab key:shift+Tab space; then
        kill $pid; wait $pid; exit 10
    fi
    source "$5"
    close_and_wait $pid "$closer" 20 "$work/elapsed_ms"
' _ "$client" "$closer" "$keys" "$work" "$(dirname "$0")/close_and_wait.sh" >/dev/null
exit_code=$?
case $exit_code in
    10) echo "FAIL: could not drive the window"; cat "$work/err.log"; exit 1 ;;
    12) echo "FAIL: could not close the window"; exit 1 ;;
esac
if [ "$exit_code" -ne 0 ]; then
    echo "FAIL: the client exited $exit_code"; cat "$work/err.log"; exit 1
fi
if ! "$opener" "$file" >"$work/saved.json"; then
    echo "FAIL: the save pressed before the close did not reach $file"; exit 1
fi
if ! grep -q '"smoke": 1' "$work/saved.json"; then
    echo "FAIL: the file does not hold the edit:"; cat "$work/saved.json"; exit 1
fi
echo "closed right after Save Config: exit 0 after $(cat "$work/elapsed_ms") ms, the edit is on disk"
exit 0
