#!/usr/bin/env bash
# Runs one Windows test program under Wine for ctest: wine-test.sh PROGRAM ARGS.
# Wine can end a process before the program's main without a word (its own
# errors are silenced by WINEDEBUG=-all). The program leaves a mark when it
# reaches main; a run that ends without the mark, whatever its exit code, is
# reported as such and started again once, with Wine's errors shown. A run
# that reached main keeps its result: a failing or crashing test still fails.
# WINE picks the loader (default: wine). Under ctest with the "wine" resource
# (test.sh), the program runs in the Wine session of the slot ctest gave it.
set -u
if [ -n "${CTEST_RESOURCE_GROUP_0_WINE:-}" ]; then
    slot=${CTEST_RESOURCE_GROUP_0_WINE#id:}
    slot=${slot%%,*}
    prefix="WINE_SLOT_${slot}_PREFIX" display="WINE_SLOT_${slot}_DISPLAY"
    export WINEPREFIX=${!prefix} DISPLAY=${!display}
fi
mark=$(mktemp -u "${TMPDIR:-/tmp}/test-main-reached.XXXXXX")
trap 'rm -f "$mark"' EXIT
# Wine's drive Z: is the Unix root.
export TEST_MAIN_REACHED="Z:$mark"
started=$(date +%s%N)
for attempt in 1 2; do
    "${WINE:-wine}" "$@"
    status=$?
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
