#!/usr/bin/env bash
# The odds in a real window, on a screen of 1366x768 and again on one of 1920x1080: Ctrl+D
# turns them on, the panel takes its room beside the table (the table is drawn smaller and
# nothing of it is covered), two hands are played with the keyboard while it shows the figures
# (at every betting decision and at the exchange, before and after a card is marked), Ctrl+D
# turns it off and a third hand is played with the table as before. Screenshots of every step
# are kept, named by the screen's size.
#
# Usage: test_e2e_odds.sh PATH_TO_ZANDREL ARTIFACTS_DIR
set -u
binary=${1:?usage: test_e2e_odds.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
artifacts=${2:?usage: test_e2e_odds.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
source "$(dirname "$0")/lib.sh"

rm -f "$artifacts"/e2e-odds-*.png
step=0
shot() {
    step=$((step + 1))
    screenshot "$(printf 'e2e-odds-%s-%02d-%s' "$screen" "$step" "$1")"
}

# The table's place and scale from the pot frame alone, wherever the table lies in the window
# (the panel beside it leaves the table less room than the window).
find_table_beside_panel() {
    grab || return 1
    local box
    box=$(convert "$WORK_DIR/now.png" -fill black +opaque 'rgb(0,128,0)' -format '%@' info:)
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    read -r SCALE SURFACE_X SURFACE_Y <<<"$(awk -v bw="${BASH_REMATCH[1]}" -v bx="${BASH_REMATCH[3]}" \
        -v by="${BASH_REMATCH[4]}" -v dpr="$DPR" '
        function r(v) { return int(v + 0.5) }
        BEGIN { s = bw / dpr / 302; printf "%.12f %d %d\n", s, bx - dpr * r(238 * s), by - dpr * r(126 * s) }')"
    log "table at ($SURFACE_X, $SURFACE_Y), scale $SCALE"
}

# Plays hands with the keyboard until `hands` have ended (checking, calling or folding; marking
# the first card at the exchange).
play_hands() {
    local hands=$1 label=$2 done_hands=0 moves=0 state shown key id
    while [ "$moves" -lt 80 ]; do
        moves=$((moves + 1))
        state=$(wait_for_stop 60) || fail "the table never waited for the player"
        case $state in
            dialog)
                id=$(find_dialog) || continue
                answer_dialog "$id" Return || fail "Return did not answer '$(window_name "$id")'"
                ;;
            turn)
                shown=" $(visible_buttons) "
                if [[ $shown == *" check "* ]]; then key=alt+c; elif [[ $shown == *" call "* ]]; then key=alt+a; else key=alt+f; fi
                sleep 0.5  # the first figures come within a fraction of a second
                shot "$label-turn"
                remember_table
                send_keys "$TABLE_WINDOW" "$key"
                wait_for_table_change 20 || fail "the table did not take $key"
                ;;
            exchange)
                sleep 0.5  # the first figures come within a fraction of a second
                shot "$label-exchange"
                remember_table
                send_keys "$TABLE_WINDOW" 1
                wait_for_table_change 10 || fail "key 1 did not mark the first card"
                shot "$label-exchange-marked"
                remember_table
                send_keys "$TABLE_WINDOW" Return
                wait_for_table_change 20 || fail "Return did not exchange"
                ;;
            newdeal)
                done_hands=$((done_hands + 1))
                shot "$label-hand-over"
                [ "$done_hands" -ge "$hands" ] && return 0
                remember_table
                send_keys "$TABLE_WINDOW" alt+n
                wait_for_table_change 20 || fail "Alt+N did not deal"
                ;;
        esac
    done
    fail "$hands hands were not played in $moves moves"
}

smaller() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b - 0.01) }'; }
room_for_panel() { find_table_beside_panel && smaller "$SCALE" "$off_scale"; }
room_given_back() { find_surface_origin && [ "$SCALE" = "$off_scale" ]; }

for screen in 1366x768 1920x1080; do
    xvfb_setup "$artifacts" "$screen"
    step=0
    start_program "$binary" --seed 4
    TABLE_WINDOW=$(wait_for_window "Zandrel" 20) || fail "the table window did not appear"
    welcome=$(wait_for_dialog 15) || fail "no welcome"
    answer_dialog "$welcome" Return || fail "Return did not answer the welcome"
    wait_until 10 find_surface_origin || fail "the table's surface was not found"
    off_scale=$SCALE
    shot "odds-off"

    send_keys "$TABLE_WINDOW" ctrl+d
    wait_until 10 room_for_panel ||
        fail "Ctrl+D did not make room for the odds"
    shot "odds-on"
    # The table now ends left of the panel: the panel's part of the window is not the table's.
    window_rect "$TABLE_WINDOW" || fail "the window was not found"
    right=$(awk -v x="$SURFACE_X" -v s="$SCALE" -v dpr="$DPR" 'BEGIN { print x + dpr * int(800 * s + 0.5) }')
    [ "$right" -le $((WIN_X + WIN_W)) ] || fail "the table runs under the panel"

    send_keys "$TABLE_WINDOW" alt+p
    play_hands 2 on

    send_keys "$TABLE_WINDOW" ctrl+d
    wait_until 10 room_given_back ||
        fail "Ctrl+D did not give the table its room back"
    shot "odds-off-again"
    remember_table
    send_keys "$TABLE_WINDOW" alt+n
    wait_for_table_change 20 || fail "Alt+N did not deal"
    play_hands 1 off

    send_keys "$TABLE_WINDOW" alt+x
    bye=$(wait_for_dialog 10) || fail "Exit showed no goodbye"
    answer_dialog "$bye" Return || fail "Return did not answer the goodbye"
    wait_for_exit 15 || fail "the program did not end"
    xvfb_stop
done
log "PASS"
