#!/usr/bin/env bash
# The program run from where its Debian package puts it, by a user who owns nothing there: the
# package is unpacked into a temporary root (owned by root, as an installed program is), and the
# end-to-end scenario test_installed runs as the user nobody, with a home folder of its own,
# from start to end (display, D-Bus session and accessibility bus included, since a session bus
# takes only its own user).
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
run=(env -i PATH=/usr/bin:/bin HOME="$root/home" LANG=C.UTF-8 KMD_E2E_IN_PLACE=1
     KMD_E2E_HOME="$root/home" "$root/e2e/run-e2e.sh" "$exe" test_installed)
if [ "$user" = nobody ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "${run[@]}"
else
    "${run[@]}"
fi
