#!/usr/bin/env bash
# Builds everything and runs every test, the windows on Xvfb displays of their own, then the
# fuzz targets for a short fixed time. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
kmd_ensure_packages $KMD_BUILD_PACKAGES $KMD_TEST_PACKAGES

jobs=$(nproc 2>/dev/null || echo 2)

# The code keeps one format (.clang-format); a file that drifts from it fails the run.
scripts/check-format.sh
# Every include runs the way the rooms' arrows do (the plan is in scripts/rooms.py).
scripts/rooms.py >/dev/null
# The Windows build still compiles (syntax only, with mingw-w64).
scripts/check-windows-build.sh

kmd_configure default build/default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

# Fuzzing: each reader of outside bytes for a few seconds (longer runs: see CONTRIBUTING.md).
scripts/run-fuzz.sh "${KMD_FUZZ_SECONDS:-10}"
