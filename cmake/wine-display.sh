#!/bin/sh
# An X server for Windows programs under Wine, which draws every window through
# X11, even on Qt's offscreen platform. One server for the whole test run, up
# before the prefix's first program: Wine binds its desktop to the X server of
# the program that starts it. wine-run reads STATE_DIR/display.
# Usage: wine-display.sh start|stop STATE_DIR  (STATE_DIR/display holds ":N")
set -eu
state=$2
case $1 in
start)
    mkdir -p "$state"
    rm -f "$state/display" "$state/number"
    # Taller than the station's 1920 x 1080 screen, so that a framed 1920 x 1060
    # client area shows whole, status bar included.
    Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$state/number" \
        >/dev/null 2>&1 </dev/null &
    echo $! >"$state/pid"
    tries=0
    until [ -s "$state/number" ]; do
        tries=$((tries + 1))
        [ $tries -le 200 ] || { echo "Xvfb did not start" >&2; exit 1; }
        sleep 0.1
    done
    echo ":$(cat "$state/number")" >"$state/display"
    ;;
stop)
    [ -f "$state/pid" ] && kill "$(cat "$state/pid")" 2>/dev/null || true
    rm -f "$state/pid" "$state/display" "$state/number"
    ;;
esac
