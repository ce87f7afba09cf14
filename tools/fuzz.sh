#!/usr/bin/env bash
# Builds the fuzz target (fuzz/) natively with clang and runs it for RUNS
# executions (default ten million), seeded with the committed corpus, which it
# leaves as it is. A failing input is written to build/fuzz/ and the script
# fails.  ./tools/fuzz.sh [RUNS]
set -euo pipefail
source "$(dirname "$0")/common.sh"
runs=${1:-10000000}

cmake -S "$ROOT/fuzz" -B "$BUILD/fuzz" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD/fuzz" --parallel "$(nproc)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
"$BUILD/fuzz/player_code_fuzzer" -runs="$runs" -print_final_stats=1 \
    -artifact_prefix="$BUILD/fuzz/" "$scratch" "$ROOT/fuzz/corpus" >"$scratch/log" 2>&1 ||
    status=$?
grep -E '^(Done|stat::number_of_executed_units|==[0-9]+==|broken|SUMMARY|artifact)' \
    "$scratch/log" || true
exit $status
