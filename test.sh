#!/usr/bin/env bash
# Installs what is missing, builds the 64-bit and 32-bit programs and the native
# core, and runs every test. Extra arguments go to ctest (./test.sh -R TextOps).
# The wall time of each stage is printed at the end.
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"
use_wineprefix wineprefix-tests

finish() {
    local status=$?
    stop_all
    print_stage_times
    exit $status
}
trap finish EXIT

stage "Installing what is missing"
ensure_packages
stage "Building x86_64"
build_arch x86_64
stage "Building i686"
build_arch i686
stage "Building the native core"
cmake -S "$ROOT" -B "$BUILD/host" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD/host" --parallel "$(nproc)"

status=0
stage "Native tests"
ctest --test-dir "$BUILD/host" --timeout 120 --output-on-failure "$@" || status=1
if [ $# -eq 0 ] && command -v clang++ >/dev/null; then
    stage "Fuzzing the text operations and player rules (300,000 runs)"
    "$ROOT/tools/fuzz.sh" 300000 || status=1
fi

# Wine's sessions are started right before their tests: left idle meanwhile, a
# desktop process was seen to restart for every later test (1.2 s each).
# Two sessions that share nothing let ctest run two test programs at a time.
stage "Starting Wine"
start_test_slots 2
stage "Tests under Wine (x86_64)"
ctest --test-dir "$BUILD/x86_64" --timeout 120 --output-on-failure --parallel 2 \
    --resource-spec-file "$BUILD/wine-slots.json" "$@" || status=1
stage_end
exit $status
