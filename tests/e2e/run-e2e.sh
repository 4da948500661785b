#!/usr/bin/env bash
# Runs one end-to-end scenario against the real program: the executable copied into a folder of
# its own (so its kmd1.ini is its own), a temporary working folder, a private Xvfb display under a
# window manager (tests/display.sh), a private D-Bus session with the accessibility bus, and the
# scenario driving the program from outside through AT-SPI. Every process started here is ended on the way out, also on failure.
#
# usage: run-e2e.sh <kortelmund executable> <scenario name> [unittest arguments...]
# With KMD_E2E_IN_PLACE=1 the program runs where it is, not from a copy (an installed program).
set -u
exe=$1
scenario=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)

root=$(mktemp -d /tmp/kmd-e2e.XXXXXX)
mkdir -p "$root/bin" "$root/wd"
if [ "${KMD_E2E_IN_PLACE:-0}" = 1 ]; then
    program="$exe"
else
    cp "$exe" "$root/bin/kortelmund"
    program="$root/bin/kortelmund"
fi

source "$here/../display.sh"
cleanup() {
    kmd_stop_display
    # Mounts a scenario made under the folder must go before the folder does.
    grep -o " $root[^ ]*" /proc/mounts 2>/dev/null | sort -r | while read -r m; do umount -l "$m"; done
    rm -rf "$root"
}
trap cleanup EXIT
kmd_start_display || exit 1

export QT_QPA_PLATFORM=xcb
source "$here/session.sh"
kmd_run_scenarios "$root" "$program" "$scenario" "$@"
