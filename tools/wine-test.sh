#!/usr/bin/env bash
# Runs one Windows test program under Wine for ctest: wine-test.sh PROGRAM ARGS.
# Wine can end a process before the program's main without a word (its own
# errors are silenced by WINEDEBUG=-all). The program leaves a mark when it
# reaches main; a run that ends without the mark, whatever its exit code, is
# reported as such and started again once, with Wine's errors shown. A run
# that reached main keeps its result: a failing or crashing test still fails.
# WINE picks the loader (default: wine). With WINE_SLOTS sessions set up by
# test.sh, the program runs in the first free one: each session is held with
# a lock on its file for as long as the run lasts (not by what the run leaves
# behind), so two programs never share one.
set -u
if [ -n "${WINE_SLOTS:-}" ] && [ -z "${WINE_SLOT:-}" ]; then
    while true; do
        for ((slot = 0; slot < WINE_SLOTS; slot++)); do
            WINE_SLOT=$slot flock --nonblock --close --conflict-exit-code 200 \
                "$WINE_SLOT_LOCKS/$slot" "$0" "$@"
            status=$?
            [ "$status" -eq 200 ] || exit "$status"
        done
        sleep 0.05
    done
fi
if [ -n "${WINE_SLOT:-}" ]; then
    prefix="WINE_SLOT_${WINE_SLOT}_PREFIX" display="WINE_SLOT_${WINE_SLOT}_DISPLAY"
    export WINEPREFIX=${!prefix} DISPLAY=${!display}
fi
mark=$(mktemp -u "${TMPDIR:-/tmp}/test-main-reached.XXXXXX")
out=$(mktemp "${TMPDIR:-/tmp}/test-output.XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/test-errors.XXXXXX")
trap 'rm -f "$mark" "$out" "$err"' EXIT
# Wine's drive Z: is the Unix root.
export TEST_MAIN_REACHED="Z:$mark"
started=$(date +%s%N)
for attempt in 1 2; do
    # Through files, not ctest's pipes: a process the program started (a
    # program under test, a tool it runs) may outlive it holding what it
    # inherited, and ctest would wait for that pipe's end until its timeout.
    # The files are followed while the program runs, so that a run ctest
    # ends at its timeout still shows how far it got.
    : >"$out"
    : >"$err"
    "${WINE:-wine}" "$@" >"$out" 2>"$err" </dev/null &
    program=$!
    tail -n +1 -s 0.1 -f --pid="$program" "$out" &
    followOut=$!
    tail -n +1 -s 0.1 -f --pid="$program" "$err" >&2 &
    followErr=$!
    wait "$program"
    status=$?
    wait "$followOut" "$followErr"
    if [ -e "$mark" ]; then
        exit "$status"
    fi
    echo "wine-test.sh: $1 ended with exit code $status after" \
        "$((($(date +%s%N) - started) / 1000000)) ms without reaching its main" >&2
    if [ "$attempt" -eq 1 ]; then
        echo "wine-test.sh: started again, with Wine's errors shown" >&2
        export WINEDEBUG=err+all
    fi
done
# Never reaching main is a failure, whatever the exit code said.
[ "$status" -ne 0 ] || status=1
exit "$status"
