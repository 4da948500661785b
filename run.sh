#!/usr/bin/env bash
# Builds Kortelmund (installing what is missing on Debian) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
kmd_ensure_packages $KMD_BUILD_PACKAGES
kmd_configure default build/default
cmake --build --preset default --target kortelmund
exec build/default/bin/kortelmund "$@"
