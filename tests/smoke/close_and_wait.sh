# Sourced by the smoke tests, inside their virtual display, in the shell that started the client.
#
#   close_and_wait PID CLOSER SECONDS ELAPSED_FILE
#
# Closes the client's window and waits for the client to exit. The wait is polled, so a quick
# exit ends it at once; a client still running after SECONDS is killed, so no test can hang.
# Writes the milliseconds from the close to the exit into ELAPSED_FILE and returns the client's
# exit code, or 12 when the window could not be closed.
close_and_wait() {
    local pid=$1 closer=$2 seconds=$3 elapsed_file=$4
    local start end code
    start=$(date +%s%N)
    if ! "$closer" Talvora 5 >/dev/null; then
        kill "$pid"
        wait "$pid"
        return 12
    fi
    for _ in $(seq 1 $((seconds * 20))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    end=$(date +%s%N)
    kill -9 "$pid" 2>/dev/null
    wait "$pid"
    code=$?
    echo $(((end - start) / 1000000)) >"$elapsed_file"
    return $code
}
