# Helpers for the real-window tests: a virtual X server with a small window manager, the program
# started in a scratch copy of its folder, and bounded waits for its windows. Source this file;
# call xvfb_setup first and leave the cleanup to the EXIT trap it installs.
#
#   xvfb_setup ARTIFACTS_DIR [WxH]  start Xvfb (a screen of WxH, 1024x768 unless given) and the
#                                window manager; make $WORK_DIR
#   xvfb_stop                    end them (and the program), for another xvfb_setup
#   start_program BINARY [ARGS]  copy BINARY, its .wav files and modules into $WORK_DIR/game and
#                                start it
#   wait_for_window NAME [SECS]  print the id of a visible window whose name is NAME exactly
#   wait_for_other_window SECS ID...  print the id of another visible window (a dialog)
#   wait_for_window_gone ID [SECS]    wait until that window is hidden or closed
#   wait_for_exit [SECS]         wait for the program to end; its exit code in $PROGRAM_STATUS
#   send_keys WINDOW KEY...      type keys (xdotool names) into a window
#   screenshot NAME              save the whole screen as $ARTIFACTS/NAME.png
#   fail MESSAGE                 print the message with a screenshot and exit 1

XVFB_PID=""
WM_PID=""
PROGRAM_PID=""
PROGRAM_STATUS=""
WORK_DIR=""
ARTIFACTS=""
GAME_DIR=""

log() { echo "[$(date +%H:%M:%S)] $*" >&2; }

cleanup() {
    local status=$?
    xvfb_stop
    exit "$status"
}

