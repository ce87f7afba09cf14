#!/usr/bin/env bash
# The test runner under Wine: a run that ended before its program's main is
# run again and named as such; a run that reached main keeps its result.
# WineTestRunnerTest.sh RUNNER PROGRAM PASSING_TEST
set -u
runner=$1 program=$2 passing=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# check NAME WANT_STATUS WANT_RUNS WANT_NOTICES [env ...] -- ARGS: runs the
# runner and compares its status, how often it started the program and how
# often it said the program never reached main.
check() {
    local name=$1 wantStatus=$2 wantRuns=$3 wantNotices=$4
    shift 4
    local envs=()
    while [ "$1" != -- ]; do envs+=("$1"); shift; done
    shift
    : >"$scratch/runs"
    env "${envs[@]}" COUNT="$scratch/runs" "$runner" "$@" >"$scratch/out" 2>"$scratch/err"
    local status=$? runs notices
    runs=$(wc -l <"$scratch/runs")
    notices=$(grep -c "without reaching its main" "$scratch/err")
    if [ "$status" -ne "$wantStatus" ] || [ "$runs" -ne "$wantRuns" ] ||
        [ "$notices" -ne "$wantNotices" ]; then
        echo "FAIL $name: status $status (want $wantStatus), runs $runs (want $wantRuns)," \
            "notices $notices (want $wantNotices)"
        sed 's/^/    /' "$scratch/err"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

# A stand-in for Wine that counts its starts: those listed in MAIN reach main
# (leave the program's mark) and end with STATUS, the others end with SILENT
# (1 unless given).
cat >"$scratch/fake-wine" <<'FAKE'
#!/usr/bin/env bash
echo run >>"$COUNT"
n=$(wc -l <"$COUNT")
case " $MAIN " in *" $n "*) : >"${TEST_MAIN_REACHED#Z:}"; exit "$STATUS" ;; esac
exit "${SILENT:-1}"
FAKE
chmod +x "$scratch/fake-wine"
# The real Wine, counted.
cat >"$scratch/counted-wine" <<'REAL'
#!/usr/bin/env bash
echo run >>"$COUNT"
exec wine "$@"
REAL
chmod +x "$scratch/counted-wine"

fake="WINE=$scratch/fake-wine"
real="WINE=$scratch/counted-wine"
check "ended silently once, then passed" 0 2 1 "$fake" MAIN=2 STATUS=0 -- x.exe
check "never reached main twice: fails" 1 2 2 "$fake" MAIN= STATUS=1 -- x.exe
check "ended with 0 but never reached main" 1 2 2 "$fake" MAIN= STATUS=0 SILENT=0 -- x.exe
check "failed after main: not run again" 3 1 0 "$fake" MAIN="1 2" STATUS=3 -- x.exe
check "real program, passing test" 0 1 0 "$real" -- "$program" --gtest_filter="$passing"
# Google Test aborts when it cannot write its report: a real crash after main.
check "real program, crash after main" 3 1 0 "$real" -- "$program" \
    --gtest_filter="$passing" --gtest_output=xml:Z:/proc/no/such/folder/report.xml
exit $((failures > 0))
