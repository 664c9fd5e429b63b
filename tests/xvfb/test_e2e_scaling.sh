#!/usr/bin/env bash
# The table on today's screens, in a real window with a window manager: at 1366x768, at 1920x1080
# and at 3840x2160 with the window system's scale factor 2. The window opens maximised and the
# table fills it at the largest scale that fits, centred, the table colour beyond; the welcome
# stands centred over the table, drawn at its scale; a click at the scaled middle of a button
# makes its move. Then every window opens (help, hand values, About, the name box, hand log,
# statistics) and every kind of message shows (a win, the questions with two buttons, a command
# refused, the goodbye, and the message of a second copy, as large as the others). Screenshots of
# each go to ARTIFACTS_DIR (scaling-*.png); the table window at 1920x1080 is kept as
# scaling-1920x1080-window.png.
#
# Usage: test_e2e_scaling.sh PATH_TO_ZANDREL ARTIFACTS_DIR
set -u
binary=${1:?usage: test_e2e_scaling.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
artifacts=${2:?usage: test_e2e_scaling.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
source "$(dirname "$0")/lib.sh"

DEAL_SECS=60

# Fails unless A and B are within TOLERANCE of each other.
expect_near() {
    local a=$1 b=$2 tolerance=$3 what=$4
    [ $((a > b ? a - b : b - a)) -le "$tolerance" ] || fail "$what: $a, not $b (within $tolerance)"
}

# Shows the message up now, keeps a screenshot NAME and answers it by HOW (only, left, right).
# With TITLE, fails unless the message carries that title.
shoot_message() {
    local name=$1 how=$2 title=${3:-} id
    id=$(wait_for_dialog 10) || fail "$name: no message came up"
    [ -z "$title" ] || [ "$(window_name "$id")" = "$title" ] ||
        fail "$name: the message is '$(window_name "$id")', not '$title'"
    wait_for_dialog_painted "$id" || fail "$name: the message did not paint itself"
    screenshot "$name"
    answer_dialog "$id" "$how" || fail "$name: the message stayed up"
}

# Opens a window by KEYS (typed into the table), keeps a screenshot NAME and closes it with
# Escape. Fails unless a window named TITLE came up.
shoot_window() {
    local name=$1 title=$2 id
    shift 2
    send_keys "$TABLE_WINDOW" "$@"
    id=$(wait_for_dialog 10) || fail "$name: '$title' did not open"
    [ "$(window_name "$id")" = "$title" ] || fail "$name: '$(window_name "$id")' opened, not '$title'"
    sleep 0.5 # its first paint
    screenshot "$name"
    send_keys "$id" Escape
    wait_for_window_gone "$id" 10 || fail "$name: '$title' stayed up after Escape"
}

# Plays the hand under way to its end by folding, the winner's message kept as NAME.
fold_to_the_end() {
    local name=$1 state moves=0
    while [ "$moves" -lt 30 ]; do
        moves=$((moves + 1))
        state=$(wait_for_stop "$DEAL_SECS") || fail "$name: the hand stopped moving"
        case $state in
            turn)
                remember_table
                send_keys "$TABLE_WINDOW" alt+f
                wait_for_table_change 20 || fail "$name: Alt+F did not fold"
                ;;
            exchange) send_keys "$TABLE_WINDOW" Return ;;
            dialog) shoot_message "$name" only ;;
            newdeal) return 0 ;;
        esac
    done
    fail "$name: the hand did not end"
}

# Every window and every kind of message, from the middle of the first hand on.
tour() {
    local name=$1 welcome_width=$2
    fold_to_the_end "$name-message-win"
    send_keys "$TABLE_WINDOW" alt+d
    shoot_message "$name-message-question" right " Middle of Game"
    # Between hands no button of the table takes Alt+C or Alt+A from the menu.
    shoot_window "$name-name-box" "New Name" alt+c
    shoot_window "$name-about" "Zandrel" alt+a

    remember_table
    send_keys "$TABLE_WINDOW" alt+n
    wait_for_table_change 20 || fail "$name: Alt+N did not deal"
    [ "$(wait_for_stop "$DEAL_SECS")" = turn ] || fail "$name: no turn in the second hand"
    screenshot "$name-second-hand"
    send_keys "$TABLE_WINDOW" alt+d
    shoot_message "$name-message-refused" only " Come Back"
    send_keys "$TABLE_WINDOW" alt+p
    shoot_message "$name-message-three-way" right
    shoot_window "$name-help" "Zandrel Help Page 1" alt+h
    shoot_window "$name-hand-values" "Poker Hand Values" alt+v
    shoot_window "$name-hand-log" "Zandrel Hand Log" alt+i l
    shoot_window "$name-statistics" "Zandrel Statistics" alt+i s

    # A second copy, which finds the first one playing: its message, drawn before there is a
    # table, as large as the welcome was.
    local second id
    (cd "$GAME_DIR" && exec env ZANDREL_NO_SOUND=1 QT_QPA_PLATFORM=xcb \
        XDG_CONFIG_HOME="$WORK_DIR/config" ./zandrel >"$WORK_DIR/second.log" 2>&1) &
    second=$!
    id=$(poll_for 20 sh -c "xdotool search --onlyvisible --pid $second --name 'Already playing' | head -1") ||
        fail "$name: the second copy showed no message"
    wait_for_dialog_painted "$id" || fail "$name: the second copy's message did not paint itself"
    screenshot "$name-message-already-playing"
    window_rect "$id"
    expect_near "$WIN_W" "$welcome_width" $((welcome_width / 20)) \
        "$name: the second copy's message's width against the welcome's"
    click_dialog_button "$id" only
    wait_until 15 sh -c "! kill -0 $second 2>/dev/null" || fail "$name: the second copy did not end"
}