# Ends the program, the window manager and Xvfb, and removes $WORK_DIR; xvfb_setup may follow
# again (for another screen).
xvfb_stop() {
    [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null && wait "$PROGRAM_PID" 2>/dev/null
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    [ -n "$WORK_DIR" ] && [ -d "$WORK_DIR" ] && rm -rf "$WORK_DIR"
    PROGRAM_PID=""
    WM_PID=""
    XVFB_PID=""
    WORK_DIR=""
}

fail() {
    log "FAIL: $*"
    [ -n "$XVFB_PID" ] && screenshot "failure-$(basename "$0" .sh)" 2>/dev/null
    if [ -n "$GAME_DIR" ] && [ -f "$WORK_DIR/program.log" ]; then
        log "program output:"
        sed 's/^/    /' "$WORK_DIR/program.log" >&2
    fi
    exit 1
}

# Polls a command every 0.1 s until it succeeds or SECS have passed (by the clock, however long
# each try takes; the command is tried at least once).
wait_until() {
    local secs=$1
    shift
    local deadline=$((SECONDS + secs))
    while true; do
        "$@" && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

xvfb_setup() {
    ARTIFACTS=$1
    local screen_size=${2:-1024x768}
    mkdir -p "$ARTIFACTS"
    for tool in Xvfb xdotool xdpyinfo matchbox-window-manager import; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
    done
    WORK_DIR=$(mktemp -d /tmp/zandrel-xvfb.XXXXXX)
    trap cleanup EXIT
    trap 'exit 130' INT TERM

    # A display number that no other server holds.
    local n tries
    for n in $(seq 90 140); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        # -noreset: by default the server resets when its last client leaves, and a client that
        # connects during the reset (the window manager, after our readiness probe) is refused.
        Xvfb ":$n" -screen 0 "${screen_size}x24" -nolisten tcp -noreset >"$WORK_DIR/xvfb.log" 2>&1 &
        XVFB_PID=$!
        export DISPLAY=":$n"
        tries=100
        while [ "$tries" -gt 0 ] && kill -0 "$XVFB_PID" 2>/dev/null && ! our_server_ready "$n"; do
            sleep 0.1
            tries=$((tries - 1))
        done
        our_server_ready "$n" && break
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=""
    done
    [ -n "$XVFB_PID" ] || { echo "could not start Xvfb" >&2; exit 1; }
    log "Xvfb on $DISPLAY, $screen_size"

    # The window manager closes windows with Alt+F4 and nothing else: its usual keys (Alt+N,
    # Alt+P, Alt+C, Alt+D...) would take the game's own access keys.
    printf '<alt>f4=close\n' >"$WORK_DIR/kbdconfig"
    matchbox-window-manager -use_titlebar yes -kbdconfig "$WORK_DIR/kbdconfig" \
        >"$WORK_DIR/wm.log" 2>&1 &
    WM_PID=$!
    # Generous: on a busy machine its first start may wait for the font cache.
    if ! wait_until 30 wm_running; then
        echo "the window manager did not start:" >&2
        kill -0 "$WM_PID" 2>/dev/null && echo "    (it is still running)" >&2
        sed 's/^/    /' "$WORK_DIR/wm.log" >&2
        exit 1
    fi
}

# True once our Xvfb holds display N (its lock names our server, not one started meanwhile by
# someone else) and answers.
our_server_ready() {
    kill -0 "$XVFB_PID" 2>/dev/null || return 1
    [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$1-lock")" = "$XVFB_PID" ] || return 1
    xdpyinfo >/dev/null 2>&1
}

# True once a window manager has announced itself on the root window.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_program() {
    local binary=$1
    shift
    GAME_DIR="$WORK_DIR/game"
    mkdir -p "$GAME_DIR"
    cp "$binary" "$GAME_DIR/"
    cp "$(dirname "$binary")"/*.wav "$GAME_DIR/" 2>/dev/null || true
    cp "$(dirname "$binary")"/libzandrel-sound.so "$GAME_DIR/" 2>/dev/null || true
    cp "$(dirname "$binary")"/libzandrel-statistics.so "$GAME_DIR/" 2>/dev/null || true
    mkdir -p "$WORK_DIR/config"
    (cd "$GAME_DIR" && exec env ZANDREL_NO_SOUND=1 QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$WORK_DIR/config" \
        "./$(basename "$binary")" "$@" >"$WORK_DIR/program.log" 2>&1) &
    PROGRAM_PID=$!
    log "started $(basename "$binary") (pid $PROGRAM_PID) in $GAME_DIR"
}

program_running() { [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; }

# The visible windows of the program, one id a line.
program_windows() {
    [ -n "$PROGRAM_PID" ] && xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null
}

# A visible window of the program whose name is exactly NAME (xdotool's own search ignores case).
find_window() {
    local id
    for id in $(program_windows); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
    done
    return 1
}

# A visible window of the program other than the given ones (a dialog over the table).
find_other_window() {
    local id skip found
    for id in $(program_windows); do
        found=1
        for skip in "$@"; do [ "$id" = "$skip" ] && found=0; done
        [ "$found" = 1 ] && { echo "$id"; return 0; }
    done
    return 1
}

wait_for_window() {
    local name=$1 secs=${2:-15}
    poll_for "$secs" find_window "$name"
}

# Prints the id of a visible window of the program other than the given ones.
wait_for_other_window() {
    local secs=$1
    shift
    poll_for "$secs" find_other_window "$@"
}

# Runs a command that prints something on success, every 0.1 s for up to SECS seconds, while the
# program runs; prints its output.
poll_for() {
    local secs=$1 id=""
    shift
    local deadline=$((SECONDS + secs))
    while true; do
        id=$("$@")
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        program_running || return 1
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Waits until the window is no longer visible.
wait_for_window_gone() {
    local id=$1 secs=${2:-10}
    wait_until "$secs" window_gone "$id"
}
window_gone() { ! program_windows | grep -qx "$1"; }

wait_for_exit() {
    local secs=${1:-15}
    wait_until "$secs" sh -c "! kill -0 $PROGRAM_PID 2>/dev/null" || return 1
    wait "$PROGRAM_PID"
    PROGRAM_STATUS=$?
    PROGRAM_PID=""
    return 0
}

# Gives the window the focus and types the keys as a user would (through the X server, so the
# window manager sees them too).
send_keys() {
    local window=$1
    shift
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers "$@"
}

screenshot() {
    import -window root "$ARTIFACTS/$1.png" && log "screenshot $ARTIFACTS/$1.png"
}

# ------------------------------------------------------------------------- looking at the table
#
# The table is read from screenshots, as a person reads it: the colour of a few pixels tells
# whose turn it is, pieces of the screen are compared where they must (or must not) change.
# Positions are the table's design pixels (it is 800 by 560); the table is drawn at a scale that
# fits its window, and find_surface_origin finds once where and how large it is on the screen.
# Design pixel (x, y) lies at screen pixel (SURFACE_X + DPR * round(x * SCALE), likewise for y),
# DPR being the window system's scale factor (QT_SCALE_FACTOR, a whole number here).
#
#   find_surface_origin            set SURFACE_X, SURFACE_Y, SCALE, MENU_X, MENU_Y from the green
#                                  pot frame and the table window
#   screen_xy X Y...               the screen pixels of table pixels (pairs of X Y)
#   scaled N                       a length of N design pixels on the screen
#   grab                           screenshot into $WORK_DIR/now.png for the readers below
#   rgb_at X Y...                  "r,g,b" of each surface pixel (pairs of X Y) in the last grab
#   crop_surface X Y W H FILE      cut a piece of the surface out of the last grab
#   crop_piece AX AY DX DY W H FILE  cut W by H at (DX, DY) from a picture lying at (AX, AY): the
#                                  same piece of two pictures at different places is the same
#                                  size and lies the same way in both
#   differing_pixels A B           how many pixels two images of one size differ in
#   click_surface X Y              a left click there, then the mouse is parked on the bare table
#   table_state                    dialog, turn, exchange, newdeal or busy (see there)
#   wait_for_stop SECS             wait until the table waits for the player; print table_state
#   visible_buttons                the action buttons shown in the last grab: open check ...
#   find_dialog [ID...]            a named window of the program other than the table and IDs
#   wait_for_dialog SECS [ID...]   print the id of such a window once one shows
#   click_dialog_button ID only|left|right   click a message dialog's orange button
#   wait_for_dialog_painted ID     wait until a message dialog shows its title line
#   answer_dialog ID only|left|right|KEY     answer it; wait until the table shows again there
#   remember_table                 keep the table as it looks in the last grab
#   wait_for_table_change SECS     wait until the table looks otherwise than kept
#   scores_field N                 field N (from 1) of the session file, quotes kept
#   expect_field N VALUE           fail unless field N of the session file is VALUE

SURFACE_X=""
SURFACE_Y=""
SCALE=1
DPR=${QT_SCALE_FACTOR:-1}
MENU_X=""
MENU_Y=""
TABLE_WINDOW=""

grab() {
    import -window root "$WORK_DIR/now.png" 2>/dev/null
}

# The pot frame is the only large patch of RGB(0,128,0) on an empty table; it lies at (238, 126)
# of the design and is 302 by 260. The table window's size leaves one scale (the largest at
# which 800 by 560 fit below the menu bar, whose height is not known) that puts the frame just
# where it is found: the table's place and scale follow. Call while no dialog stands over it.
find_surface_origin() {
    grab || return 1
    local box found
    box=$(convert "$WORK_DIR/now.png" -fill black +opaque 'rgb(0,128,0)' -format '%@' info:)
    # %@ gives WxH+X+Y of the bounding box of what is not black.
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    window_rect "$TABLE_WINDOW" || return 1
    found=$(awk -v bw="${BASH_REMATCH[1]}" -v bh="${BASH_REMATCH[2]}" -v bx="${BASH_REMATCH[3]}" \
        -v by="${BASH_REMATCH[4]}" -v wx="$WIN_X" -v wy="$WIN_Y" -v ww="$WIN_W" -v wh="$WIN_H" \
        -v dpr="$DPR" '
        function r(v) { return int(v + 0.5) }
        BEGIN {
            w = ww / dpr; h = wh / dpr
            for (m = 0; m <= 100; m++) {
                hs = h - m; s = w / 800; if (hs / 560 < s) s = hs / 560; if (s < 0.75) s = 0.75
                ox = int((w - r(800 * s)) / 2); oy = int((hs - r(560 * s)) / 2)
                if (ox < 0) ox = 0
                if (oy < 0) oy = 0
                oy += m
                if (wx + dpr * (ox + r(238 * s)) == bx && wy + dpr * (oy + r(126 * s)) == by &&
                    dpr * (r(540 * s) - r(238 * s)) == bw && dpr * (r(386 * s) - r(126 * s)) == bh) {
                    printf "%.12f %d %d %d %d\n", s, wx + dpr * ox, wy + dpr * oy, wx, wy + dpr * m
                    exit
                }
            }
        }')
    [ -n "$found" ] || {
        log "the pot frame at $box fits no scale of the table in window ${WIN_W}x${WIN_H}+$WIN_X+$WIN_Y"
        return 1
    }
    read -r SCALE SURFACE_X SURFACE_Y MENU_X MENU_Y <<<"$found"
    log "table at ($SURFACE_X, $SURFACE_Y) on the screen, scale $SCALE, below the menu bar at y $MENU_Y"
}

screen_xy() {
    awk -v s="$SCALE" -v dpr="$DPR" -v x0="$SURFACE_X" -v y0="$SURFACE_Y" -v list="$*" '
        function r(v) { return v < 0 ? -int(-v + 0.5) : int(v + 0.5) }
        BEGIN {
            n = split(list, v, " ")
            for (i = 1; i < n; i += 2) printf "%s%d %d", (i > 1 ? " " : ""), x0 + dpr * r(v[i] * s),
                y0 + dpr * r(v[i + 1] * s)
            print ""
        }'
}

scaled() {
    awk -v s="$SCALE" -v dpr="$DPR" -v n="$1" 'BEGIN { print dpr * int(n * s + 0.5) }'
}

# "r,g,b" of each screen pixel given (pairs of X Y) in the last grab.
screen_rgb() {
    local format="" x y
    while [ $# -ge 2 ]; do
        x=$1
        y=$2
        format+="%[fx:int(255*p{$x,$y}.r+0.5)],%[fx:int(255*p{$x,$y}.g+0.5)],"
        format+="%[fx:int(255*p{$x,$y}.b+0.5)] "
        shift 2
    done
    convert "$WORK_DIR/now.png" -format "${format% }" info:
}

rgb_at() {
    # shellcheck disable=SC2046
    screen_rgb $(screen_xy "$@")
}

crop_surface() {
    local x0 y0 x1 y1
    read -r x0 y0 x1 y1 <<<"$(screen_xy "$1" "$2" $(($1 + $3)) $(($2 + $4)))"
    convert "$WORK_DIR/now.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$5"
}

crop_piece() {
    local x y
    read -r x y <<<"$(screen_xy "$1" "$2")"
    convert "$WORK_DIR/now.png" -crop "$(scaled "$5")x$(scaled "$6")+$((x + $(scaled "$3")))+$((y + $(scaled "$4")))" \
        +repage "$7"
}

# compare prints the count on stderr (and fails for images that differ); a missing or unreadable
# file counts as different.
differing_pixels() {
    local count
    count=$(compare -metric AE "$1" "$2" null: 2>&1 >/dev/null)
    [[ $count =~ ^[0-9]+$ ]] || count=999999
    echo "$count"
}

# Moves the pointer and waits until it is there. (xdotool's --sync waits for a movement, and for
# seconds when the pointer is already in place.)
move_mouse() {
    [ "$(xdotool getmouselocation 2>/dev/null | sed -E 's/^x:([0-9]+) y:([0-9]+).*/\1 \2/')" = "$1 $2" ] ||
        xdotool mousemove --sync "$1" "$2"
}

# The mouse rests on bare table afterwards, where no tooltip can come up.
park_mouse() {
    # shellcheck disable=SC2046
    move_mouse $(screen_xy 700 530)
}

click_screen() {
    move_mouse "$1" "$2"
    xdotool click 1
    park_mouse
}

click_surface() {
    # shellcheck disable=SC2046
    click_screen $(screen_xy "$1" "$2")
}

# A visible window of the program other than the table and the given ones, with a name of its
# own (tooltips and open menus carry only the program's name).
find_dialog() {
    local id name skip found
    for id in $(program_windows); do
        [ "$id" = "$TABLE_WINDOW" ] && continue
        found=1
        for skip in "$@"; do [ "$id" = "$skip" ] && found=0; done
        [ "$found" = 1 ] || continue
        name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
        [ -z "$name" ] || [ "$name" = "zandrel" ] && continue
        echo "$id"
        return 0
    done
    return 1
}

wait_for_dialog() {
    local secs=$1
    shift
    poll_for "$secs" find_dialog "$@"
}

window_name() { xdotool getwindowname "$1" 2>/dev/null; }

# The screen rectangle of a window: sets WIN_X, WIN_Y, WIN_W, WIN_H.
window_rect() {
    local info
    [ -n "$1" ] || return 1 # xwininfo without an id would wait for a click
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    WIN_X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    WIN_Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    WIN_W=$(awk '/Width:/ {print $NF}' <<<"$info")
    WIN_H=$(awk '/Height:/ {print $NF}' <<<"$info")
}

# The message dialog is 300 pixels wide at the design size, and drawn at the table's scale; its
# buttons, 85 by 20 (or wider for a long caption), stand 6 pixels above its bottom edge: one
# centred, or two either side of the centre line (left one up to x 148, right one from x 151).
# Prints a length of N dialog pixels on the screen for the dialog measured last.
dialog_px() {
    awk -v w="$WIN_W" -v dpr="$DPR" -v n="$1" 'BEGIN { print dpr * int(n * w / dpr / 300 + 0.5) }'
}
click_dialog_button() {
    window_rect "$1" || return 1
    local x
    case $2 in
        only) x=150 ;;
        left) x=106 ;;
        right) x=194 ;;
        *) return 1 ;;
    esac
    click_screen $((WIN_X + $(dialog_px $x))) $((WIN_Y + WIN_H - $(dialog_px 16)))
}

