#!/usr/bin/env bash
# Runs end-to-end scenarios against the real program on Wayland: Debian's weston with its
# headless back end (pixman, so screenshots show what a screen would), a module of ours that
# gives the compositor a pointer a test can move and tells where windows are
# (weston/kmd-weston-input.c), XWayland beside it, a private D-Bus session with the accessibility
# bus, and the program with QT_QPA_PLATFORM=wayland. Every process started here is ended on the
# way out, also on failure.
#
# usage: run-e2e-weston.sh <kortelmund executable> <weston module> <scenario>... [-- unittest args]
set -u
exe=$1
module=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
shift 2
here=$(cd "$(dirname "$0")" && pwd)

root=$(mktemp -d /tmp/kmd-e2e-weston.XXXXXX)
mkdir -p "$root/bin" "$root/wd" "$root/run"
chmod 700 "$root/run"
cp "$exe" "$root/bin/kortelmund"

export XDG_RUNTIME_DIR="$root/run"
export KMD_WESTON_INPUT_SOCKET="$root/run/kmd-input"
# The screenshots weston takes go to its working folder.
mkdir -p "$root/shots"
(cd "$root/shots" && exec weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
    --socket=kmd-wayland --idle-time=0 --debug --xwayland --modules="$module" \
    --log="$root/weston.log") &
weston_pid=$!

cleanup() {
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "weston ended during the run; its log ends:"
        tail -30 "$root/weston.log"
    fi
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT

for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/kmd-wayland" ] && [ -S "$KMD_WESTON_INPUT_SOCKET" ] && break
    sleep 0.1
done
if ! [ -S "$XDG_RUNTIME_DIR/kmd-wayland" ] || ! [ -S "$KMD_WESTON_INPUT_SOCKET" ]; then
    echo "weston did not start:"; cat "$root/weston.log"; exit 1
fi
# XWayland's display, for the runs that use the X11 side under a Wayland compositor.
for _ in $(seq 50); do
    xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$root/weston.log" | tail -1)
    [ -n "$xdisplay" ] && break
    sleep 0.1
done

export WAYLAND_DISPLAY=kmd-wayland
export QT_QPA_PLATFORM=wayland
export KMD_E2E_XWAYLAND_DISPLAY="${xdisplay:-}"
unset DISPLAY
export KMD_E2E_SHOTS="$root/shots"
source "$here/session.sh"
kmd_run_scenarios "$root" "$root/bin/kortelmund" "$@"
