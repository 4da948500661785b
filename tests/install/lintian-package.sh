#!/usr/bin/env bash
# Debian's own checker on the package, pedantic, informational and experimental tags included:
# it must have nothing to say. Skipped (exit 77) where lintian is not installed.
# usage: lintian-package.sh <folder with the .deb>
set -euo pipefail
command -v lintian >/dev/null || { echo "lintian is not installed"; exit 77; }
deb=$(ls "$1"/*.deb)
said=$(lintian --pedantic --display-info --display-experimental --tag-display-limit 0 "$deb" 2>&1 \
    | grep -v '^running with root privileges is not recommended!$' || true)
if [ -n "$said" ]; then
    echo "lintian on $(basename "$deb"):"
    echo "$said"
    exit 1
fi
echo "lintian: nothing to say about $(basename "$deb")"
