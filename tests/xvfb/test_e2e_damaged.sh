#!/usr/bin/env bash
# A session file that cannot be read: the program says so in a message titled " Scores not read",
# keeps the damaged file aside under a name of its own (Scores.dat.damaged-...) with its bytes
# untouched, starts afresh, and leaves through Exit with a fresh file saved. One start for each
# kind of damage below, in one real X session. A session under way that no play can leave behind
# (no money to pay the next ante), an ended one with money no table had, and a name that the
# UTF-8 mark promises but that is not UTF-8 count as damage too.
#
# Usage: test_e2e_damaged.sh PATH_TO_ZANDREL ARTIFACTS_DIR
set -u
binary=${1:?usage: test_e2e_damaged.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
artifacts=${2:?usage: test_e2e_damaged.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
source "$(dirname "$0")/lib.sh"

# name | bytes of Scores.dat (printf format)
cases=(
    'garbage|garbage'
    'eleven-fields|0,0,0,0,"Player",200,200,200,200,2,#TRUE#\r\n'
    'dealer-out-of-range|5,-3,0,-2,"Ann",190,210,200,200,7,#TRUE#,4\r\n'
    'under-way-without-money|0,0,0,0,"Ann",0,0,0,0,2,#TRUE#,5\r\n'
    'under-way-in-debt|-50,0,0,50,"Ann",-50,300,300,250,2,#TRUE#,5\r\n'
    'ended-with-more-than-the-table|0,0,0,0,"Ann",30000,200,200,200,2,#FALSE#,5\r\n'
    'ended-at-hand-minus-one|0,0,0,0,"Ann",200,200,200,200,2,#FALSE#,-1\r\n'
    'utf8-mark-malformed-name|\xef\xbb\xbf0,0,0,0,"An\x80n",200,200,200,200,2,#FALSE#,0\r\n'
    'empty|'
)

xvfb_setup "$artifacts"
rm -f "$ARTIFACTS"/e2e-damaged-*.png
GAME_DIR="$WORK_DIR/game"
mkdir -p "$GAME_DIR"

for entry in "${cases[@]}"; do
    name=${entry%%|*}
    # shellcheck disable=SC2059
    printf -- "${entry#*|}" >"$WORK_DIR/damaged-bytes"  # -- : a line may start with "-"
    rm -f "$GAME_DIR"/Scores.dat*
    cp "$WORK_DIR/damaged-bytes" "$GAME_DIR/Scores.dat"
    log "case $name: Scores.dat holds $(wc -c <"$WORK_DIR/damaged-bytes") bytes"

    start_program "$binary" --seed 1
    TABLE_WINDOW=$(wait_for_window "Zandrel" 20) || fail "$name: the table window did not appear"
    message=$(wait_for_dialog 10) || fail "$name: no message about the file"
    [ "$(window_name "$message")" = " Scores not read" ] ||
        fail "$name: the first message is '$(window_name "$message")'"
    wait_for_dialog_painted "$message" || fail "$name: the message did not paint itself"
    screenshot "e2e-damaged-$name"
    answer_dialog "$message" Escape || fail "$name: the message stayed up after Escape"

    # The welcome follows as at every start.
    welcome=$(wait_for_dialog 10) || fail "$name: no welcome after the message"
    [ "$(window_name "$welcome")" = "WELCOME TO ZANDREL" ] ||
        fail "$name: then came '$(window_name "$welcome")', not the welcome"
    answer_dialog "$welcome" Escape || fail "$name: the welcome stayed up after Escape"

    # The damaged file is kept aside, byte for byte; nothing has been saved yet.
    kept=("$GAME_DIR"/Scores.dat.damaged-*)
    [ "${#kept[@]}" = 1 ] && [ -f "${kept[0]}" ] ||
        fail "$name: no single Scores.dat.damaged-* file: $(ls "$GAME_DIR")"
    cmp -s "${kept[0]}" "$WORK_DIR/damaged-bytes" || fail "$name: the file kept aside lost its bytes"
    [ -e "$GAME_DIR/Scores.dat" ] && fail "$name: Scores.dat is there before any save"

    # Exit saves the fresh start.
    send_keys "$TABLE_WINDOW" alt+x
    bye=$(wait_for_dialog 10) || fail "$name: Exit showed no goodbye"
    [ "$(window_name "$bye")" = "Bye for Now" ] || fail "$name: Exit showed '$(window_name "$bye")'"
    send_keys "$bye" Escape
    wait_for_exit 15 || fail "$name: the program did not end after the goodbye"
    [ "$PROGRAM_STATUS" = 0 ] || fail "$name: the program ended with status $PROGRAM_STATUS"
    line=$(tr -d '\r\n' <"$GAME_DIR/Scores.dat" 2>/dev/null)
    [ "$line" = '0,0,0,0,"Player",200,200,200,200,2,#FALSE#,0' ] ||
        fail "$name: Exit saved '$line', not a fresh start"
    cmp -s "${kept[0]}" "$WORK_DIR/damaged-bytes" || fail "$name: the kept file changed at Exit"
done
log "PASS"
