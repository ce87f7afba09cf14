#!/usr/bin/env bash
# Installs what is missing, builds the 64-bit and 32-bit programs and the native
# core, and runs every test. Extra arguments go to ctest (./test.sh -R TextOps).
# The wall time of each stage is printed at the end.
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"
source "$ROOT/tools/wine32.sh"
use_wineprefix wineprefix-tests

# The 32-bit tests: each test program once, under the emulated loader, with
# the tests where a 32-bit fault would show and that fit the time an emulated
# run allows (under the emulated loader the soak runs four to fourteen times slower):
# - the shipped program, driven from another 32-bit process;
# - the soak's GDI and memory figures (a 32-bit leak, handles truncated);
# - every call of the GDI+ wrapper (the flat interface's calling convention,
#   structure sizes);
# - the frame's and the controls' painters, their records and properties, and
#   the subclassing (pixels, GetWindowLongPtr, property values).
# Run where ctest runs them: some leave pictures for a person to look at.
run_32bit_tests() (
    local tests="$BUILD/i686/tests" failed=0 program
    cd "$tests"
    program=$(windows_path "$BUILD/i686/app/XingheQutie.exe")
    XINGHE_PROGRAM=$program WINE=$WINE32 "$ROOT/tools/wine-test.sh" "$tests/app_window_tests.exe" \
        --gtest_filter='ShippedProgramTest.*:SoakTest.*:SoakJudgeTest.*:MemoryProtection.*' || failed=1
    WINE=$WINE32 "$ROOT/tools/wine-test.sh" "$tests/gdip_tests.exe" || failed=1
    WINE=$WINE32 "$ROOT/tools/wine-test.sh" "$tests/skin_tests.exe" --gtest_filter="$SKIN_TESTS_32" ||
        failed=1
    return $failed
)
SKIN_TESTS_32='FramePaintersTest.*:CaptionTest.*:TitleBar*:ButtonFacesTest.*:SkinRecordsTest.*:Subclass*:'\
'InstallationTest.*:ChildControlsTest.*:PictureAndCaptionTest.*:ButtonsAndTitleTest.*:'\
'ButtonSkinTest.*:EditSkinTest.*:ComboSkinTest.*:ListSkinTest.*:TrackBarSkinTest.*:'\
'ProgressBarSkinTest.*:UpDownSkinTest.*:PanelSkinTest.*:ShapesTest.*:GdiHandlesTest.*:PropertyKeysTest.*:'\
'ControlSkinSuite/*:WholeWindowFaceSuite/*:PassOnSuite/*'\
'-*CyclesLeak*:*LeaveNothingBehind*' # leaks: the soak above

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
    stage "Fuzzing the text operations, the player rules and the picture headers (300,000 runs each)"
    "$ROOT/tools/fuzz.sh" 300000 || status=1
fi

# Wine's sessions are started right before their tests: left idle meanwhile, a
# desktop process was seen to restart for every later test (1.2 s each).
# Two sessions that share nothing let ctest run two test programs at a time.
stage "Starting Wine"
start_test_slots 2
stage "Tests under Wine (x86_64)"
ctest --test-dir "$BUILD/x86_64" --timeout 120 --output-on-failure --parallel 2 "$@" ||
    status=1

# The 32-bit program users get, and the tests that tell 32-bit faults apart,
# run by Wine's 32-bit loader under emulation, in a session of their own.
if [ $# -eq 0 ]; then
    stage "Preparing Wine for 32-bit programs"
    stop_all # the 64-bit sessions are done with
    prepare_wine32
    first=$WINEPREFIX
    export WINEPREFIX="$BUILD/wineprefix-tests32"
    if [ ! -f "$WINEPREFIX/.prepared32" ]; then
        rm -rf "$WINEPREFIX"
        cp -a "$first" "$WINEPREFIX"
    fi
    start_display
    prepare_wineprefix32
    start_wine
    wine_windows_managed N
    # 64-bit processes start 32-bit ones through the emulated loader.
    export WINELOADER=$WINE32
    stage "Tests of the 32-bit program (i686, emulated)"
    run_32bit_tests || status=1
fi
stage_end
exit $status
