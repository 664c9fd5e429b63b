#!/usr/bin/env bash
# The hand history in a real window: two hands played with the keyboard, then the hand log from
# the History menu (stepping back a hand with the arrow key, closed with Escape), the statistics
# window from a click on the statistics frame and again from the menu (closed with Escape and
# with Alt+F4), and the table still playing afterwards; Exit ends the program.
#
# Usage: test_e2e_history.sh PATH_TO_ZANDREL ARTIFACTS_DIR
set -u
binary=${1:?usage: test_e2e_history.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
artifacts=${2:?usage: test_e2e_history.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
source "$(dirname "$0")/lib.sh"

xvfb_setup "$artifacts" 1280x800
rm -f "$ARTIFACTS"/e2e-history-*.png
step=0
shot() {
    step=$((step + 1))
    screenshot "$(printf 'e2e-history-%02d-%s' "$step" "$1")"
}

# True once the window shows more than a few colours: its controls and text are drawn.
window_painted() {
    window_rect "$1" && grab || return 1
    local colours
    colours=$(convert "$WORK_DIR/now.png" -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage \
        -format %k info: 2>/dev/null)
    [ "${colours:-0}" -gt 20 ]
}
# True once the screen differs from the picture FILE.
screen_changed_from() {
    grab && [ "$(differing_pixels "$1" "$WORK_DIR/now.png")" -gt 0 ]
}

[ -f "$(dirname "$binary")/libzandrel-statistics.so" ] || fail "no statistics module beside $binary"
start_program "$binary" --seed 4
TABLE_WINDOW=$(wait_for_window "Zandrel" 20) || fail "the table window did not appear"
welcome=$(wait_for_dialog 15) || fail "no welcome"
answer_dialog "$welcome" Return || fail "Return did not answer the welcome"
wait_until 10 find_surface_origin || fail "the table's surface was not found"

# Two hands, as a careful player plays them: check or call, never raise, exchange the first card.
send_keys "$TABLE_WINDOW" alt+p
play_careful_hands 2 1
[ "$HANDS_PLAYED" -ge 2 ] || fail "two hands were not played"
shot "table-after-two-hands"
[ -s "$GAME_DIR/History.db" ] || fail "no History.db beside the program"

# The hand log from the menu: Alt+I opens History, L its Hand Log.
send_keys "$TABLE_WINDOW" alt+i
send_keys "$TABLE_WINDOW" l
log_window=$(wait_for_window "Zandrel Hand Log" 10) || fail "History > Hand Log showed no hand log"
wait_until 10 window_painted "$log_window" || fail "the hand log was not painted"
shot "hand-log-latest"
grab
before="$WORK_DIR/log-latest.png"
cp "$WORK_DIR/now.png" "$before"
send_keys "$log_window" Left
wait_until 10 screen_changed_from "$before" || fail "Left did not step back a hand"
shot "hand-log-previous"
send_keys "$log_window" Escape
wait_for_window_gone "$log_window" 10 || fail "Escape did not close the hand log"

# The statistics window from a click on the statistics frame (on a seat's total).
click_surface 680 100
stats_window=$(wait_for_window "Zandrel Statistics" 15) || fail "a click on the statistics frame showed no statistics"
wait_until 10 window_painted "$stats_window" || fail "the statistics window was not painted"
shot "statistics-from-frame"
send_keys "$stats_window" Escape
wait_for_window_gone "$stats_window" 10 || fail "Escape did not close the statistics window"

# Again from the menu, then its other tab, closed by the window manager's Alt+F4.
send_keys "$TABLE_WINDOW" alt+i
send_keys "$TABLE_WINDOW" s
stats_window=$(wait_for_window "Zandrel Statistics" 10) || fail "History > Statistics showed no statistics"
send_keys "$stats_window" alt+a
wait_until 10 window_painted "$stats_window" || fail "the statistics window was not painted"
shot "statistics-all-sessions"
send_keys "$stats_window" alt+F4
wait_for_window_gone "$stats_window" 10 || fail "Alt+F4 did not close the statistics window"
program_running || fail "closing the statistics window ended the program"

# The table plays on: the next hand is dealt.
remember_table
send_keys "$TABLE_WINDOW" alt+n
wait_for_table_change 20 || fail "Alt+N did not deal after the history windows"

send_keys "$TABLE_WINDOW" alt+x
bye=$(wait_for_dialog 10) || fail "Exit showed no goodbye"
answer_dialog "$bye" Return || fail "Return did not answer the goodbye"
wait_for_exit 20 || fail "the program did not end"
[ "$PROGRAM_STATUS" = 0 ] || fail "the program ended with status $PROGRAM_STATUS"
log "PASS"
