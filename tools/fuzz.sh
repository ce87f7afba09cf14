#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) natively with clang and runs each for RUNS
# executions (default ten million), seeded with its committed corpus, which it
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
# Each target with its seeds: the player rules' texts, and picture headers.
for target in player_code_fuzzer:corpus picture_header_fuzzer:pictures; do
    name=${target%%:*} seeds=${target#*:}
    mkdir -p "$scratch/$name"
    "$BUILD/fuzz/$name" -runs="$runs" -print_final_stats=1 \
        -artifact_prefix="$BUILD/fuzz/$name-" "$scratch/$name" "$ROOT/fuzz/$seeds" \
        >"$scratch/$name.log" 2>&1 || status=$?
    echo "$name:"
    grep -E '^(Done|stat::number_of_executed_units|==[0-9]+==|broken|SUMMARY|artifact)' \
        "$scratch/$name.log" || true
done
exit $status
