#!/usr/bin/env bash
# The program in a real X session: it opens the table window titled "Zandrel" with the welcome
# dialog over it, the welcome is answered from the keyboard, a close request from the window
# manager (Alt+F4) leads to the goodbye dialog, and after it the program ends having written its
# session file beside itself. Before that, a bad command line is refused with status 2.
#
# Usage: test_smoke.sh PATH_TO_ZANDREL ARTIFACTS_DIR
set -u
binary=${1:?usage: test_smoke.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
artifacts=${2:?usage: test_smoke.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
source "$(dirname "$0")/lib.sh"

# The command line is read before any window opens.
"$binary" --help | grep -q -- '--seed N' || { echo "FAIL: --help shows no usage" >&2; exit 1; }
for bad in "--seed abc" "--seed -1" "--seed 18446744073709551616" "--seed" "--no-such-option"; do
    # shellcheck disable=SC2086
    QT_QPA_PLATFORM=offscreen "$binary" $bad >/dev/null 2>&1
    status=$?
    [ "$status" = 2 ] || { echo "FAIL: '$bad' ended with status $status, not 2" >&2; exit 1; }
done

xvfb_setup "$artifacts"
start_program "$binary" --seed 1

table=$(wait_for_window "Zandrel" 20) || fail "the table window did not appear"
log "table window $table"
welcome=$(wait_for_other_window 10 "$table") || fail "the welcome dialog did not appear"
log "welcome dialog $welcome"
screenshot "smoke-welcome"

# The welcome has one button; Escape answers with the rightmost button shown.
send_keys "$welcome" Escape
wait_for_window_gone "$welcome" 10 || fail "the welcome dialog stayed up after Escape"
program_running || fail "the program ended after the welcome"
[ -e "$GAME_DIR/Scores.dat" ] && fail "Scores.dat was written before Exit"
screenshot "smoke-table"

# The window manager's close request is Exit: the goodbye dialog comes up first.
send_keys "$table" alt+F4
bye=$(wait_for_other_window 10 "$table") || fail "no goodbye dialog after Alt+F4"
log "goodbye dialog $bye"
program_running || fail "the program ended before the goodbye was answered"
screenshot "smoke-goodbye"
send_keys "$bye" Escape

wait_for_exit 15 || fail "the program did not end after the goodbye"
[ "$PROGRAM_STATUS" = 0 ] || fail "the program ended with status $PROGRAM_STATUS"

scores="$GAME_DIR/Scores.dat"
[ -f "$scores" ] || fail "Scores.dat was not written"
line=$(cat "$scores")
fields=$(printf '%s' "$line" | tr -d '\r\n' | awk -F, '{print NF}')
[ "$fields" = 12 ] || fail "Scores.dat has $fields fields, not 12: $line"
[ "$(tail -c 2 "$scores" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "Scores.dat does not end in CR LF"
[ "$(wc -l <"$scores")" = 1 ] || fail "Scores.dat holds more than one line"
log "Scores.dat: $(tr -d '\r' <"$scores")"
log "PASS"
