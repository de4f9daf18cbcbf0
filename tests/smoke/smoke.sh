#!/usr/bin/env bash
# Starts the real client in a virtual X display, waits for its window, closes it and checks
# the exit code; then starts it with no display and checks the error line and exit code.
set -uo pipefail
client=$1
closer=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
export TALVORA_COMPUTE_URL=http://127.0.0.1:9
unset QT_QPA_PLATFORM

failed=0

xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
    "$1" >"$3/out.log" 2>"$3/err.log" &
    pid=$!
    if ! "$2" Talvora 30 >"$3/window.txt"; then kill $pid; wait $pid; exit 10; fi
    wait $pid
' _ "$client" "$closer" "$work"
code=$?
if [ "$code" -ne 0 ]; then
    echo "FAIL: window run exited $code"; cat "$work/err.log"; failed=1
else
    echo "window run: $(cat "$work/window.txt"), exit 0"
    if ! grep -q "window 1440x900" "$work/window.txt"; then
        echo "FAIL: expected a 1440x900 window"; failed=1
    fi
fi

env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$client" >"$work/out2.log" 2>"$work/err2.log"
code=$?
if [ "$code" -ne 1 ]; then
    echo "FAIL: no-display run exited $code, expected 1"; failed=1
elif ! grep -q '^Error: WindowCreationFailed (.*)$' "$work/err2.log"; then
    echo "FAIL: no-display run printed:"; cat "$work/err2.log"; failed=1
else
    echo "no-display run: $(head -c 200 "$work/err2.log")"
fi

exit $failed
