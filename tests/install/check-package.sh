#!/usr/bin/env bash
# The package holds what a desktop needs, in the places GNUInstallDirs gives them, and each file
# is valid for the tools that read it: the .desktop file for desktop-file-validate, the metainfo
# for appstreamcli, the icons at their sizes.
# usage: check-package.sh <folder with the .deb>
set -euo pipefail
deb=$(ls "$1"/*.deb)
root=$(mktemp -d /tmp/kmd-package.XXXXXX)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

id=example.kortelmund.Kortelmund
contents=$(dpkg-deb -c "$deb" | awk '{print $1, $6}')
expect=(
    "-rwxr-xr-x ./usr/bin/kortelmund"
    "-rw-r--r-- ./usr/share/applications/$id.desktop"
    "-rw-r--r-- ./usr/share/metainfo/$id.metainfo.xml"
    "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/$id.svg"
    "-rw-r--r-- ./usr/share/doc/kortelmund/copyright"
    "-rw-r--r-- ./usr/share/doc/kortelmund/changelog.gz"
    "-rw-r--r-- ./usr/share/man/man1/kortelmund.1.gz"
)
for size in 16 32 48 64 128; do
    expect+=("-rw-r--r-- ./usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for entry in "${expect[@]}"; do
    grep -qxF -- "$entry" <<<"$contents" || fail "the package lacks $entry"
done
# Nothing beside them: no build folders, no settings file, no timetable.
files=$(grep -c '^-' <<<"$contents")
[ "$files" -eq "${#expect[@]}" ] || fail "the package holds $files files, not ${#expect[@]}:
$contents"

fields=$(dpkg-deb -f "$deb" Package Version Section Depends Recommends)
grep -qx "Package: kortelmund" <<<"$fields" || fail "package name: $fields"
grep -qx "Section: education" <<<"$fields" || fail "section: $fields"
grep -q "^Version: $(sed -n 's/^project(Kortelmund VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")" <<<"$fields" || fail "version: $fields"
for dependency in libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n libxtst6 fonts-sil-andika \
    fonts-paratype fonts-liberation2 fonts-dejavu-core; do
    grep -q "^Depends:.*$dependency" <<<"$fields" || fail "no dependency on $dependency: $fields"
done
grep -q "^Recommends:.*qt6-wayland" <<<"$fields" || fail "qt6-wayland not recommended: $fields"

dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx 'Categories=Education;' "$root/usr/share/applications/$id.desktop" || fail "category"
grep -qx 'Exec=kortelmund' "$root/usr/share/applications/$id.desktop" || fail "Exec"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "Icon"
# The name and the comment are Russian.
for key in Name Comment; do
    value=$(sed -n "s/^$key=//p" "$root/usr/share/applications/$id.desktop")
    grep -qP '\p{Cyrillic}' <<<"$value" || fail "$key is not Russian: $value"
done
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
for size in 16 32 48 64 128; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    read -r width height < <(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$png")
    [ "$width" -eq "$size" ] && [ "$height" -eq "$size" ] || fail "$png is ${width}x$height"
done
# The scalable icon is a picture that a desktop can read.
python3 -c 'import sys, xml.etree.ElementTree as t; r = t.parse(sys.argv[1]).getroot(); sys.exit(r.tag != "{http://www.w3.org/2000/svg}svg")' \
    "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG picture"
# The manual page reads without a warning and names the options and the files.
page=$(MANWIDTH=80 LANG=C.UTF-8 man --warnings -l "$root/usr/share/man/man1/kortelmund.1.gz" 2>&1 >/dev/null) || fail "man"
[ -z "$page" ] || fail "the manual page has warnings: $page"
text=$(MANWIDTH=80 LANG=C.UTF-8 man -l "$root/usr/share/man/man1/kortelmund.1.gz" 2>/dev/null)
for word in --autostart --help --version kmd1.ini .local/share/kortelmund; do
    grep -qF -- "$word" <<<"$text" || fail "the manual page does not name $word"
done
# The program in the package has lost its debug information (the build keeps it).
[ "$(stat -c %s "$root/usr/bin/kortelmund")" -lt 8000000 ] || fail "the program is not stripped"
echo "package: ${#expect[@]} files, all valid"
