#!/usr/bin/env bash
# Installs what is missing, builds the 64-bit program and starts it under Wine.
# Without $DISPLAY it starts a virtual display and writes a screenshot.
# With --gallery it starts the gallery of skinned controls instead.
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"

EXE_NAME=app/XingheQutie.exe
TITLE='星河曲帖'
SHOT_NAME=screenshot.png
if [ "${1:-}" = "--gallery" ]; then
    EXE_NAME=gallery/SkinGallery.exe
    TITLE='控件一览'
    SHOT_NAME=gallery.png
elif [ -n "${1:-}" ]; then
    echo "usage: ./run.sh [--gallery]" >&2
    exit 2
fi

ensure_packages
build_arch x86_64
EXE="$BUILD/x86_64/$EXE_NAME"

if [ -n "${DISPLAY:-}" ]; then
    prepare_wineprefix
    wine_windows_managed Y
    exec wine "$EXE"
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
start_wine
wine_windows_managed N
wine "$EXE" </dev/null >/dev/null 2>&1 &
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
