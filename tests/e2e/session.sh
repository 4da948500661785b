# The part of an end-to-end run that every display system shares, sourced by run-e2e.sh and
# run-e2e-weston.sh once their display is up: the scenarios' environment, and a private D-Bus
# session with the accessibility bus in which the scenarios run.
#
# kmd_run_scenarios <root> <program> <unittest arguments...>

kmd_run_scenarios() {
    local root=$1 program=$2
    shift 2
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    export KMD_E2E_ROOT="$root"
    export KMD_E2E_EXE="$program"
    export KMD_E2E_WD="$root/wd"
    export PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
    export PYTHONDONTWRITEBYTECODE=1
    unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP SESSION_MANAGER
    # Debian's own python has pyatspi; another python3 on PATH may not.
    dbus-run-session -- /bin/bash -c '
        /usr/libexec/at-spi-bus-launcher --launch-immediately &
        launcher=$!
        trap "kill $launcher 2>/dev/null; wait $launcher 2>/dev/null" EXIT
        # Until the accessibility bus answers (up to 10 s).
        for i in $(seq 500); do
            dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
                org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
            sleep 0.02
        done
        /usr/bin/python3 -m unittest -v "$@"
    ' e2e "$@"
}
