# A private X display for one test run, sourced by run-on-xvfb.sh and e2e/run-e2e.sh: an Xvfb
# server and, as on any desktop, a window manager (Debian's openbox) that frames, places and
# focuses the windows. KMD_TEST_WM=none leaves the manager out, for the few paths that only a
# bare display has (a minimised window that nothing can bring back).
#
# kmd_start_display exports DISPLAY; kmd_stop_display ends what kmd_start_display started.

kmd_start_display() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset 5>"$fifo" 2>/dev/null &
    kmd_xvfb_pid=$!
    read -r kmd_display <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$kmd_display"
    kmd_wm_pid=
    if [ "${KMD_TEST_WM:-openbox}" = none ]; then
        return 0
    fi
    # The system's own configuration, not the user's; no session manager to talk to.
    local args=(--sm-disable)
    [ -f /etc/xdg/openbox/rc.xml ] && args+=(--config-file /etc/xdg/openbox/rc.xml)
    openbox "${args[@]}" >/dev/null 2>&1 &
    kmd_wm_pid=$!
    # A window mapped before the manager runs would stay unmanaged, and a manager that is still
    # starting may drop what it is asked: wait until it has announced itself on the root window
    # and listed the windows it manages, which it does once it has taken over (up to 10 s).
    local i
    for i in $(seq 500); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" \
            && xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "^_NET_CLIENT_LIST(WINDOW)"; then
            return 0
        fi
        if ! kill -0 "$kmd_wm_pid" 2>/dev/null; then
            echo "display.sh: the window manager did not start" >&2
            return 1
        fi
        sleep 0.02
    done
    echo "display.sh: the window manager did not announce itself" >&2
    return 1
}

kmd_stop_display() {
    if [ -n "${kmd_wm_pid:-}" ]; then
        kill "$kmd_wm_pid" 2>/dev/null
        wait "$kmd_wm_pid" 2>/dev/null
    fi
    if [ -n "${kmd_xvfb_pid:-}" ]; then
        kill "$kmd_xvfb_pid" 2>/dev/null
        wait "$kmd_xvfb_pid" 2>/dev/null
    fi
    kmd_wm_pid=
    kmd_xvfb_pid=
}