# Waits until a message dialog has painted itself: the right end of its title line shows the
# line's colour.
dialog_painted() {
    window_rect "$1" && grab || return 1
    [ "$(screen_rgb $((WIN_X + WIN_W - $(dialog_px 6))) $((WIN_Y + $(dialog_px 14))))" = "255,192,128" ]
}
wait_for_dialog_painted() {
    wait_until 10 dialog_painted "$1"
}

# Answers a message dialog by a click on its only, left or right button, or by a key; waits until
# it has gone and the window beneath has repainted the place where it stood (until then the
# screen still shows the dialog there, whose grey could pass for the table's).
answer_dialog() {
    local id=$1 how=$2 place
    wait_for_dialog_painted "$id" || return 1
    place="${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}"
    convert "$WORK_DIR/now.png" -crop "$place" +repage "$WORK_DIR/dialog.png"
    case $how in
        only | left | right) click_dialog_button "$id" "$how" ;;
        *) send_keys "$id" "$how" ;;
    esac
    wait_for_window_gone "$id" 10 || return 1
    wait_until 10 place_repainted "$place"
}
place_repainted() {
    grab && convert "$WORK_DIR/now.png" -crop "$1" +repage "$WORK_DIR/place.png" &&
        [ "$(differing_pixels "$WORK_DIR/dialog.png" "$WORK_DIR/place.png")" -gt 0 ]
}

