#!/usr/bin/env bash
# The end of a session in a real window. A saved session in which the player has $1 left is
# loaded; the ante takes the last dollar, the player folds, and when the hand is over the session
# ends: the message titled "Play another Session or Exit", the session file saved with no session
# in progress, no New Deal button. Load Last Session then has nothing to load (" Come Back").
#
# Usage: test_e2e_session_end.sh PATH_TO_ZANDREL ARTIFACTS_DIR
set -u
binary=${1:?usage: test_e2e_session_end.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
artifacts=${2:?usage: test_e2e_session_end.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
source "$(dirname "$0")/lib.sh"

SEED=7
DEAL_SECS=60

step=0
shot() {
    step=$((step + 1))
    screenshot "$(printf 'e2e-end-%02d-%s' "$step" "$1")"
}

xvfb_setup "$artifacts"
rm -f "$ARTIFACTS"/e2e-end-*.png
GAME_DIR="$WORK_DIR/game"
mkdir -p "$GAME_DIR"
printf '7,-3,-6,2,"Tester",1,300,300,199,1,#TRUE#,9\r\n' >"$GAME_DIR/Scores.dat"

start_program "$binary" --seed "$SEED"
TABLE_WINDOW=$(wait_for_window "Zandrel" 20) || fail "the table window did not appear"
welcome=$(wait_for_dialog 10) || fail "the welcome did not appear"
[ "$(window_name "$welcome")" = "WELCOME TO ZANDREL" ] || fail "the first message is '$(window_name "$welcome")'"
answer_dialog "$welcome" Escape || fail "the welcome stayed up after Escape"
wait_until 10 find_surface_origin || fail "the table's pot frame was not found on the screen"
park_mouse
send_keys "$TABLE_WINDOW" ctrl+v

# The saved session goes on: hand 10, dealt by Nils.
send_keys "$TABLE_WINDOW" alt+l
folded=0
ended=""
while [ -z "$ended" ]; do
    state=$(wait_for_stop "$DEAL_SECS") ||
        fail "for $DEAL_SECS s the table showed no turn, message or New Deal button"
    case $state in
        turn)
            [ "$folded" = 0 ] || fail "a turn after the player folded"
            shot turn
            remember_table
            send_keys "$TABLE_WINDOW" alt+f
            wait_for_table_change 20 || fail "the table did not take the fold"
            folded=1
            log "the player folds"
            ;;
        dialog)
            id=$(find_dialog) || continue
            title=$(window_name "$id")
            log "message: '$title'"
            wait_for_dialog_painted "$id" || fail "the message '$title' did not paint itself"
            shot message
            [ "$title" = "Play another Session or Exit" ] && ended=$id
            answer_dialog "$id" Escape || fail "the message '$title' stayed up after Escape"
            ;;
        exchange) fail "the exchange was offered to a player who folded" ;;
        newdeal) fail "the New Deal button shows although the player has no money left" ;;
    esac
done
[ "$folded" = 1 ] || fail "the session ended before the player's turn"

# The session's end saved the file at once: no session in progress, the player at $0.
wait_until 10 sh -c "tr -d '\r\n' <'$GAME_DIR/Scores.dat' | grep -q '#FALSE#'" ||
    fail "the end of the session saved no file: $(tr -d '\r' <"$GAME_DIR/Scores.dat")"
log "Scores.dat: $(tr -d '\r\n' <"$GAME_DIR/Scores.dat")"
expect_field 5 '"Tester"'
expect_field 6 0
expect_field 10 2
expect_field 11 '#FALSE#'
expect_field 12 10
shot session-over
[ "$(table_state)" = busy ] || fail "the table still offers something after the session ended"

# Nothing to load now.
send_keys "$TABLE_WINDOW" alt+l
back=$(wait_for_dialog 10) || fail "Load Last Session after the end showed nothing"
[ "$(window_name "$back")" = " Come Back" ] || fail "Load Last Session showed '$(window_name "$back")'"
wait_for_dialog_painted "$back" || fail "the message did not paint itself"
shot nothing-to-load
answer_dialog "$back" Escape || fail "the message stayed up after Escape"

send_keys "$TABLE_WINDOW" alt+x
bye=$(wait_for_dialog 10) || fail "Exit showed no goodbye"
send_keys "$bye" Escape
wait_for_exit 15 || fail "the program did not end after the goodbye"
[ "$PROGRAM_STATUS" = 0 ] || fail "the program ended with status $PROGRAM_STATUS"
expect_field 11 '#FALSE#'
expect_field 12 10
log "PASS"
