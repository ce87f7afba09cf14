#!/usr/bin/env bash
# Installs what is missing, builds the 64-bit program and starts it under Wine.
# Without $DISPLAY it starts a virtual display and writes a screenshot.
# With --gallery it starts the gallery of skinned controls instead; with --32
# the 32-bit program Windows users get, under Wine's 32-bit loader, emulated.
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"
source "$ROOT/tools/wine32.sh"

EXE_NAME=app/XingheQutie.exe
TITLE='星河曲帖'
SHOT_NAME=screenshot.png
ARCH=x86_64
WINE_LOADER=wine
if [ "${1:-}" = "--gallery" ]; then
    EXE_NAME=gallery/SkinGallery.exe
    TITLE='控件一览'
    SHOT_NAME=gallery.png
elif [ "${1:-}" = "--32" ]; then
    ARCH=i686
    SHOT_NAME=screenshot32.png
elif [ -n "${1:-}" ]; then
    echo "usage: ./run.sh [--gallery | --32]" >&2
    exit 2
fi

ensure_packages
build_arch "$ARCH"
EXE="$BUILD/$ARCH/$EXE_NAME"

# The 32-bit loader and a prefix of its own with Wine's 32-bit half.
use_32bit_wine() {
    prepare_wine32
    prepare_wineprefix
    local first=$WINEPREFIX
    use_wineprefix wineprefix32
    if [ ! -f "$WINEPREFIX/.prepared32" ]; then
        rm -rf "$WINEPREFIX"
        cp -a "$first" "$WINEPREFIX"
    fi
    prepare_wineprefix32
    WINE_LOADER=$WINE32
}

if [ -n "${DISPLAY:-}" ]; then
    prepare_wineprefix
    if [ "$ARCH" = i686 ]; then use_32bit_wine; fi
    wine_windows_managed Y
    exec "$WINE_LOADER" "$EXE"
fi

APP_PID=""
finish() {
    trap - INT TERM EXIT
    if [ -n "$APP_PID" ]; then kill "$APP_PID" 2>/dev/null || true; fi
    stop_all
    exit "$1"
}
trap 'finish $?' EXIT
trap 'finish 0' INT TERM

start_display
prepare_wineprefix
if [ "$ARCH" = i686 ]; then use_32bit_wine; fi
start_wine
wine_windows_managed N
"$WINE_LOADER" "$EXE" </dev/null >/dev/null 2>&1 &
APP_PID=$!

shown=""
for _ in $(seq 100); do
    if xdotool search --name "$TITLE" >/dev/null 2>&1; then
        shown=1
        break
    fi
    kill -0 "$APP_PID" 2>/dev/null || break # the program ended
    sleep 0.2
done
if [ -z "$shown" ]; then
    echo "The program's window did not appear." >&2
    exit 1
fi
sleep 1 # let the first paint finish
SHOT="$BUILD/$SHOT_NAME"
import -window root "$SHOT"
echo "Screenshot: $SHOT"
echo "The program runs on display $DISPLAY; press Ctrl+C to end it."
wait "$APP_PID" || true