# Where the table stands, from one screenshot:
#   dialog   a named window of the program stands over the table
#   turn     the "Make your Choice" frame shows (dark grey): the player's betting turn
#   exchange the bright green exchange button shows
#   newdeal  the New Deal button's red picture shows: the hand is over
#   busy     none of these: the game is dealing or moving
table_state() {
    if find_dialog >/dev/null; then
        echo dialog
        return
    fi
    grab || {
        echo busy
        return
    }
    # The pixels lie where no message dialog (centred on the table, 300 wide at the design size)
    # stands.
    local frame replace deal
    read -r frame replace deal <<<"$(rgb_at 750 386 256 530 345 250)"
    if [ "$frame" = "64,64,64" ]; then
        echo turn
    elif [ "$replace" = "0,255,0" ]; then
        echo exchange
    elif [ "${deal%%,*}" -gt 150 ] && [ "$(cut -d, -f2 <<<"$deal")" -lt 60 ]; then
        echo newdeal
    else
        echo busy
    fi
}

table_waits() {
    local state
    state=$(table_state)
    [ "$state" != busy ] && echo "$state"
}

wait_for_stop() {
    poll_for "$1" table_waits
}

# The red picture of each action button shows in its box; a hidden one leaves the frame's grey.
ACTION_BUTTONS="open fold check call raise"
declare -A BUTTON_X=([open]=632 [fold]=576 [check]=688 [call]=576 [raise]=688)
declare -A BUTTON_Y=([open]=392 [fold]=424 [check]=424 [call]=456 [raise]=456)
declare -A BUTTON_KEY=([open]=alt+o [fold]=alt+f [check]=alt+c [call]=alt+a [raise]=alt+r)

