#!/usr/bin/env bash
# A whole session played in a real window, as a person plays it: mouse clicks at the controls'
# places and the keyboard's access keys, with the table read back from screenshots.
#
# First start: the welcome; Help, Poker Hand Values and About opened and closed over a table that
# stays as it was; a speed change; Change Name (saved at once); Play New Session and its deal;
# two hands with every betting action (open, check, call, raise, fold), the exchange with cards
# marked and unmarked and the limit of three, the showdowns and their messages, New Deal;
# Play New Session refused; Delete Statistics refused during a hand and confirmed after it; Exit.
# Second start: Load Last Session resumes the saved session, and closing the window through the
# window manager saves as Exit does. Third start: SIGTERM in the middle of a hand saves as well.
# The file Scores.dat is checked after every save. Screenshots of the steps go to ARTIFACTS_DIR.
#
# Usage: test_e2e_session.sh PATH_TO_ZANDREL ARTIFACTS_DIR
set -u
binary=${1:?usage: test_e2e_session.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
artifacts=${2:?usage: test_e2e_session.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
source "$(dirname "$0")/lib.sh"

# With this seed the betting rule below meets every action within two hands, the player reaches
# the exchange in the first hand and wins its showdown, and folds in the second.
SEED=4
DEAL_SECS=60 # a deal takes about 7.5 s; a loaded machine may take much longer

step=0
shot() {
    step=$((step + 1))
    screenshot "$(printf 'e2e-session-%02d-%s' "$step" "$1")"
}

# ----------------------------------------------------------------------------- the player's play
#
# At each betting turn the player takes, among the buttons showing, the first action not yet
# used in this run in the order raise, call, open, check; folds once the exchange and a showdown
# of its own are behind it; otherwise calls or checks. The cards, the computer seats and this
# rule being fixed, every run plays the same hands.

declare -A USED=()
EXCHANGED=0
SHOWDOWN_SEEN=0
FOLDED_THIS_HAND=0
ACTIONS=0
TRACE=""

choose_action() {
    local shown=" $1 " a
    for a in raise call open check; do
        [[ $shown == *" $a "* ]] && [ -z "${USED[$a]:-}" ] && {
            echo "$a"
            return
        }
    done
    if [[ $shown == *" fold "* ]] && [ -z "${USED[fold]:-}" ] && [ "$EXCHANGED" = 1 ] &&
        [ "$SHOWDOWN_SEEN" = 1 ]; then
        echo fold
    elif [[ $shown == *" call "* ]]; then
        echo call
    elif [[ $shown == *" check "* ]]; then
        echo check
    else
        echo fold
    fi
}

# One betting move, by mouse on odd moves and by access key on even ones.
bet() {
    local shown action how
    shown=$(visible_buttons)
    action=$(choose_action "$shown")
    ACTIONS=$((ACTIONS + 1))
    remember_table
    if [ $((ACTIONS % 2)) = 1 ]; then
        how=mouse
        click_surface $((BUTTON_X[$action] + 50)) $((BUTTON_Y[$action] + 8))
    else
        how=key
        send_keys "$TABLE_WINDOW" "${BUTTON_KEY[$action]}"
    fi
    log "turn [$shown]: $action ($how)"
    TRACE+="[$shown]$action "
    USED[$action]=1
    [ "$action" = fold ] && FOLDED_THIS_HAND=1
    wait_for_table_change 20 || fail "the table did not take the player's $action"
}

# The player's cards: x of each position as dealt, and after marking (cards are redrawn one
# pixel to the right, except the first). Only the inside of a card is compared: its rounded,
# smoothed edges take colour from what lies beneath, and a message dialog in the middle of the
# screen may cover the top of the cards.
CARD_X=(250 312 374 436 498)
MARK_X=(250 313 375 437 499)
card_crop() { crop_piece "$1" 430 2 10 51 61 "$2"; }
back_crop() { crop_piece 354 40 2 10 51 61 "$1"; } # Nils's last card lies face down, uncovered

card_shows_back() {
    grab && card_crop "${MARK_X[$1]}" "$WORK_DIR/card.png" &&
        [ "$(differing_pixels "$WORK_DIR/card.png" "$WORK_DIR/back.png")" = 0 ]
}
card_shows_face() {
    grab && card_crop "${MARK_X[$1]}" "$WORK_DIR/card.png" &&
        [ "$(differing_pixels "$WORK_DIR/card.png" "$WORK_DIR/back.png")" -gt 0 ]
}
click_card() { click_surface $((CARD_X[$1] + 27)) 468; }

# The first exchange: mark cards 1, 2 and 3; a click on card 4 brings the limit message; card 2
# is unmarked again; cards 1 and 3 are replaced. Later exchanges keep every card.
CHECK_EXCHANGE=0
exchange() {
    if [ "$EXCHANGED" = 1 ]; then
        log "exchange: keep all cards (Alt+C)"
        TRACE+="keep "
        remember_table
        send_keys "$TABLE_WINDOW" alt+c
        wait_for_table_change 20 || fail "the exchange button did not answer to Alt+C"
        return
    fi
    shot exchange-offered
    back_crop "$WORK_DIR/back.png"
    local p
    for p in 0 1 2 3 4; do
        card_crop "${CARD_X[$p]}" "$WORK_DIR/dealt-$p.png"
        [ "$(differing_pixels "$WORK_DIR/dealt-$p.png" "$WORK_DIR/back.png")" -gt 0 ] ||
            fail "the player's card $p is face down before the exchange"
    done
    for p in 1 2 3; do
        click_card "$p"
        wait_until 10 card_shows_back "$p" || fail "card $p did not turn face down when marked"
    done
    shot three-marked
    click_card 4
    local limit title
    limit=$(wait_for_dialog 10) || fail "no limit message for a fourth card"
    title=$(window_name "$limit")
    [ "$title" = "Only 3 cards change" ] || fail "the limit message is titled '$title'"
    wait_for_dialog_painted "$limit" || fail "the limit message did not paint itself"
    shot limit-message
    card_shows_face 4 || fail "the fourth card turned although three were marked"
    answer_dialog "$limit" only || fail "the limit message stayed up after a click on its button"
    click_card 2
    wait_until 10 card_shows_face 2 || fail "card 2 did not turn face up when unmarked"
    [ "$(differing_pixels "$WORK_DIR/card.png" "$WORK_DIR/dealt-2.png")" = 0 ] ||
        fail "card 2 came back as another card"
    card_shows_back 1 && card_shows_back 3 || fail "cards 1 and 3 lost their marks"
    shot two-marked
    remember_table
    click_surface 400 530 # the green button
    wait_for_table_change 20 || fail "the exchange button did not answer to a click"
    TRACE+="exchange(1,3) "
    EXCHANGED=1
    CHECK_EXCHANGE=1
}

# After the first exchange, at the next stop: cards 1 and 3 are new, the others are the same.
# Cards 1, 2 and 3 now lie where marking redrew them, 0 and 4 where they were dealt.
check_exchanged_cards() {
    local p differ place=(250 313 375 437 498)
    grab
    for p in 0 1 2 3 4; do
        card_crop "${place[$p]}" "$WORK_DIR/now-$p.png"
        differ=$(differing_pixels "$WORK_DIR/now-$p.png" "$WORK_DIR/dealt-$p.png")
        case $p in
            1 | 3) [ "$differ" -gt 0 ] || fail "card $p was not replaced" ;;
            *) [ "$differ" = 0 ] || fail "card $p changed although it was not marked" ;;
        esac
        [ "$(differing_pixels "$WORK_DIR/now-$p.png" "$WORK_DIR/back.png")" -gt 0 ] ||
            fail "card $p is face down after the exchange"
    done
    log "cards 1 and 3 replaced, 0, 2 and 4 kept"
    CHECK_EXCHANGE=0
}

