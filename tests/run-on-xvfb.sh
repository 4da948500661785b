#!/usr/bin/env bash
# Runs one test program on an Xvfb display of its own, under a window manager unless
# KMD_TEST_WM=none, and ends the display afterwards.
set -u
source "$(dirname "$0")/display.sh"
trap kmd_stop_display EXIT
kmd_start_display || exit 1
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP
"$@"
