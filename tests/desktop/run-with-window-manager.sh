#!/usr/bin/env bash
# Runs a test program on an X server of its own (Xvfb, 1920 x 1080, on a display number
# the server picks as free) under the openbox window manager, as a desktop user has them.
# The server and the manager end with the test; its exit status is the test's.
set -euo pipefail

work=$(mktemp -d)
xvfb=
openbox=
finish() {
  [ -n "$openbox" ] && kill "$openbox" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# Xvfb writes the number of the display it took to this descriptor.
exec {displayfd}>"$work/display"
Xvfb -displayfd "$displayfd" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY=":$(head -n1 "$work/display")"
# The desktop platform, whatever the caller set for headless tests; no Wayland.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# In sanitizer builds: what the desktop platform's libraries keep is not a leak of ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp"
# The manager's stock configuration, not the calling user's. It announces itself on the
# display before it handles windows; its start-up command runs once it does.
XDG_CONFIG_HOME="$work" openbox --sm-disable --startup "touch $work/ready" >"$work/openbox.log" 2>&1 &
openbox=$!
for _ in $(seq 100); do
  [ -e "$work/ready" ] && break
  kill -0 "$openbox" 2>/dev/null || { cat "$work/openbox.log" >&2; exit 1; }
  sleep 0.1
done
[ -e "$work/ready" ] || { echo "openbox did not start" >&2; cat "$work/openbox.log" >&2; exit 1; }

"$@"
