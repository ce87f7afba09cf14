#!/usr/bin/env bash
# Runs the frame benchmark under Wine on a virtual display (./test.sh builds
# it). Arguments go to frame_bench: --runs N, --start-runs N, --breakdown.
# FRAME_BENCH_BUILD picks another build folder (default build/x86_64).
set -euo pipefail
source "$(dirname "$0")/../tools/common.sh"
# Its own prefix and wineserver: ending them does not end a test run.
use_wineprefix wineprefix-bench

exe="${FRAME_BENCH_BUILD:-$BUILD/x86_64}/bench/frame_bench.exe"
if [ ! -f "$exe" ]; then
    echo "$exe is missing: run ./test.sh first" >&2
    exit 1
fi

trap stop_all EXIT
# Room for the 1920 x 1080 windows; a maximised window fills all of it.
start_display 2048x1280x24
prepare_wineprefix
start_wine
wine_windows_managed N
wine "$exe" "$@"
