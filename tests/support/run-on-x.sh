#!/usr/bin/env bash
# Runs a test program on a real X server of its own, as a person's desktop shows windows: Xvfb on a free display,
# the xcb platform, no window manager. The server stops with the program (also when the program is killed: it
# ends with its last client).
#   run-on-x.sh WIDTHxHEIGHT program [arguments...]
set -uo pipefail

size=$1
shift
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: run scripts/install-deps.sh" >&2
  exit 1
fi

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it takes connections.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -terminate 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
display=
read -r -t 30 display <"$work/display" || true
if [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

# Under the sanitizers: what the desktop's libraries keep is not a leak of the program.
lsan="suppressions=$(cd "$(dirname "$0")" && pwd)/x11-leaks.supp"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb DRAVIK_X_SCREEN="$size" LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}$lsan" "$@"