# Plays on until the New Deal button shows, answering every message on the way (by a click and
# by Escape in turn). Prints nothing; the titles of the messages go to MESSAGES.
MESSAGES=()
play_hand() {
    local state id title how answers=0
    FOLDED_THIS_HAND=0
    while true; do
        state=$(wait_for_stop "$DEAL_SECS") ||
            fail "for $DEAL_SECS s the table showed no turn, exchange, message or New Deal button"
        if [ "$CHECK_EXCHANGE" = 1 ] && [ "$state" != exchange ]; then check_exchanged_cards; fi
        case $state in
            turn) bet ;;
            exchange) exchange ;;
            dialog)
                id=$(find_dialog) || continue
                title=$(window_name "$id")
                log "message: '$title'"
                MESSAGES+=("$title")
                TRACE+="<$title> "
                wait_for_dialog_painted "$id" || fail "the message '$title' did not paint itself"
                shot "message"
                answers=$((answers + 1))
                if [ $((answers % 2)) = 1 ]; then how=only; else how=Escape; fi
                answer_dialog "$id" "$how" || fail "the message '$title' stayed up ($how)"
                ;;
            newdeal)
                [ "$answers" -gt 0 ] || fail "the hand ended without a message"
                if [ "$FOLDED_THIS_HAND" = 0 ] && [ "$EXCHANGED" = 1 ]; then SHOWDOWN_SEEN=1; fi
                return 0
                ;;
        esac
    done
}

