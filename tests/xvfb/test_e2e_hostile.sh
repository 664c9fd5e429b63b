#!/usr/bin/env bash
# The session file under hostile conditions, in a real window:
# - a FIFO named Scores.dat: the start does not hang; it is kept aside and reported;
# - a full disk: Exit tells that the save failed and offers to try again or leave; leaving keeps
#   the old file byte for byte (needs root to mount a small file system; skipped otherwise);
# - a second copy in the same folder says another copy is playing and leaves with status 1; a
#   folder named as the lock shuts no copy out;
# - SIGHUP saves like SIGTERM;
# - a history over 16 MiB damaged in the middle of the hands' tables is found, said, kept aside;
# - window places no screen has, in the settings file or on the command line: the window opens
#   on the screen, without taking gigabytes; places at the screen's edges for a window larger than
#   asked (its minimum size, the odds' panel at the start or on Ctrl+D) end on the screen too, on
#   two screen sizes;
# - a file-size limit (ulimit -f): the writes fail and are told (the history, a failed save), and
#   neither the game nor zandrel-sim is killed by SIGXFSZ;
# - a FIFO in place of the settings file: the start goes on with the defaults and leaves it be.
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

# ---- a history over 16 MiB damaged in the middle of its hands' own tables: the check of the
# whole file in the background finds it, the game says so, the file is kept aside, and the
# hands played go into a new one.
sim="$(dirname "$binary")/zandrel-sim"
if [ -x "$sim" ] && python3 -c 'import sqlite3' 2>/dev/null; then
    rm -rf "${GAME_DIR:?}"/*
    "$sim" --hands 200 --seed 4 --history "$GAME_DIR/History.db" >/dev/null ||
        fail "damaged history: zandrel-sim made no history"
    python3 - "$GAME_DIR/History.db" <<'PY' || fail "damaged history: the file could not be damaged"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT INTO action VALUES (0, 0, 0, 0, zeroblob(17000000), 0, NULL)")
db.commit()
page = db.execute("PRAGMA page_size").fetchone()[0]
leaves = [r[0] for r in db.execute(
    "SELECT pageno FROM dbstat WHERE name = 'seat' AND pagetype = 'leaf' ORDER BY pageno")]
db.close()
assert len(leaves) > 2
with open(sys.argv[1], "r+b") as f:
    f.seek((leaves[len(leaves) // 2] - 1) * page)
    f.write(b"\x7f" * 64)
PY
    cp "$GAME_DIR/History.db" "$WORK_DIR/damaged-history"
    start_to_welcome damaged-history
    told=""
    hands=0
    while [ -z "$told" ]; do
        state=$(wait_for_stop 60) || fail "damaged history: the table showed nothing to do for 60 s"
        case $state in
            turn) send_keys "$TABLE_WINDOW" alt+f ;;
            exchange) send_keys "$TABLE_WINDOW" Return ;;
            dialog)
                DIALOG=$(find_dialog) || continue
                title=$(window_name "$DIALOG")
                [ "$title" = " About your History" ] && told=yes && screenshot e2e-hostile-damaged-history
                [ "$title" = "WELCOME TO ZANDREL" ] && welcomed=yes
                answer_dialog "$DIALOG" Escape || fail "damaged history: '$title' stayed up"
                if [ "${welcomed:-}" = yes ] && [ "$hands" = 0 ]; then
                    wait_until 10 find_surface_origin || fail "damaged history: no table on the screen"
                    hands=1
                    send_keys "$TABLE_WINDOW" alt+p
                fi
                welcomed=""
                ;;
            newdeal)
                hands=$((hands + 1))
                [ "$hands" -gt 8 ] && fail "damaged history: nothing said after seven hands"
                remember_table
                send_keys "$TABLE_WINDOW" alt+n
                wait_for_table_change 20 || fail "damaged history: New Deal did not deal"
                ;;
        esac
    done
    kept=("$GAME_DIR"/History.db.damaged-*)
    [ -f "${kept[0]}" ] || fail "damaged history: nothing kept aside: $(ls "$GAME_DIR")"
    # Kept as it was (SQLite may count a change in its header, in the first 100 bytes).
    cmp -s -i 100 "${kept[0]}" "$WORK_DIR/damaged-history" ||
        fail "damaged history: the file kept aside is not the damaged file"
    kill -TERM "$PROGRAM_PID"
    wait_for_exit 15 || fail "damaged history: SIGTERM did not end the program"
    recorded=$(python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT count(*) FROM hand").fetchone()[0])' "$GAME_DIR/History.db")
    [ "$recorded" -ge 1 ] || fail "damaged history: the new history holds $recorded hands"
    log "damaged history: told, kept aside, $recorded hands in the new one"
else
    log "damaged history: no zandrel-sim or python3's sqlite3; its case skipped"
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

# ---- a folder named Scores.dat.lock: no copy leaves one, so it shuts nobody out, and is said
rm -rf "${GAME_DIR:?}"/*
mkdir -p "$GAME_DIR/Scores.dat.lock"
start_to_welcome lock-folder
expect_dialog "WELCOME TO ZANDREL" lock-folder
answer_dialog "$DIALOG" Escape || fail "lock-folder: the welcome stayed up"
grep -q 'Scores.dat.lock is not a regular file' "$WORK_DIR/program.log" ||
    fail "lock-folder: nothing said about the lock"
kill -TERM "$PROGRAM_PID"
wait_for_exit 15 || fail "lock-folder: SIGTERM did not end the program"
[ "$PROGRAM_STATUS" = 0 ] || fail "lock-folder: ended with status $PROGRAM_STATUS"
[ -f "$GAME_DIR/Scores.dat" ] || fail "lock-folder: nothing saved"
[ -d "$GAME_DIR/Scores.dat.lock" ] || fail "lock-folder: the folder was not left as it was"

# ---- window places that no screen has (the screen is 1024x768)
# A number as four big-endian bytes, escaped as the settings file writes bytes.
xhex() { printf '\\x%s' $(printf '%08x' $(($1 & 0xFFFFFFFF)) | sed 's/../& /g'); }
# A window place X Y W H as the settings keep it (saveGeometry's bytes), saved on a screen of
# width SCREEN_W.
saved_place() {
    local rect
    rect="$(xhex "$1")$(xhex "$2")$(xhex $(($1 + $3 - 1)))$(xhex $(($2 + $4 - 1)))"
    printf '@ByteArray(\\x01\\xd9\\xd0\\xcb\\x00\\x03\\x00\\x00%s%s%s\\x00\\x00%s%s)' \
        "$rect" "$rect" "$(xhex 0)" "$(xhex "$5")" "$rect"
}
SCREEN_W=1024
SCREEN_H=768
table_on_screen() {
    window_rect "$TABLE_WINDOW" || return 1
    [ "$WIN_X" -ge 0 ] && [ "$WIN_Y" -ge 0 ] && [ $((WIN_X + WIN_W)) -le "$SCREEN_W" ] &&
        [ $((WIN_Y + WIN_H)) -le "$SCREEN_H" ]
}
# The table's window all on the screen (it may be moved there just after a change of size).
expect_table_on_screen() {
    wait_until 5 table_on_screen ||
        fail "$1: the table is at ${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}, off the ${SCREEN_W}x${SCREEN_H} screen"
    log "$1: the table is at ${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y} on the ${SCREEN_W}x${SCREEN_H} screen"
}
table_grown() {
    window_rect "$TABLE_WINDOW" && [ "$WIN_W" != "$WIDTH_BEFORE" ]
}
# Starts with the given arguments; the table must open on the screen, and the program must not
# have held more than a few hundred megabytes on the way. With AFTER_WELCOME set, those keys
# are typed into the table after the welcome, and the table must still be on the screen.
expect_window_on_screen() {  # CASE ARGS...
    local case=$1 peak
    shift
    start_program "$binary" --seed 2 "$@"
    TABLE_WINDOW=$(wait_for_window "Zandrel" 30) || fail "$case: the table window did not appear"
    expect_dialog "WELCOME TO ZANDREL" "$case"
    screenshot "e2e-hostile-place-$case"
    peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$PROGRAM_PID/status")
    [ -n "$peak" ] && [ "$peak" -lt 1000000 ] || fail "$case: the program held $peak kB"
    expect_table_on_screen "$case"
    WIDTH_BEFORE=$WIN_W
    # No window manager gives the welcome the focus (nor takes it back from the pointer).
    xdotool windowfocus --sync "$DIALOG" 2>/dev/null
    answer_dialog "$DIALOG" Escape || fail "$case: the welcome stayed up"
    if [ -n "${AFTER_WELCOME:-}" ]; then
        # The table takes keys once it is drawn again without the welcome.
        wait_until 10 find_surface_origin || fail "$case: the table's surface was not found"
        # No window manager to activate it: the focus is given straight.
        xdotool windowfocus --sync "$TABLE_WINDOW"
        xdotool key --clearmodifiers "$AFTER_WELCOME"
        # The window changes its size once the keys are taken; it must end on the screen.
        wait_until 10 table_grown || fail "$case: $AFTER_WELCOME did not change the window"
        expect_table_on_screen "$case after $AFTER_WELCOME"
        screenshot "e2e-hostile-place-$case-after"
    fi
    kill -TERM "$PROGRAM_PID"
    wait_for_exit 15 || fail "$case: SIGTERM did not end the program"
    [ "$PROGRAM_STATUS" = 0 ] || fail "$case: ended with status $PROGRAM_STATUS"
}
# The window manager makes every window fill the screen; without it the window stands where the
# program puts it, as under a manager that honours the places asked for.
kill "$WM_PID"
wait "$WM_PID" 2>/dev/null
WM_PID=""
xprop -root -remove _NET_SUPPORTING_WM_CHECK
while read -r case x y w h screen_w; do
    rm -rf "${GAME_DIR:?}"/*
    mkdir -p "$WORK_DIR/config/zandrel"
    printf '[window]\ngeometry=%s\nmaximised=false\n' "$(saved_place "$x" "$y" "$w" "$h" "$screen_w")" \
        >"$WORK_DIR/config/zandrel/zandrel.conf"
    expect_window_on_screen "$case"
done <<'PLACES'
settings-99999 0 0 99999 99999 1024
settings-near-int-max 0 0 2147483640 2147483640 1024
settings-negative -30000 -20000 800 600 1024
settings-3840x2160-off-screen 1280 0 3840 2160 1024
PLACES
rm -f "$WORK_DIR/config/zandrel/zandrel.conf"
expect_window_on_screen command-line -geometry 100000x100000+0+0
# Places at the screen's edges, for a window that cannot be as small as asked (its minimum
# size) or that grows by the odds' panel, at the start or on Ctrl+D: the window is fitted to
# the screen again after every change of its size. On this screen and on a wider one.
window_edges() {  # the rows, for the screen SCREEN_W x SCREEN_H
    local odds
    for odds in false true; do
        cat <<ROWS
odds-$odds-100x100-0-0 $odds - -geometry 100x100-0-0
odds-$odds-1x1-at-the-corner $odds - -geometry 1x1+$((SCREEN_W - 1))+$((SCREEN_H - 1))
odds-$odds-800x600-0-0 $odds - -geometry 800x600-0-0
ROWS
    done
    # A window that the panel widens (where the screen is wide enough for it), in the corner.
    local w=600 h=439
    [ "$SCREEN_W" -ge 1200 ] && w=800 h=579
    echo "ctrl-d-at-the-corner false ctrl+d -geometry ${w}x${h}+$((SCREEN_W - w))+$((SCREEN_H - h))"
}
place_at_the_edges() {
    local case odds keys args
    while read -r case odds keys args; do
        mkdir -p "$WORK_DIR/config/zandrel"
        printf '[game]\nodds=%s\n' "$odds" >"$WORK_DIR/config/zandrel/zandrel.conf"
        AFTER_WELCOME=""
        [ "$keys" = - ] || AFTER_WELCOME=$keys
        # shellcheck disable=SC2086
        expect_window_on_screen "${SCREEN_W}x${SCREEN_H}-$case" $args
    done < <(window_edges)
    AFTER_WELCOME=""
    rm -f "$WORK_DIR/config/zandrel/zandrel.conf"
}
place_at_the_edges
# The same on a 1280x800 screen, then back to this one for what follows.
xvfb_stop
xvfb_setup "$artifacts" 1280x800
kill "$WM_PID"
wait "$WM_PID" 2>/dev/null
WM_PID=""
xprop -root -remove _NET_SUPPORTING_WM_CHECK
GAME_DIR="$WORK_DIR/game"
mkdir -p "$GAME_DIR"
SCREEN_W=1280
SCREEN_H=800
place_at_the_edges
xvfb_stop
xvfb_setup "$artifacts"
GAME_DIR="$WORK_DIR/game"
mkdir -p "$GAME_DIR"

# ---- a FIFO in place of the settings file: the start does not wait on it, and leaving keeps it
rm -rf "${GAME_DIR:?}"/*
mkdir -p "$WORK_DIR/config/zandrel"
rm -f "$WORK_DIR/config/zandrel/zandrel.conf"
mkfifo "$WORK_DIR/config/zandrel/zandrel.conf" || fail "settings-fifo: no FIFO could be made"
start_to_welcome settings-fifo
expect_dialog "WELCOME TO ZANDREL" settings-fifo
answer_dialog "$DIALOG" Escape || fail "settings-fifo: the welcome stayed up"
kill -TERM "$PROGRAM_PID"
wait_for_exit 15 || fail "settings-fifo: SIGTERM did not end the program"
[ "$PROGRAM_STATUS" = 0 ] || fail "settings-fifo: ended with status $PROGRAM_STATUS"
[ -p "$WORK_DIR/config/zandrel/zandrel.conf" ] || fail "settings-fifo: the FIFO was written over"
grep -q 'zandrel.conf is not a regular file' "$WORK_DIR/program.log" ||
    fail "settings-fifo: nothing said about the settings file"
rm -f "$WORK_DIR/config/zandrel/zandrel.conf"

# ---- a file-size limit
sim="$(dirname "$binary")/zandrel-sim"
if [ -x "$sim" ]; then
    (ulimit -S -f 64 && exec "$sim" --hands 200000 --seed 3 --history "$WORK_DIR/limited.db") \
        >"$WORK_DIR/sim.out" 2>"$WORK_DIR/sim.err"
    status=$?
    [ "$status" = 1 ] ||
        fail "file-size limit: zandrel-sim ended with status $status, not 1: $(cat "$WORK_DIR/sim.err")"
    grep -q '^zandrel-sim: .' "$WORK_DIR/sim.err" || fail "file-size limit: zandrel-sim told nothing"
    grep -q '^hands 200000,' "$WORK_DIR/sim.out" ||
        fail "file-size limit: zandrel-sim printed no results: $(cat "$WORK_DIR/sim.out")"
    log "file-size limit: zandrel-sim said: $(tr '\n' ' ' <"$WORK_DIR/sim.err")"
else
    log "file-size limit: no zandrel-sim beside the program; its case skipped"
fi
# The game with no room at all for a file: the history cannot be made, the save fails, and the
# game plays on. Its output goes through a process started before the limit.
rm -rf "${GAME_DIR:?}"/*
cp "$binary" "$(dirname "$binary")"/*.wav "$(dirname "$binary")"/libzandrel-*.so "$GAME_DIR/" 2>/dev/null
# shellcheck disable=SC2059
printf -- "$saved" >"$GAME_DIR/Scores.dat"
cp "$GAME_DIR/Scores.dat" "$WORK_DIR/before"
(
    exec > >(cat >"$WORK_DIR/program.log") 2>&1
    cd "$GAME_DIR" && ulimit -S -f 0 &&
        exec env ZANDREL_NO_SOUND=1 QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$WORK_DIR/config" \
            ./zandrel --seed 2
) &
PROGRAM_PID=$!
TABLE_WINDOW=$(wait_for_window "Zandrel" 30) || fail "file-size limit: the table window did not appear"
expect_dialog " About your History" file-size-limit
screenshot e2e-hostile-file-size-history
answer_dialog "$DIALOG" Escape || fail "file-size limit: the history's message stayed up"
expect_dialog "WELCOME TO ZANDREL" file-size-limit
answer_dialog "$DIALOG" Escape || fail "file-size limit: the welcome stayed up"
find_surface_origin || fail "file-size limit: the table was not found on the screen"
send_keys "$TABLE_WINDOW" alt+l  # a hand of the saved session is dealt
state=$(wait_for_stop 60) || fail "file-size limit: the hand did not come to the player"
log "file-size limit: the table waits: $state"
program_running || fail "file-size limit: the game ended while playing"
send_keys "$TABLE_WINDOW" alt+x
expect_dialog "Bye for Now" file-size-limit
answer_dialog "$DIALOG" Escape || fail "file-size limit: the goodbye stayed up"
expect_dialog " Scores not saved" file-size-limit
screenshot e2e-hostile-file-size-save
answer_dialog "$DIALOG" Escape || fail "file-size limit: Leave Unsaved did not answer"
wait_for_exit 15 || fail "file-size limit: did not end after Leave Unsaved"
[ "$PROGRAM_STATUS" = 0 ] || fail "file-size limit: ended with status $PROGRAM_STATUS"
cmp -s "$GAME_DIR/Scores.dat" "$WORK_DIR/before" ||
    fail "file-size limit: Scores.dat changed: $(cat "$GAME_DIR/Scores.dat")"

# ---- a full disk
if [ "$(id -u)" -ne 0 ]; then
    log "full disk: skipped (mounting needs root)"
    log "PASS"
    exit 0
fi
rm -rf "${GAME_DIR:?}"/*
mount -t tmpfs -o size=64m tmpfs "$GAME_DIR" || { log "full disk: cannot mount, skipped"; log "PASS"; exit 0; }
# The test's own status is kept through the unmount (cleanup exits with the status it finds).
trap 'status=$?; umount -l "$GAME_DIR" 2>/dev/null; (exit "$status"); cleanup' EXIT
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
# Try Again fails again: the same message window comes back at once, so the second failure is
# seen in the program's report of it.
tries=$(grep -c 'could not be saved' "$WORK_DIR/program.log")
wait_for_dialog_painted "$failed" || fail "disk: the message was not drawn"
click_dialog_button "$failed" left || fail "disk: Try Again could not be clicked"
wait_until 10 sh -c "[ \$(grep -c 'could not be saved' '$WORK_DIR/program.log') -gt $tries ]" ||
    fail "disk: Try Again did not try again"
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
