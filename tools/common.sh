# Shared by run.sh and test.sh: installs what is missing, builds, and runs Wine
# under a virtual display. Source it; it defines functions and variables only.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
# run.sh and test.sh keep separate prefixes, so that each has its own
# wineserver and one ending does not take the other's programs with it.
use_wineprefix() { export WINEPREFIX="$BUILD/$1"; }
use_wineprefix wineprefix
export WINEDEBUG=-all
export LANG=zh_CN.UTF-8
# Keep Wine from offering to download Mono and Gecko on its first boot.
export WINEDLLOVERRIDES="mscoree,mshtml="

PACKAGES=(cmake make g++ googletest
          g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-x86-64-dev mingw-w64-i686-dev
          wine wine64 fonts-wine xvfb xauth locales fonts-arphic-uming
          imagemagick xdotool clang libclang-rt-14-dev)

# stage NAME: ends the stage running (if any) and starts NAME; stage_end ends
# the last one; print_stage_times lists each with its wall time.
STAGES=()
STARTED=$(date +%s)
STAGE_NAME=""
STAGE_STARTED=0
stage() {
    stage_end
    STAGE_NAME=$1
    STAGE_STARTED=$(date +%s)
    echo "== $1"
}
stage_end() {
    if [ -n "$STAGE_NAME" ]; then
        STAGES+=("$(printf '%5d s  %s' $(($(date +%s) - STAGE_STARTED)) "$STAGE_NAME")")
        STAGE_NAME=""
    fi
}
print_stage_times() {
    stage_end
    [ ${#STAGES[@]} -gt 0 ] || return 0
    echo "== Wall time of each stage"
    printf '%s\n' "${STAGES[@]}"
    printf '%5d s  in all\n' $(($(date +%s) - STARTED))
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "Installing needs root: run this as root, or install sudo." >&2
        return 1
    fi
}

ensure_packages() {
    local missing=() p
    for p in "${PACKAGES[@]}"; do
        dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y --no-install-recommends "${missing[@]}"
    fi
    # Wine's ANSI code page follows the locale: zh_CN gives code page 936 (GBK).
    if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
        as_root sed -i 's/^# *zh_CN.UTF-8/zh_CN.UTF-8/' /etc/locale.gen
        grep -q '^zh_CN.UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
        as_root locale-gen
    fi
}

# build_arch ARCH [BUILD_TYPE]: configure and build one cross build.
build_arch() {
    local arch=$1 type=${2:-Release}
    cmake -S "$ROOT" -B "$BUILD/$arch" -DCMAKE_BUILD_TYPE="$type" \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-$arch-w64-mingw32.cmake" >/dev/null &&
        cmake --build "$BUILD/$arch" --parallel "$(nproc)"
}

# start_display [WIDTHxHEIGHTxDEPTH]: starts a virtual X display on a free
# number (1024x768x24 unless another screen is given) and exports DISPLAY.
XVFB_PIDS=()
start_display() {
    # Xvfb writes the number it chose here; one file per caller, so that
    # run.sh and test.sh may start displays at the same time.
    local screen=${1:-1024x768x24} numberFile="$BUILD/.xvfb-display.$$" n=""
    mkdir -p "$BUILD"
    : >"$numberFile"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$numberFile" 2>/dev/null &
    XVFB_PIDS+=($!)
    for _ in $(seq 100); do
        n=$(cat "$numberFile")
        [ -n "$n" ] && break
        sleep 0.1
    done
    rm -f "$numberFile"
    [ -n "$n" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$n"
}

# Creates the Wine prefix once and maps 宋体 to the Song-style AR PL UMing.
prepare_wineprefix() {
    if [ ! -f "$WINEPREFIX/.prepared" ]; then
        mkdir -p "$WINEPREFIX"
        wine wineboot -i </dev/null >/dev/null 2>&1
        local name
        for name in 宋体 SimSun; do
            wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$name" /t REG_SZ \
                /d 'AR PL UMing CN' /f </dev/null >/dev/null 2>&1
        done
        wineserver -w
        touch "$WINEPREFIX/.prepared"
    fi
}

# Keeps one wineserver and Wine's services alive, detached from our pipes;
# otherwise every Wine process under ctest waits for the server to time out.
STARTED_PREFIXES=()
start_wine() {
    (wineserver -p </dev/null >/dev/null 2>&1 &)
    wine wineboot </dev/null >/dev/null 2>&1
    STARTED_PREFIXES+=("$WINEPREFIX")
}

# Y: windows belong to the desktop's window manager. N: for a virtual display,
# which has none; otherwise Wine waits 2 s for one at every window it hides.
wine_windows_managed() {
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$1" /f \
        </dev/null >/dev/null 2>&1
}

# start_test_slots N: N Wine sessions that share nothing (each its own
# display, prefix and wineserver, so its own screen, clipboard, foreground
# and handles), so that ctest may run N test programs at a time:
# tools/wine-test.sh runs each in a free one. Slot 0 uses $WINEPREFIX, the
# others copies of it, made before any session starts.
start_test_slots() {
    local count=$1 id first=$WINEPREFIX prefixes=()
    prepare_wineprefix
    for ((id = 0; id < count; id++)); do
        prefixes+=("$first")
        [ "$id" -eq 0 ] || prefixes[id]="$first-$id"
        if [ ! -f "${prefixes[id]}/.prepared" ]; then
            rm -rf "${prefixes[id]}"
            cp -a "$first" "${prefixes[id]}"
        fi
    done
    export WINE_SLOT_LOCKS="$BUILD/wine-slots"
    mkdir -p "$WINE_SLOT_LOCKS"
    for ((id = 0; id < count; id++)); do
        export WINEPREFIX=${prefixes[id]}
        start_display
        start_wine
        wine_windows_managed N
        export "WINE_SLOT_${id}_PREFIX=$WINEPREFIX" "WINE_SLOT_${id}_DISPLAY=$DISPLAY"
    done
    export WINEPREFIX=$first WINE_SLOTS=$count
}

stop_all() {
    local prefix pid
    unset WINE_SLOTS
    for prefix in "${STARTED_PREFIXES[@]}"; do
        WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
    done
    STARTED_PREFIXES=()
    for pid in "${XVFB_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    XVFB_PIDS=()
}