# ------------------------------------------------------------------------------------ checks

# Pixels of the statistics frame near red (the small text is smoothed: few are pure red).
red_pixels_in_statistics() {
    grab && crop_surface 582 6 199 151 "$WORK_DIR/statistics.png" &&
        convert "$WORK_DIR/statistics.png" -fuzz 20% -fill black +opaque 'rgb(255,0,0)' \
            -fill white -opaque 'rgb(255,0,0)' -format '%[fx:int(mean*w*h+0.5)]' info:
}

check_scores_file() {
    local scores="$GAME_DIR/Scores.dat"
    [ -f "$scores" ] || fail "Scores.dat was not written"
    [ "$(tr -d '\r\n' <"$scores" | awk -F, '{print NF}')" = 12 ] || fail "Scores.dat has not 12 fields"
    [ "$(tail -c 2 "$scores" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "Scores.dat does not end in CR LF"
    log "Scores.dat: $(tr -d '\r\n' <"$scores")"
}

cash_sum() {
    echo $(($(scores_field 6) + $(scores_field 7) + $(scores_field 8) + $(scores_field 9)))
}

# Compares the table with a picture taken before, giving the window the time to repaint what a
# closed window uncovered; a lasting difference fails with both pictures kept.
table_as() {
    grab && crop_surface 0 0 800 560 "$WORK_DIR/table-now.png" &&
        [ "$(differing_pixels "$1" "$WORK_DIR/table-now.png")" = 0 ]
}
expect_table_as() {
    wait_until 10 table_as "$1" && return 0
    cp "$1" "$ARTIFACTS/e2e-session-expected-table.png"
    cp "$WORK_DIR/table-now.png" "$ARTIFACTS/e2e-session-changed-table.png"
    fail "$2: $(differing_pixels "$1" "$WORK_DIR/table-now.png") pixels of the table changed"
}

start_and_welcome() {
    start_program "$binary" --seed "$SEED"
    TABLE_WINDOW=$(wait_for_window "Zandrel" 20) || fail "the table window did not appear"
    local welcome
    welcome=$(wait_for_dialog 10) || fail "the welcome did not appear"
    [ "$(window_name "$welcome")" = "WELCOME TO ZANDREL" ] ||
        fail "the first message is '$(window_name "$welcome")', not the welcome"
    wait_for_dialog_painted "$welcome" || fail "the welcome did not paint itself"
    shot welcome
    answer_dialog "$welcome" "$1" || fail "the welcome stayed up ($1)"
}

# ============================================================================= first start
xvfb_setup "$artifacts"
rm -f "$ARTIFACTS"/e2e-session-*.png
started=$(date +%s)

start_and_welcome only
[ -e "$GAME_DIR/Scores.dat" ] && fail "Scores.dat was written before any save"
wait_until 10 find_surface_origin || fail "the table's pot frame was not found on the screen"
park_mouse

# A speed from the menu: Alt+S opens it with its first item, "Very Fast", chosen.
# An open menu is a window of the program that carries only the program's name.
menu_open() {
    local id
    for id in $(program_windows); do [ "$(window_name "$id")" = zandrel ] && return 0; done
    return 1
}
send_keys "$TABLE_WINDOW" alt+s
wait_until 5 menu_open || fail "the speed menu did not open"
shot speed-menu
send_keys "$TABLE_WINDOW" Return

# Change Name: the input box, a name typed, Return; the file is saved at once.
grab
crop_surface 66 392 120 22 "$WORK_DIR/name-before.png"
send_keys "$TABLE_WINDOW" alt+c
box=$(wait_for_dialog 10) || fail "Change Name showed no input box"
[ "$(window_name "$box")" = "New Name" ] || fail "the input box is titled '$(window_name "$box")'"
send_keys "$box" ctrl+a
xdotool type --delay 20 "Tester"
shot change-name
send_keys "$box" Return
wait_for_window_gone "$box" 10 || fail "the input box stayed up after Return"
wait_until 10 test -f "$GAME_DIR/Scores.dat" || fail "Change Name did not save the file"
check_scores_file
expect_field 5 '"Tester"'
expect_field 11 '#FALSE#'
name_changed() {
    grab && crop_surface 66 392 120 22 "$WORK_DIR/name-after.png" &&
        [ "$(differing_pixels "$WORK_DIR/name-before.png" "$WORK_DIR/name-after.png")" -gt 0 ]
}
wait_until 10 name_changed || fail "the player's name label did not change"

# Play New Session deals the first hand; the player acts first.
send_keys "$TABLE_WINDOW" alt+p
state=$(wait_for_stop "$DEAL_SECS") || fail "no turn after the deal of the first hand"
[ "$state" = turn ] || fail "after the first deal the table shows '$state', not the player's turn"
shot first-deal
read -r session hands <<<"$(rgb_at 10 10 10 70)"
[ "$session" = "255,128,0" ] && [ "$hands" = "255,128,0" ] ||
    fail "the session and hand-number labels are not showing after the deal"
# The player's five cards lie face up, the last card of each computer hand face down.
back_crop "$WORK_DIR/back.png"
for x in "${CARD_X[@]}"; do
    card_crop "$x" "$WORK_DIR/card.png"
    [ "$(differing_pixels "$WORK_DIR/card.png" "$WORK_DIR/back.png")" -gt 0 ] ||
        fail "the player's card at x $x was dealt face down"
done
for x in 154 654; do # Hector's and Kurt's last cards
    crop_piece "$x" 200 2 10 51 61 "$WORK_DIR/card.png"
    [ "$(differing_pixels "$WORK_DIR/card.png" "$WORK_DIR/back.png")" = 0 ] ||
        fail "the computer hand whose last card lies at x $x does not show a card back"
done
crop_surface 8 64 137 49 "$WORK_DIR/hand-number-1.png"

play_hand
log "hand 1: ${MESSAGES[*]}"
shot first-hand-over

# Help, Poker Hand Values and About over the table, which must look the same afterwards.
park_mouse
grab
crop_surface 0 0 800 560 "$WORK_DIR/table-between.png"
send_keys "$TABLE_WINDOW" alt+h
help=$(wait_for_dialog 10) || fail "Help showed no page"
[ "$(window_name "$help")" = "Zandrel Help Page 1" ] || fail "the help page is titled '$(window_name "$help")'"
shot help
send_keys "$help" alt+x
wait_for_window_gone "$help" 10 || fail "the help page stayed up after Alt+X"
expect_table_as "$WORK_DIR/table-between.png" "after Help"

# "Poker Hand Values" has no access key: the mouse finds it as the seventh item of the menu bar,
# the items being runs of text with wider gaps between them than between their words.
# The bar grows with the window, so the strip reaches to its right end (the window frame as
# wide on both sides).
bar_width=$(( $(identify -format %w "$WORK_DIR/now.png") - 2 * MENU_X ))
menu_x=$(convert "$WORK_DIR/now.png" -crop "${bar_width}x13+$MENU_X+$((MENU_Y - 16))" +repage \
    -fill white -opaque 'rgb(128,64,0)' -fill black +opaque white -negate -scale "${bar_width}x1!" \
    -depth 8 txt:- | awk -F'[ ,:()]+' 'NR > 1 {
        x = $1; ink = ($3 > 0)
        if (ink) { if (!run) { start = x; run = 1 }; last = x }
        else if (run && x - last >= 10) { n++; mid[n] = int((start + last) / 2); run = 0 }
    } END { if (run) { n++; mid[n] = int((start + last) / 2) }; if (n == 11) print mid[7] }')
[ -n "$menu_x" ] || fail "the menu bar does not show its eleven items"
click_screen $((MENU_X + menu_x)) $((MENU_Y - 10))
values=$(wait_for_dialog 10) || fail "Poker Hand Values showed no page"
[ "$(window_name "$values")" = "Poker Hand Values" ] || fail "the page is titled '$(window_name "$values")'"
shot hand-values
window_rect "$values"
# Its Exit button, at (544, 504) of the 775 by 568 page, which is drawn at the largest scale that
# fits its window, centred in it.
read -r exit_x exit_y < <(awk -v w="$WIN_W" -v h="$WIN_H" 'BEGIN {
    s = w / 775; if (h / 568 < s) s = h / 568
    printf "%d %d\n", (w - 775 * s) / 2 + 594 * s, (h - 568 * s) / 2 + 512 * s }')
click_screen $((WIN_X + exit_x)) $((WIN_Y + exit_y))
wait_for_window_gone "$values" 10 || fail "the hand-values page stayed up after Exit"
expect_table_as "$WORK_DIR/table-between.png" "after Poker Hand Values"

send_keys "$TABLE_WINDOW" alt+a
about=$(wait_for_dialog 10) || fail "About showed no box"
shot about
window_rect "$about"
click_screen $((WIN_X + $(scaled 260))) $((WIN_Y + $(scaled 317))) # O.K., at the table's scale
wait_for_window_gone "$about" 10 || fail "the About box stayed up after O.K."
expect_table_as "$WORK_DIR/table-between.png" "after About"

# Play New Session in the middle of a session asks; "Exit." (the right button) changes nothing.
send_keys "$TABLE_WINDOW" alt+p
ask=$(wait_for_dialog 10) || fail "Play New Session during a session did not ask"
[ "$(window_name "$ask")" = " Stop current Session and start new one?" ] ||
    fail "Play New Session asked '$(window_name "$ask")'"
wait_for_dialog_painted "$ask" || fail "the question did not paint itself"
shot new-session-asked
answer_dialog "$ask" right || fail "the question stayed up after a click on \"Exit.\""
park_mouse
expect_table_as "$WORK_DIR/table-between.png" "after refusing a new session"

# The second hand, from the New Deal button's access key. Delete Statistics is refused during it.
send_keys "$TABLE_WINDOW" alt+n
state=$(wait_for_stop "$DEAL_SECS") || fail "no turn after New Deal"
[ "$state" = turn ] || fail "after New Deal the table shows '$state', not the player's turn"
shot second-deal
crop_surface 8 64 137 49 "$WORK_DIR/hand-number-2.png"
[ "$(differing_pixels "$WORK_DIR/hand-number-1.png" "$WORK_DIR/hand-number-2.png")" -gt 0 ] ||
    fail "the hand-number label reads the same in the second hand"
send_keys "$TABLE_WINDOW" alt+d
refused=$(wait_for_dialog 10) || fail "Delete Statistics during a hand showed nothing"
[ "$(window_name "$refused")" = " Come Back" ] ||
    fail "Delete Statistics during a hand showed '$(window_name "$refused")'"
wait_for_dialog_painted "$refused" || fail "the refusal did not paint itself"
shot statistics-refused
answer_dialog "$refused" only || fail "the refusal stayed up after a click on its button"
play_hand
log "after hand 2: ${MESSAGES[*]}"
shot second-hand-over

# Every betting action, the exchange and a showdown with the player in were met.
for action in open check call raise fold; do
    [ -n "${USED[$action]:-}" ] || fail "the player never could $action (trace: $TRACE)"
done
[ "$EXCHANGED" = 1 ] && [ "$SHOWDOWN_SEEN" = 1 ] || fail "no exchange or no showdown (trace: $TRACE)"
log "played: $TRACE"

# Delete Statistics between hands: confirmed with its left button, "Erase Statistics?".
[ "$(red_pixels_in_statistics)" -gt 0 ] || fail "no negative total shown in red before the deletion"
send_keys "$TABLE_WINDOW" alt+d
confirm=$(wait_for_dialog 10) || fail "Delete Statistics asked nothing"
[ "$(window_name "$confirm")" = " Middle of Game" ] || fail "Delete Statistics asked '$(window_name "$confirm")'"
wait_for_dialog_painted "$confirm" || fail "the confirmation did not paint itself"
shot statistics-confirm
answer_dialog "$confirm" left || fail "the confirmation stayed up after \"Erase Statistics?\""
wait_until 5 test "$(red_pixels_in_statistics)" = 0 || fail "totals still shown in red after the deletion"
shot statistics-deleted

# Exit: the goodbye, then the session is saved as it stands.
send_keys "$TABLE_WINDOW" alt+x
bye=$(wait_for_dialog 10) || fail "Exit showed no goodbye"
[ "$(window_name "$bye")" = "Bye for Now" ] || fail "Exit showed '$(window_name "$bye")'"
wait_for_dialog_painted "$bye" || fail "the goodbye did not paint itself"
shot goodbye
click_dialog_button "$bye" only
wait_for_exit 15 || fail "the program did not end after the goodbye"
[ "$PROGRAM_STATUS" = 0 ] || fail "the program ended with status $PROGRAM_STATUS"
check_scores_file
for f in 1 2 3 4; do expect_field $f 0; done
expect_field 5 '"Tester"'
expect_field 10 0 # Kurt dealt the first hand, the player the second
expect_field 11 '#TRUE#'
expect_field 12 2
[ "$(cash_sum)" = 800 ] || fail "the seats' cash does not add up to 800"
saved_cash=$(for f in 6 7 8 9; do scores_field $f; done | tr '\n' ' ')
log "first start done after $(($(date +%s) - started)) s"

# ======================================================= second start: Load Last Session
start_and_welcome Escape
send_keys "$TABLE_WINDOW" alt+l
state=$(wait_for_stop "$DEAL_SECS") || fail "Load Last Session dealt no hand"
shot resumed-deal
log "resumed hand waits at: $state"
# The window manager's close request (Alt+F4) is Exit: goodbye, then the save.
send_keys "$TABLE_WINDOW" alt+F4
bye=$(wait_for_dialog 10) || fail "no goodbye after Alt+F4"
[ "$(window_name "$bye")" = "Bye for Now" ] || fail "Alt+F4 showed '$(window_name "$bye")'"
send_keys "$bye" Escape
wait_for_exit 15 || fail "the program did not end after Alt+F4 and the goodbye"
[ "$PROGRAM_STATUS" = 0 ] || fail "the program ended with status $PROGRAM_STATUS"
check_scores_file
expect_field 5 '"Tester"'
expect_field 10 1 # one seat on from the saved dealer
expect_field 11 '#TRUE#'
expect_field 12 3 # one above the saved hand number
# The resumed hand was abandoned: every seat has its stake back.
for f in 1 2 3 4; do expect_field $f 0; done
[ "$(for f in 6 7 8 9; do scores_field $f; done | tr '\n' ' ')" = "$saved_cash" ] ||
    fail "the abandoned hand kept money: cash was $saved_cash"

# ============================================================== third start: SIGTERM
start_and_welcome Escape
send_keys "$TABLE_WINDOW" alt+l
state=$(wait_for_stop "$DEAL_SECS") || fail "Load Last Session dealt no hand"
log "resumed hand waits at: $state"
shot before-sigterm
kill -TERM "$PROGRAM_PID"
wait_for_exit 15 || fail "the program did not end on SIGTERM (a dialog waiting?)"
[ "$PROGRAM_STATUS" = 0 ] || fail "the program ended with status $PROGRAM_STATUS on SIGTERM"
check_scores_file
expect_field 10 2
expect_field 11 '#TRUE#'
expect_field 12 4
[ "$(for f in 6 7 8 9; do scores_field $f; done | tr '\n' ' ')" = "$saved_cash" ] ||
    fail "the hand ended by SIGTERM kept money: cash was $saved_cash"

log "PASS after $(($(date +%s) - started)) s"