visible_buttons() {
    local args=() name shown="" colours
    for name in $ACTION_BUTTONS; do args+=($((BUTTON_X[$name] + 50)) $((BUTTON_Y[$name] + 20))); done
    read -r -a colours <<<"$(rgb_at "${args[@]}")"
    local i=0
    for name in $ACTION_BUTTONS; do
        [ "${colours[$i]}" != "64,64,64" ] && shown+="$name "
        i=$((i + 1))
    done
    echo "${shown% }"
}

# The table as it looks in the last grab is kept; wait_for_table_change waits until it looks
# otherwise (every move of the player changes a caption at once).
remember_table() {
    crop_surface 0 0 800 560 "$WORK_DIR/before.png"
}
table_changed() {
    grab && crop_surface 0 0 800 560 "$WORK_DIR/after.png" &&
        [ "$(differing_pixels "$WORK_DIR/before.png" "$WORK_DIR/after.png")" -gt 0 ]
}
wait_for_table_change() {
    wait_until "$1" table_changed
}

expect_field() {
    local got
    got=$(scores_field "$1")
    [ "$got" = "$2" ] ||
        fail "Scores.dat field $1 is '$got', not '$2': $(tr -d '\r' <"$GAME_DIR/Scores.dat")"
}

scores_field() {
    tr -d '\r\n' <"$GAME_DIR/Scores.dat" | awk -F, -v n="$1" '{print $n}'
}

