#!/usr/bin/env bash
# The table on today's screens, in a real window with a window manager: at 1366x768, at 1920x1080
# and at 3840x2160 with the window system's scale factor 2. The window opens maximised and the
# table fills it at the largest scale that fits, centred, the table colour beyond; the welcome
# stands centred over the table, drawn at its scale; a click at the scaled middle of a button
# makes its move. Screenshots of each go to ARTIFACTS_DIR (scaling-*.png); the table window at
# 1920x1080 is kept as scaling-1920x1080-window.png.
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
