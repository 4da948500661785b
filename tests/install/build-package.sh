#!/usr/bin/env bash
# Makes the Debian package of the build in <build dir> and leaves the one .deb in <output dir>.
# usage: build-package.sh <build dir> <output dir>
set -euo pipefail
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out/cpack" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    exit 1
}
mv "$out"/cpack/*.deb "$out/"
rm -rf "$out/cpack"
ls "$out"/*.deb
