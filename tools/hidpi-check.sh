#!/usr/bin/env bash
# Opens the main window, the show results window, the journal and the photo album of a sample
# record book under Xvfb at QT_SCALE_FACTOR 1, 1.5 and 2, saves a screenshot of each into
# OUT/SCALE/ and prints the program's resident memory with all of them opened.
# usage: bash tools/hidpi-check.sh [BUILD_DIR] [OUT]   (needs xvfb, xdotool, imagemagick)
set -euo pipefail
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-/tmp/haltrin-hidpi}")
rm -rf "$out" && mkdir -p "$out"

if [ "${HALTRIN_HIDPI_SCALE:-}" = "" ]; then
  for scale in 1 1.5 2; do
    size=$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 1300 * s, 1000 * s }')
    HALTRIN_HIDPI_SCALE=$scale xvfb-run -a -s "-screen 0 ${size}x24" \
      bash "$0" "$build" "$out/$scale" 2>/dev/null | grep -v '^X Error\|^  '
  done
  exit 0
fi

# One scale, inside Xvfb: Bob has no password; keys stand for the buttons' underlined letters.
"$build/haltrin" --folder "$out/data" --sample-data >/dev/null 2>&1
export QT_SCALE_FACTOR=$HALTRIN_HIDPI_SCALE
memory() { echo "- $1: $(grep -h VmRSS /proc/$pid/status | tr -s ' \t' ' ')"; }
"$build/haltrin" --folder "$out/data" >"$out/log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
sleep 4
close() { local w; w=$(xdotool search --name "$1" | tail -1) || return 0; xdotool windowfocus --sync "$w" key "$2"; sleep 1; }
close "Tip of the Day" Escape
close "Setup Wizard" alt+c
main=$(xdotool search --name "Haltrin$" | tail -1)
import -window root "$out/main.png"
memory "main window"
xdotool windowfocus --sync "$main" key alt+s; sleep 1; xdotool key Down Return; sleep 3
import -window root "$out/results.png"
memory "show results"
xdotool key alt+e; sleep 1
xdotool windowfocus --sync "$main" key alt+j; sleep 3
import -window root "$out/journal.png"
memory "journal"
xdotool key alt+e; sleep 1
xdotool windowfocus --sync "$main" key alt+p; sleep 3
import -window root "$out/album.png"
memory "photo album"
echo "QT_SCALE_FACTOR=$QT_SCALE_FACTOR, every window opened: $(grep -h 'VmRSS\|VmHWM' /proc/$pid/status | tr -s ' \t\n' ' ')"
