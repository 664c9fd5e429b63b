#!/usr/bin/env bash
# The session file under hostile conditions, in a real window:
# - a FIFO named Scores.dat: the start does not hang; it is kept aside and reported;
# - a full disk: Exit tells that the save failed and offers to try again or leave; leaving keeps
#   the old file byte for byte (needs root to mount a small file system; skipped otherwise);
# - a second copy in the same folder says another copy is playing and leaves with status 1;
# - SIGHUP saves like SIGTERM;
# - kill -9 after three hands: Scores.dat holds the third hand's end, and Load Last Session goes
#   on with the fourth, which the history records once, after the first three.
#
# Usage: test_e2e_hostile.sh PATH_TO_ZANDREL ARTIFACTS_DIR
set -u
binary=${1:?usage: test_e2e_hostile.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
artifacts=${2:?usage: test_e2e_hostile.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
source "$(dirname "$0")/lib.sh"

xvfb_setup "$artifacts"
rm -f "$ARTIFACTS"/e2e-hostile-*.png
GAME_DIR="$WORK_DIR/game"
mkdir -p "$GAME_DIR"
saved='-3,1,0,2,"Ann",190,210,200,200,1,#TRUE#,4\r\n'

# Answers the welcome; sets TABLE_WINDOW.
start_to_welcome() {
    start_program "$binary" --seed 2
    TABLE_WINDOW=$(wait_for_window "Zandrel" 20) || fail "$1: the table window did not appear"
}
# Waits for a message titled $1 and puts its window in DIALOG (not in a subshell, so that a
# failure ends the test).
DIALOG=""
expect_dialog() {
    DIALOG=$(wait_for_dialog 10) || fail "$2: no '$1' message"
    [ -n "$DIALOG" ] || fail "$2: no '$1' message"
    [ "$(window_name "$DIALOG")" = "$1" ] ||
        fail "$2: the message is '$(window_name "$DIALOG")', not '$1'"
}

# ---- a FIFO where the file should be
rm -rf "${GAME_DIR:?}"/*
mkfifo "$GAME_DIR/Scores.dat"
start_to_welcome fifo
expect_dialog " Scores not read" fifo
message=$DIALOG
screenshot e2e-hostile-fifo
answer_dialog "$message" Escape || fail "fifo: the message stayed up"
expect_dialog "WELCOME TO ZANDREL" fifo
welcome=$DIALOG
answer_dialog "$welcome" Escape || fail "fifo: the welcome stayed up"
kept=("$GAME_DIR"/Scores.dat.damaged-*)
[ -p "${kept[0]}" ] || fail "fifo: the FIFO was not kept aside: $(ls "$GAME_DIR")"
kill -TERM "$PROGRAM_PID"
wait_for_exit 15 || fail "fifo: SIGTERM did not end the program"
[ "$PROGRAM_STATUS" = 0 ] || fail "fifo: ended with status $PROGRAM_STATUS"
[ -f "$GAME_DIR/Scores.dat" ] || fail "fifo: nothing saved at SIGTERM"

# ---- SIGHUP saves like SIGTERM
rm -rf "${GAME_DIR:?}"/*
# shellcheck disable=SC2059
printf -- "$saved" >"$GAME_DIR/Scores.dat"
start_to_welcome sighup
expect_dialog "WELCOME TO ZANDREL" sighup
welcome=$DIALOG
answer_dialog "$welcome" Escape || fail "sighup: the welcome stayed up"
send_keys "$TABLE_WINDOW" alt+l  # a hand of the saved session is dealt: hand 5
kill -HUP "$PROGRAM_PID"
wait_for_exit 15 || fail "sighup: SIGHUP did not end the program"
[ "$PROGRAM_STATUS" = 0 ] || fail "sighup: ended with status $PROGRAM_STATUS"
line=$(tr -d '\r\n' <"$GAME_DIR/Scores.dat")
case $line in
    '-3,1,0,2,"Ann",190,210,200,200,'*',#TRUE#,'[45]) ;;
    *) fail "sighup: saved '$line'" ;;
esac

# ---- kill -9 after hands, then Load Last Session
# Folds hand after hand, answering every message, until the New Deal button has shown $1 times
# (it shows once the hand is saved); deals again in between.
fold_hands() {
    local hands=0 state
    while true; do
        state=$(wait_for_stop 60) || fail "$2: the table showed nothing to do for 60 s"
        case $state in
            turn) send_keys "$TABLE_WINDOW" alt+f ;;
            dialog)
                DIALOG=$(find_dialog) || continue
                answer_dialog "$DIALOG" Escape || fail "$2: '$(window_name "$DIALOG")' stayed up"
                ;;
            exchange) send_keys "$TABLE_WINDOW" Return ;;
            newdeal)
                hands=$((hands + 1))
                [ "$hands" -ge "$1" ] && return 0
                remember_table
                send_keys "$TABLE_WINDOW" alt+n
                wait_for_table_change 20 || fail "$2: New Deal did not deal"
                ;;
        esac
    done
}
hands_recorded() {
    sqlite3 "$GAME_DIR/History.db" \
        "SELECT group_concat(number, ',') FROM (SELECT number FROM hand WHERE session = (SELECT max(id) FROM session) ORDER BY id)"
}
rm -rf "${GAME_DIR:?}"/*
start_to_welcome kill
expect_dialog "WELCOME TO ZANDREL" kill
answer_dialog "$DIALOG" Escape || fail "kill: the welcome stayed up"
wait_until 10 find_surface_origin || fail "kill: the table's surface was not found"
send_keys "$TABLE_WINDOW" alt+p
fold_hands 3 kill
kill -KILL "$PROGRAM_PID"
wait_for_exit 15 || fail "kill: SIGKILL did not end the program"
line=$(tr -d '\r\n' <"$GAME_DIR/Scores.dat")
case $line in
    *',#TRUE#,3') ;;
    *) fail "kill: after three hands Scores.dat holds '$line'" ;;
esac
start_to_welcome kill-load
expect_dialog "WELCOME TO ZANDREL" kill-load
answer_dialog "$DIALOG" Escape || fail "kill-load: the welcome stayed up"
wait_until 10 find_surface_origin || fail "kill-load: the table's surface was not found"
send_keys "$TABLE_WINDOW" alt+l
fold_hands 1 kill-load
send_keys "$TABLE_WINDOW" alt+x
expect_dialog "Bye for Now" kill-load
answer_dialog "$DIALOG" Escape || fail "kill-load: the goodbye stayed up"
wait_for_exit 15 || fail "kill-load: did not end after the goodbye"
line=$(tr -d '\r\n' <"$GAME_DIR/Scores.dat")
case $line in
    *',#TRUE#,4') ;;
    *) fail "kill-load: after the fourth hand Scores.dat holds '$line'" ;;
esac
if command -v sqlite3 >/dev/null; then
    recorded=$(hands_recorded)
    [ "$recorded" = "1,2,3,4" ] || fail "kill-load: the history holds hands $recorded of the session"
else
    log "kill: sqlite3 missing, the history's hands not checked"
fi

# ---- two copies in one folder
rm -rf "${GAME_DIR:?}"/*
# shellcheck disable=SC2059
printf -- "$saved" >"$GAME_DIR/Scores.dat"
start_to_welcome first
expect_dialog "WELCOME TO ZANDREL" first
welcome=$DIALOG
FIRST_PID=$PROGRAM_PID
FIRST_TABLE=$TABLE_WINDOW
(cd "$GAME_DIR" && exec env ZANDREL_NO_SOUND=1 QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$WORK_DIR/config" ./zandrel \
    >"$WORK_DIR/second.log" 2>&1) &
PROGRAM_PID=$!
TABLE_WINDOW=none
expect_dialog " Already playing" second
already=$DIALOG
screenshot e2e-hostile-second-copy
answer_dialog "$already" Escape || fail "second: the message stayed up"
wait_for_exit 15 || fail "second: the second copy did not leave"
[ "$PROGRAM_STATUS" = 1 ] || fail "second: ended with status $PROGRAM_STATUS, not 1"
PROGRAM_PID=$FIRST_PID
TABLE_WINDOW=$FIRST_TABLE
kill -0 "$FIRST_PID" || fail "the first copy ended too"
answer_dialog "$welcome" Escape || fail "first: the welcome stayed up"
send_keys "$TABLE_WINDOW" alt+x
expect_dialog "Bye for Now" first
bye=$DIALOG
answer_dialog "$bye" Escape || fail "first: the goodbye stayed up"
wait_for_exit 15 || fail "first: did not end after the goodbye"
[ ! -e "$GAME_DIR/Scores.dat.lock" ] || fail "the lock was left behind"

# ---- a full disk
if [ "$(id -u)" -ne 0 ]; then
    log "full disk: skipped (mounting needs root)"
    log "PASS"
    exit 0
fi
rm -rf "${GAME_DIR:?}"/*
mount -t tmpfs -o size=64m tmpfs "$GAME_DIR" || { log "full disk: cannot mount, skipped"; log "PASS"; exit 0; }
trap 'umount -l "$GAME_DIR" 2>/dev/null; cleanup' EXIT
# shellcheck disable=SC2059
printf -- "$saved" >"$GAME_DIR/Scores.dat"
cp "$GAME_DIR/Scores.dat" "$WORK_DIR/before"
start_to_welcome disk
expect_dialog "WELCOME TO ZANDREL" disk
welcome=$DIALOG
answer_dialog "$welcome" Escape || fail "disk: the welcome stayed up"
dd if=/dev/zero of="$GAME_DIR/filler" bs=64k 2>/dev/null
dd if=/dev/zero of="$GAME_DIR/filler2" bs=1 2>/dev/null
send_keys "$TABLE_WINDOW" alt+x
expect_dialog "Bye for Now" disk
bye=$DIALOG
answer_dialog "$bye" Escape || fail "disk: the goodbye stayed up"
expect_dialog " Scores not saved" disk
failed=$DIALOG
screenshot e2e-hostile-disk-full
answer_dialog "$failed" left || fail "disk: Try Again did not answer"  # fails again
expect_dialog " Scores not saved" disk-again
failed=$DIALOG
answer_dialog "$failed" Escape || fail "disk: Leave Unsaved did not answer"
wait_for_exit 15 || fail "disk: did not end after Leave Unsaved"
[ "$PROGRAM_STATUS" = 0 ] || fail "disk: ended with status $PROGRAM_STATUS"
cmp -s "$GAME_DIR/Scores.dat" "$WORK_DIR/before" || fail "disk: Scores.dat changed: $(cat "$GAME_DIR/Scores.dat")"
leftovers=$(find "$GAME_DIR" -name 'Scores.dat?*' ! -name 'Scores.dat.lock')
[ -z "$leftovers" ] || fail "disk: temporary files left: $leftovers"
umount -l "$GAME_DIR"
log "PASS"
