#!/usr/bin/env bash
# The game played by a screen reader: a session bus and the accessibility bus are started here,
# the program joins it, and a client of the accessibility interface alone (a11y_client.py: no
# mouse, no keys) answers the welcome, starts a session from the menu, plays three whole hands
# by the buttons' and cards' press actions, hears the moves told and checks at every step that
# no card the player cannot see is named; it turns the odds on from the History menu and reads
# their figures. The program then leaves through Exit.
#
# Skips (status 77) only when the accessibility bus cannot be started on this machine.
# Usage: test_e2e_accessibility.sh PATH_TO_ZANDREL ARTIFACTS_DIR
set -u
binary=${1:?usage: test_e2e_accessibility.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
artifacts=${2:?usage: test_e2e_accessibility.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"

# The client needs the Debian packages python3-pyatspi, at-spi2-core and dbus (scripts/deps
# --test installs them): without them the test fails, it does not skip.
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
command -v dbus-daemon >/dev/null || { echo "FAIL: dbus-daemon is missing (Debian package dbus)" >&2; exit 1; }
[ -x "$launcher" ] || { echo "FAIL: $launcher is missing (Debian package at-spi2-core)" >&2; exit 1; }
"$python" -c 'import pyatspi' 2>/dev/null ||
    { echo "FAIL: $python cannot import pyatspi (Debian package python3-pyatspi)" >&2; exit 1; }

xvfb_setup "$artifacts"

DBUS_PID=""
A11Y_PID=""
stop_buses() {
    local status=$?
    [ -n "$A11Y_PID" ] && kill "$A11Y_PID" 2>/dev/null && wait "$A11Y_PID" 2>/dev/null
    [ -n "$DBUS_PID" ] && kill "$DBUS_PID" 2>/dev/null
    (exit "$status")
    cleanup
}
trap stop_buses EXIT

skip() {
    echo "SKIP: $*" >&2
    exit 77
}

# A session bus of our own, and the accessibility bus on it.
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$WORK_DIR/dbus.address" 4>"$WORK_DIR/dbus.pid" 2>"$WORK_DIR/dbus.log" ||
    skip "the session bus did not start: $(cat "$WORK_DIR/dbus.log")"
DBUS_PID=$(head -n1 "$WORK_DIR/dbus.pid")
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$WORK_DIR/dbus.address")
export DBUS_SESSION_BUS_ADDRESS
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || skip "the session bus gave no address"
"$launcher" --launch-immediately >"$WORK_DIR/a11y-bus.log" 2>&1 &
A11Y_PID=$!
a11y_bus_up() {
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
        2>/dev/null | grep -q 'unix:'
}
wait_until 20 a11y_bus_up ||
    skip "the accessibility bus did not start: $(cat "$WORK_DIR/a11y-bus.log")"
log "session bus $DBUS_SESSION_BUS_ADDRESS, accessibility bus up"

# Qt joins the accessibility bus without waiting to be asked by a screen reader.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program "$binary" --seed 1
wait_for_window "Zandrel" 20 >/dev/null || fail "the table window did not appear"

timeout 300 "$python" "$here/a11y_client.py" 3 240 >"$WORK_DIR/client.log" 2>&1
client=$?
sed 's/^/    /' "$WORK_DIR/client.log" >&2
[ "$client" = 0 ] || fail "the accessibility client failed (status $client)"
grep -qx OK "$WORK_DIR/client.log" || fail "the accessibility client did not finish"

wait_for_exit 20 || fail "the program did not end after Exit"
[ "$PROGRAM_STATUS" = 0 ] || fail "the program ended with status $PROGRAM_STATUS"
[ -s "$GAME_DIR/Scores.dat" ] || fail "no session file after Exit"
log "PASS"
