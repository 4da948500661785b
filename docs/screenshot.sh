#!/bin/bash
# Draws docs/window.png, the README's picture of the main window: the program on a private Xvfb
# display under openbox, on Tuesday 10 September 2024 at 10.05 (a numerator week, the second
# lesson running), with the sample timetable and six rows on show.
#
#   docs/screenshot.sh [build/default/bin/kortelmund]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/default/bin/kortelmund}")
source "$root/tests/display.sh"

work=$(mktemp -d)
trap 'kmd_stop_display; rm -rf "$work"' EXIT
kmd_start_display
cp "$program" "$work/kortelmund"
cp "$root/docs/sample/kmd.kmd" "$work/"
# Lectures navy, labs green, exercises maroon (0x00BBGGRR).
printf '[options]\r\nfname=kmd.kmd\r\npar=6\r\nlekcolor=8388608\r\nlabcolor=32768\r\nuprcolor=128\r\n' \
    >"$work/kmd1.ini"

cd "$work"
KMD_FIRST_PAINT_PROBE=1 NO_FAKE_STAT=1 faketime '2024-09-10 10:05:00' ./kortelmund 2>probe.txt &
app=$!
# The window is on the screen once the program reports its first paint.
for _ in $(seq 600); do
    grep -q '^first-paint-ms' probe.txt 2>/dev/null && break
    sleep 0.05
done
window=$(xdotool search --name '^Kortelmund v' | head -1)
xdotool mousemove 5 1000 # away from the title letters
import -frame -window "$window" -strip +dither -colors 255 "PNG8:$root/docs/window.png"
kill "$app"
wait "$app" 2>/dev/null || true
echo "docs/window.png"