run_on_screen() {
    local screen=$1 factor=$2 name="scaling-$1"
    [ "$factor" = 1 ] || name+="-x$factor"
    export QT_SCALE_FACTOR=$factor
    DPR=$factor
    xvfb_setup "$artifacts" "$screen"
    rm -f "$ARTIFACTS/$name"-*.png
    start_program "$binary" --seed 4
    TABLE_WINDOW=$(wait_for_window "Zandrel" 20) || fail "$name: the table window did not appear"
    local welcome
    welcome=$(wait_for_dialog 10) || fail "$name: the welcome did not appear"
    wait_for_dialog_painted "$welcome" || fail "$name: the welcome did not paint itself"
    # The pot frame shows around the welcome, which is narrower.
    wait_until 10 find_surface_origin || fail "$name: the table's pot frame was not found"
    screenshot "$name-welcome"

    # Maximised: the window takes the width of the screen, less the window manager's frame.
    window_rect "$TABLE_WINDOW"
    local table_x=$WIN_X table_y=$WIN_Y window_w=$WIN_W window_h=$WIN_H
    expect_near "$window_w" "${screen%x*}" 16 "$name: the window's width"

    # The table fills the window below the menu bar within a pixel in one direction, centred in
    # both (every length in device pixels).
    local table_w table_h surface_h left right top bottom
    table_w=$(scaled 800)
    table_h=$(scaled 560)
    surface_h=$((table_y + window_h - MENU_Y))
    left=$((SURFACE_X - table_x))
    right=$((table_x + window_w - SURFACE_X - table_w))
    top=$((SURFACE_Y - MENU_Y))
    bottom=$((MENU_Y + surface_h - SURFACE_Y - table_h))
    log "$name: table ${table_w}x$table_h in ${window_w}x$surface_h, margins $left $right $top $bottom"
    [ "$left" -le $((DPR)) ] || [ "$top" -le $((DPR)) ] ||
        fail "$name: the table fills neither the width nor the height (margins $left, $top)"
    expect_near "$left" "$right" $((DPR)) "$name: the left margin against the right"
    expect_near "$top" "$bottom" $((DPR)) "$name: the top margin against the bottom"
    local fitted
    fitted=$(awk -v w="$window_w" -v h="$surface_h" -v d="$DPR" \
        'BEGIN { s = w / 800; if (h / 560 < s) s = h / 560; printf "%d", d * int(800 * s / d + 0.5) }')
    expect_near "$table_w" "$fitted" $((DPR)) "$name: the table's width"

    # Drawn at that scale: Kurt's portrait in the middle of its place, Nils's name plate's dark
    # grey, the table colour in the margins and just beyond the portrait.
    grab
    read -r kurt nils <<<"$(rgb_at 760 238 452 34)"
    [ "$kurt" != "128,64,0" ] || fail "$name: no portrait of Kurt at its scaled place"
    [ "$nils" = "64,64,64" ] || fail "$name: Nils's name plate is not at its scaled place ($nils)"
    [ "$(rgb_at 796 238)" = "128,64,0" ] || fail "$name: the portrait reaches beyond its place"
    [ "$(screen_rgb $((table_x + window_w - 1)) $((table_y + window_h - 1)))" = "128,64,0" ] ||
        fail "$name: the bottom right corner is not the table colour"

    # The welcome: centred over the table, 300 pixels wide at the table's scale.
    window_rect "$welcome"
    expect_near "$WIN_W" "$(scaled 300)" $((DPR)) "$name: the welcome's width"
    expect_near $((WIN_X + WIN_W / 2)) $((SURFACE_X + table_w / 2)) $((DPR)) \
        "$name: the welcome's centre across"
    expect_near $((WIN_Y + WIN_H / 2)) $((SURFACE_Y + table_h / 2)) $((DPR)) \
        "$name: the welcome's centre down"
    local welcome_width=$WIN_W
    answer_dialog "$welcome" only || fail "$name: the welcome stayed up after a click on its button"

    # A hand at the fastest speed; the player's first move by a click at the scaled middle of
    # Check (at (688, 424) of the design, 103 by 28).
    park_mouse
    send_keys "$TABLE_WINDOW" ctrl+v
    send_keys "$TABLE_WINDOW" alt+p
    local state
    state=$(wait_for_stop "$DEAL_SECS") || fail "$name: no turn after the deal"
    [ "$state" = turn ] || fail "$name: after the deal the table shows '$state', not the turn"
    [[ " $(visible_buttons) " == *" check "* ]] || fail "$name: no Check button at the first turn"
    screenshot "$name-table"
    [ "$screen" = 1920x1080 ] && import -window "$TABLE_WINDOW" "$ARTIFACTS/$name-window.png"
    grab
    remember_table
    click_surface $((688 + 51)) $((424 + 14))
    wait_for_table_change 20 || fail "$name: the click on Check changed nothing"
    state=$(wait_for_stop "$DEAL_SECS") || fail "$name: the game did not go on after Check"
    log "$name: after Check the table shows '$state'"
    screenshot "$name-after-check"

    tour "$name" "$welcome_width"

    send_keys "$TABLE_WINDOW" alt+F4
    local bye
    bye=$(wait_for_dialog 10) || fail "$name: no goodbye after Alt+F4"
    answer_dialog "$bye" only || true
    wait_for_exit 15 || fail "$name: the program did not end after the goodbye"
    xvfb_stop
    log "$name: PASS"
}

run_on_screen 1366x768 1
run_on_screen 1920x1080 1
run_on_screen 3840x2160 2
log "PASS"
