#!/usr/bin/env bash
# Installs what is missing, builds the 64-bit and 32-bit programs and the native
# core, and runs every test. Extra arguments go to ctest (./test.sh -R TextOps).
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"
use_wineprefix wineprefix-tests

ensure_packages
trap stop_all EXIT

echo "== Building x86_64"
build_arch x86_64
echo "== Building i686"
build_arch i686
echo "== Building the native core"
cmake -S "$ROOT" -B "$BUILD/host" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD/host" --parallel "$(nproc)"

status=0
echo "== Native tests"
ctest --test-dir "$BUILD/host" --timeout 120 --output-on-failure "$@" || status=1
if [ $# -eq 0 ] && command -v clang++ >/dev/null; then
    echo "== Fuzzing the text operations and player rules (300,000 runs)"
    "$ROOT/tools/fuzz.sh" 300000 || status=1
fi

# Wine's session is started right before its tests: left idle meanwhile, its
# desktop process was seen to restart for every later test (1.2 s each).
start_display
prepare_wineprefix
start_wine
wine_windows_managed N
echo "== Tests under Wine (x86_64)"
ctest --test-dir "$BUILD/x86_64" --timeout 120 --output-on-failure "$@" || status=1
exit $status
