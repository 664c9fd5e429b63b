#!/usr/bin/env bash
# The sharp table in a real window at the Normal pace: chosen from the Table menu with the
# keyboard (told to take effect at the next session), a new session started, two hands played as
# a careful player plays them, and the program left. The hand history then gives the time of
# every move: each computer seat's bet comes as long after the move before it as the pace
# shows that move, and no later (the seats' thinking is done while the move before is shown).
#
# Usage: test_e2e_sharp.sh PATH_TO_ZANDREL ARTIFACTS_DIR
set -u
binary=${1:?usage: test_e2e_sharp.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
artifacts=${2:?usage: test_e2e_sharp.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
source "$(dirname "$0")/lib.sh"

python3 -c 'import sqlite3' 2>/dev/null || { echo "FAIL: python3 has no sqlite3 module" >&2; exit 1; }

xvfb_setup "$artifacts" 1280x800
rm -f "$ARTIFACTS"/e2e-sharp-*.png
step=0
shot() {
    step=$((step + 1))
    screenshot "$(printf 'e2e-sharp-%02d-%s' "$step" "$1")"
}

start_program "$binary" --seed 11
TABLE_WINDOW=$(wait_for_window "Zandrel" 20) || fail "the table window did not appear"
welcome=$(wait_for_dialog 15) || fail "no welcome"
answer_dialog "$welcome" Return || fail "Return did not answer the welcome"
wait_until 10 find_surface_origin || fail "the table's surface was not found"
shot "as-written"

# Table > Opponents: Sharp, from the keyboard; the game says when it takes effect.
send_keys "$TABLE_WINDOW" alt+t
send_keys "$TABLE_WINDOW" s
told=$(wait_for_dialog 10) || fail "choosing the sharp table told nothing"
shot "told"
answer_dialog "$told" Return || fail "Return did not answer the message about the table"
[ "$(window_name "$TABLE_WINDOW")" = "Zandrel" ] || fail "the title changed before the next session"

titled_sharp() { [ "$(window_name "$TABLE_WINDOW")" = "Zandrel - Opponents: Sharp" ]; }
send_keys "$TABLE_WINDOW" alt+p
wait_until 10 titled_sharp ||
    fail "the title does not say the sharp table plays: '$(window_name "$TABLE_WINDOW")'"
hand_over() { shot "hand-$1-over"; }
play_careful_hands 2
[ "$HANDS_PLAYED" -ge 2 ] || fail "two hands were not played"

send_keys "$TABLE_WINDOW" alt+x
bye=$(wait_for_dialog 10) || fail "Exit showed no goodbye"
answer_dialog "$bye" Return || fail "Return did not answer the goodbye"
wait_for_exit 20 || fail "the program did not end"
[ "$PROGRAM_STATUS" = 0 ] || fail "the program ended with status $PROGRAM_STATUS"

# Every computer seat's bet after another seat's bet, in the same round: as long after it as the
# pace shows that move (600 ms a pause at Normal: one for a check, two for any other bet), give
# or take what the window system takes.
python3 - "$GAME_DIR/History.db" <<'PY' || fail "a sharp seat's move came off the pace"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
OPEN, CHECK, CALL, RAISE, FOLD = 1, 2, 3, 4, 5
pauses = {OPEN: 2, CHECK: 1, CALL: 2, RAISE: 2, FOLD: 2}
checked = 0
for (hand,) in db.execute("SELECT id FROM hand ORDER BY id"):
    rows = list(db.execute(
        "SELECT seat, kind, round, at FROM action WHERE hand = ? ORDER BY seq", (hand,)))
    for (seat0, kind0, round0, at0), (seat1, kind1, round1, at1) in zip(rows, rows[1:]):
        if kind0 not in pauses or kind1 not in pauses or round0 != round1 or seat1 == 0:
            continue
        if at0 is None or at1 is None:
            sys.exit("an action of the hand has no time")
        gap, pace = at1 - at0, pauses[kind0] * 600
        print(f"hand {hand}: seat {seat1} {gap} ms after seat {seat0} (pace {pace} ms)")
        if not pace - 20 <= gap <= pace + 250:
            sys.exit(f"hand {hand}: seat {seat1} moved {gap} ms after seat {seat0}, not {pace}")
        checked += 1
if checked < 3:
    sys.exit(f"only {checked} computer bets followed another bet")
opponents = [row[0] for row in db.execute("SELECT opponents FROM session")]
if opponents != ["sharp"]:
    sys.exit(f"the history gives the sessions' tables as {opponents}, not ['sharp']")
PY
log "PASS"
