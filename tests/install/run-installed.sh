#!/usr/bin/env bash
# The program run from where its Debian package puts it: the package is unpacked into a temporary
# root (owned by root, as an installed program is). Where this runs as root, root starts it
# first (test_installed.AsRoot: nothing may be written under the unpacked tree), and a settings
# file that an older version left beside the executable is planted there. Then the end-to-end
# scenario test_installed.Installed runs as the user nobody, who owns nothing there, with a home
# folder of its own, from start to end (display, D-Bus session and accessibility bus included,
# since a session bus takes only its own user).
#
# usage: run-installed.sh <folder with the .deb>
set -euo pipefail
deb=$(ls "$1"/*.deb)
here=$(cd "$(dirname "$0")" && pwd)
user=nobody
if [ "$(id -u)" -ne 0 ]; then
    # Not root: this user owns nothing in the unpacked root either, once it is read-only.
    user=$(id -un)
fi

root=$(mktemp -d /tmp/kmd-installed.XXXXXX)
trap 'chmod -R u+w "$root" 2>/dev/null; rm -rf "$root"' EXIT
chmod 755 "$root"
dpkg-deb -x "$deb" "$root/system"
chmod -R a-w "$root/system"
# The scenarios, readable by that user wherever the source tree lies.
cp -r "$here/../e2e" "$root/e2e"
cp "$here/../display.sh" "$root/display.sh"
chmod -R a+rX "$root/e2e" "$root/display.sh"
mkdir "$root/home"
[ "$user" = nobody ] && chown nobody:nogroup "$root/home"

exe="$root/system/usr/bin/kortelmund"
# scenario <home folder> <unittest names...>: a run of the scenarios with nothing of the caller's
# environment but the home folder given and a private run-time folder in it, as a login gives.
scenario() {
    local home=$1
    shift
    mkdir -m 700 -p "$home/run"
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/run" LANG=C.UTF-8 \
        KMD_E2E_IN_PLACE=1 KMD_E2E_HOME="$home" \
        KMD_E2E_LEFTOVER="${leftover:-}" "$root/e2e/run-e2e.sh" "$exe" "$@"
}
if [ "$user" = nobody ]; then
    mkdir "$root/roothome"
    scenario "$root/roothome" test_installed.AsRoot
    leftover="$root/system/usr/bin/kmd1.ini"
    printf '[options]\r\npar=3\r\nfname=/nowhere/kmd.kmd\r\n' >"$leftover"
    chmod 444 "$leftover"
    export root exe leftover
    export -f scenario
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- \
        bash -c 'scenario "$root/home" test_installed.Installed'
else
    scenario "$root/home" test_installed
fi
