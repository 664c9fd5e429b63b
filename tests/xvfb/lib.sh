# Helpers for the real-window tests: a virtual X server with a small window manager, the program
# started in a scratch copy of its folder, and bounded waits for its windows. Source this file;
# call xvfb_setup first and leave the cleanup to the EXIT trap it installs.
#
#   xvfb_setup ARTIFACTS_DIR     start Xvfb and the window manager; make $WORK_DIR
#   start_program BINARY [ARGS]  copy BINARY and its .wav files into $WORK_DIR/game and start it
#   wait_for_window NAME [SECS]  print the id of a visible window whose name is NAME exactly
#   wait_for_other_window SECS ID...  print the id of another visible window (a dialog)
#   wait_for_window_gone ID [SECS]    wait until that window is hidden or closed
#   wait_for_exit [SECS]         wait for the program to end; its exit code in $PROGRAM_STATUS
#   send_keys WINDOW KEY...      type keys (xdotool names) into a window
#   screenshot NAME              save the whole screen as $ARTIFACTS/NAME.png
#   fail MESSAGE                 print the message with a screenshot and exit 1

XVFB_PID=""
WM_PID=""
PROGRAM_PID=""
PROGRAM_STATUS=""
WORK_DIR=""
ARTIFACTS=""
GAME_DIR=""

log() { echo "[$(date +%H:%M:%S)] $*" >&2; }

cleanup() {
    local status=$?
    [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null && wait "$PROGRAM_PID" 2>/dev/null
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    [ -n "$WORK_DIR" ] && [ -d "$WORK_DIR" ] && rm -rf "$WORK_DIR"
    exit "$status"
}

fail() {
    log "FAIL: $*"
    [ -n "$XVFB_PID" ] && screenshot "failure" 2>/dev/null
    if [ -n "$GAME_DIR" ] && [ -f "$WORK_DIR/program.log" ]; then
        log "program output:"
        sed 's/^/    /' "$WORK_DIR/program.log" >&2
    fi
    exit 1
}

# Polls a command every 0.1 s until it succeeds or SECS have passed.
wait_until() {
    local secs=$1
    shift
    local tries=$((secs * 10))
    while [ "$tries" -gt 0 ]; do
        "$@" && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

xvfb_setup() {
    ARTIFACTS=$1
    mkdir -p "$ARTIFACTS"
    for tool in Xvfb xdotool xdpyinfo matchbox-window-manager import; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
    done
    WORK_DIR=$(mktemp -d /tmp/zandrel-xvfb.XXXXXX)
    trap cleanup EXIT
    trap 'exit 130' INT TERM

    # A display number that no other server holds.
    local n tries
    for n in $(seq 90 140); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$WORK_DIR/xvfb.log" 2>&1 &
        XVFB_PID=$!
        export DISPLAY=":$n"
        tries=100
        while [ "$tries" -gt 0 ] && kill -0 "$XVFB_PID" 2>/dev/null && ! our_server_ready "$n"; do
            sleep 0.1
            tries=$((tries - 1))
        done
        our_server_ready "$n" && break
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=""
    done
    [ -n "$XVFB_PID" ] || { echo "could not start Xvfb" >&2; exit 1; }
    log "Xvfb on $DISPLAY"

    # The window manager closes windows with Alt+F4 and nothing else: its usual keys (Alt+N,
    # Alt+P, Alt+C, Alt+D...) would take the game's own access keys.
    printf '<alt>f4=close\n' >"$WORK_DIR/kbdconfig"
    matchbox-window-manager -use_titlebar yes -kbdconfig "$WORK_DIR/kbdconfig" \
        >"$WORK_DIR/wm.log" 2>&1 &
    WM_PID=$!
    wait_until 10 wm_running || { echo "the window manager did not start" >&2; exit 1; }
}

# True once our Xvfb holds display N (its lock names our server, not one started meanwhile by
# someone else) and answers.
our_server_ready() {
    kill -0 "$XVFB_PID" 2>/dev/null || return 1
    [ "$(tr -d ' \n' <"/tmp/.X$1-lock" 2>/dev/null)" = "$XVFB_PID" ] || return 1
    xdpyinfo >/dev/null 2>&1
}

# True once a window manager has announced itself on the root window.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_program() {
    local binary=$1
    shift
    GAME_DIR="$WORK_DIR/game"
    mkdir -p "$GAME_DIR"
    cp "$binary" "$GAME_DIR/"
    cp "$(dirname "$binary")"/*.wav "$GAME_DIR/" 2>/dev/null || true
    (cd "$GAME_DIR" && exec env ZANDREL_NO_SOUND=1 QT_QPA_PLATFORM=xcb \
        "./$(basename "$binary")" "$@" >"$WORK_DIR/program.log" 2>&1) &
    PROGRAM_PID=$!
    log "started $(basename "$binary") (pid $PROGRAM_PID) in $GAME_DIR"
}

program_running() { [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; }

# The visible windows of the program, one id a line.
program_windows() {
    [ -n "$PROGRAM_PID" ] && xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null
}

# A visible window of the program whose name is exactly NAME (xdotool's own search ignores case).
find_window() {
    local id
    for id in $(program_windows); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
    done
    return 1
}

# A visible window of the program other than the given ones (a dialog over the table).
find_other_window() {
    local id skip found
    for id in $(program_windows); do
        found=1
        for skip in "$@"; do [ "$id" = "$skip" ] && found=0; done
        [ "$found" = 1 ] && { echo "$id"; return 0; }
    done
    return 1
}

wait_for_window() {
    local name=$1 secs=${2:-15}
    poll_for "$secs" find_window "$name"
}

# Prints the id of a visible window of the program other than the given ones.
wait_for_other_window() {
    local secs=$1
    shift
    poll_for "$secs" find_other_window "$@"
}

# Runs a command that prints something on success, every 0.1 s for up to SECS seconds, while the
# program runs; prints its output.
poll_for() {
    local secs=$1 id="" tries
    shift
    tries=$((secs * 10))
    while [ "$tries" -gt 0 ]; do
        id=$("$@")
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        program_running || return 1
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

# Waits until the window is no longer visible.
wait_for_window_gone() {
    local id=$1 secs=${2:-10}
    wait_until "$secs" window_gone "$id"
}
window_gone() { ! program_windows | grep -qx "$1"; }

wait_for_exit() {
    local secs=${1:-15}
    wait_until "$secs" sh -c "! kill -0 $PROGRAM_PID 2>/dev/null" || return 1
    wait "$PROGRAM_PID"
    PROGRAM_STATUS=$?
    PROGRAM_PID=""
    return 0
}

# Gives the window the focus and types the keys as a user would (through the X server, so the
# window manager sees them too).
send_keys() {
    local window=$1
    shift
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers "$@"
}

screenshot() {
    import -window root "$ARTIFACTS/$1.png" && log "screenshot $ARTIFACTS/$1.png"
}