# Plays hands from the keyboard as a careful player does (check or call, never raise; at the
# exchange the keys MARK, if any, then Return; every message answered with Return) until HANDS
# hands have ended or 30 moves a hand have been made. Calls `hand_over N` after the N-th hand,
# when the caller has defined it. Leaves the number of hands played in $HANDS_PLAYED.
play_careful_hands() {
    local hands=$1 mark=${2:-} done=0 moves=0 state id shown key
    HANDS_PLAYED=0
    while [ "$moves" -lt $((30 * hands)) ]; do
        moves=$((moves + 1))
        state=$(wait_for_stop 60) || fail "the table never waited for the player"
        case $state in
            dialog)
                id=$(find_dialog) || continue
                log "message '$(window_name "$id")': Return"
                answer_dialog "$id" Return || fail "Return did not answer '$(window_name "$id")'"
                ;;
            turn)
                shown=" $(visible_buttons) "
                if [[ $shown == *" check "* ]]; then key=alt+c; elif [[ $shown == *" call "* ]]; then key=alt+a; else key=alt+f; fi
                remember_table
                send_keys "$TABLE_WINDOW" "$key"
                wait_for_table_change 20 || fail "the table did not take $key"
                ;;
            exchange)
                if [ -n "$mark" ]; then
                    remember_table
                    send_keys "$TABLE_WINDOW" "$mark"
                    wait_for_table_change 10 || fail "key $mark did not mark a card"
                fi
                remember_table
                send_keys "$TABLE_WINDOW" Return
                wait_for_table_change 20 || fail "Return did not exchange"
                ;;
            newdeal)
                done=$((done + 1))
                HANDS_PLAYED=$done
                if declare -F hand_over >/dev/null; then hand_over "$done"; fi
                [ "$done" -ge "$hands" ] && break
                remember_table
                send_keys "$TABLE_WINDOW" alt+n
                wait_for_table_change 20 || fail "Alt+N did not deal"
                ;;
        esac
    done
}
