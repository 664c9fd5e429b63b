#!/usr/bin/env bash
# A whole hand played with the keyboard alone, in a real window: the welcome by Return, Alt+P, the
# betting by the buttons' Alt keys, cards marked with 1 to 5 and exchanged by Return, every
# message answered by Return, New Deal by Alt+N, and Exit answered by Return.
#
# Usage: test_e2e_keyboard.sh PATH_TO_ZANDREL ARTIFACTS_DIR
set -u
binary=${1:?usage: test_e2e_keyboard.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
artifacts=${2:?usage: test_e2e_keyboard.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
source "$(dirname "$0")/lib.sh"

xvfb_setup "$artifacts"
rm -f "$ARTIFACTS"/e2e-keyboard-*.png
step=0
shot() {
    step=$((step + 1))
    screenshot "$(printf 'e2e-keyboard-%02d-%s' "$step" "$1")"
}

start_program "$binary" --seed 4
TABLE_WINDOW=$(wait_for_window "Zandrel" 20) || fail "the table window did not appear"
welcome=$(wait_for_dialog 15) || fail "no welcome"
[ "$(window_name "$welcome")" = "WELCOME TO ZANDREL" ] || fail "the first message is '$(window_name "$welcome")'"
answer_dialog "$welcome" Return || fail "Return did not answer the welcome"
wait_until 10 find_surface_origin || fail "the table's surface was not found"

send_keys "$TABLE_WINDOW" alt+p
hands_done=0
exchanged=0
moves=0
while [ "$moves" -lt 60 ]; do
    moves=$((moves + 1))
    state=$(wait_for_stop 60) || fail "the table never waited for the player"
    case $state in
        dialog)
            id=$(find_dialog) || continue
            log "message '$(window_name "$id")': Return"
            shot "message"
            answer_dialog "$id" Return || fail "Return did not answer '$(window_name "$id")'"
            ;;
        turn)
            shown=" $(visible_buttons) "
            if [[ $shown == *" check "* ]]; then key=alt+c; elif [[ $shown == *" call "* ]]; then key=alt+a; else key=alt+f; fi
            log "turn [$shown]: $key"
            remember_table
            send_keys "$TABLE_WINDOW" "$key"
            wait_for_table_change 20 || fail "the table did not take $key"
            ;;
        exchange)
            shot "exchange-offered"
            remember_table
            send_keys "$TABLE_WINDOW" 1
            wait_for_table_change 10 || fail "key 1 did not mark the first card"
            send_keys "$TABLE_WINDOW" 3
            send_keys "$TABLE_WINDOW" 5
            send_keys "$TABLE_WINDOW" 5  # and unmarked again
            shot "marked"
            remember_table
            send_keys "$TABLE_WINDOW" Return
            wait_for_table_change 20 || fail "Return did not exchange"
            exchanged=1
            ;;
        newdeal)
            hands_done=$((hands_done + 1))
            shot "hand-over"
            [ "$hands_done" -ge 2 ] && break
            remember_table
            send_keys "$TABLE_WINDOW" alt+n
            wait_for_table_change 20 || fail "Alt+N did not deal"
            ;;
    esac
done
[ "$hands_done" -ge 2 ] || fail "two hands were not played in $moves moves"
[ "$exchanged" = 1 ] || fail "the exchange was never offered"

send_keys "$TABLE_WINDOW" alt+x
bye=$(wait_for_dialog 10) || fail "Exit showed no goodbye"
[ "$(window_name "$bye")" = "Bye for Now" ] || fail "Exit showed '$(window_name "$bye")'"
answer_dialog "$bye" Return || fail "Return did not answer the goodbye"
wait_for_exit 15 || fail "the program did not end"
[ "$PROGRAM_STATUS" = 0 ] || fail "the program ended with status $PROGRAM_STATUS"
[ "$(scores_field 12)" = 2 ] || fail "Scores.dat holds hand $(scores_field 12), not 2"
log "PASS"
