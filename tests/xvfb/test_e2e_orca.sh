#!/usr/bin/env bash
# The game heard through a real screen reader: Orca, speaking through speech-dispatcher and
# espeak-ng into libao's null device, in a session bus and an accessibility bus of the test's
# own. Keys are typed as a person types them (xdotool); what Orca says is read from its debug
# log, its "SPEECH OUTPUT" lines. A table of steps plays a whole hand: the keys pressed, then
# the phrases that must be spoken. At the end no spoken line may name a card the player could
# not see.
#
# Orca is never started with --replace (that ends every Orca of the same user); it is ended by
# its process id.
#
# Usage: test_e2e_orca.sh PATH_TO_ZANDREL ARTIFACTS_DIR
set -u
binary=${1:?usage: test_e2e_orca.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
artifacts=${2:?usage: test_e2e_orca.sh PATH_TO_ZANDREL ARTIFACTS_DIR}
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"

# The Debian packages orca, speech-dispatcher, speech-dispatcher-espeak-ng, espeak-ng, dbus and
# at-spi2-core (scripts/deps --test installs them): without them the test fails.
launcher=/usr/libexec/at-spi-bus-launcher
espeak_module=/usr/lib/speech-dispatcher-modules/sd_espeak-ng
for tool in orca speech-dispatcher dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing" >&2; exit 1; }
done
for file in "$launcher" "$espeak_module"; do
    [ -x "$file" ] || { echo "FAIL: $file is missing" >&2; exit 1; }
done

xvfb_setup "$artifacts"

DBUS_PID=""
A11Y_PID=""
SPEECHD_PID=""
ORCA_PID=""
# Ends a process of ours by its id, and waits a bounded time for it.
stop_pid() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || return 0
    local tries=50
    while [ "$tries" -gt 0 ] && kill -0 "$1" 2>/dev/null; do
        sleep 0.1
        tries=$((tries - 1))
    done
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}
stop_all() {
    local status=$?
    trap '' INT TERM
    if [ "$status" != 0 ] && [ -n "$WORK_DIR" ] && [ -f "$WORK_DIR/orca.log" ]; then
        cp "$WORK_DIR/orca.log" "$ARTIFACTS/orca-debug.log" 2>/dev/null &&
            log "Orca's debug log: $ARTIFACTS/orca-debug.log"
    fi
    stop_pid "$ORCA_PID"
    stop_pid "$SPEECHD_PID"
    stop_pid "$A11Y_PID"
    [ -n "$DBUS_PID" ] && kill "$DBUS_PID" 2>/dev/null
    (exit "$status")
    cleanup
}
trap stop_all EXIT

# A home of the test's own: Orca's settings, speech-dispatcher's configuration, and libao sent
# to its null device (no sound card is needed).
export HOME="$WORK_DIR/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_RUNTIME_DIR="$WORK_DIR/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'default_driver=null\n' >"$HOME/.libao"

# A session bus of our own, and the accessibility bus on it.
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$WORK_DIR/dbus.address" 4>"$WORK_DIR/dbus.pid" 2>"$WORK_DIR/dbus.log" ||
    fail "the session bus did not start: $(cat "$WORK_DIR/dbus.log")"
DBUS_PID=$(head -n1 "$WORK_DIR/dbus.pid")
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$WORK_DIR/dbus.address")
export DBUS_SESSION_BUS_ADDRESS
"$launcher" --launch-immediately >"$WORK_DIR/a11y-bus.log" 2>&1 &
A11Y_PID=$!
a11y_bus_up() {
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
        2>/dev/null | grep -q 'unix:'
}
wait_until 20 a11y_bus_up || fail "the accessibility bus did not start: $(cat "$WORK_DIR/a11y-bus.log")"

# speech-dispatcher with espeak-ng alone, on a socket of our own.
speechd_conf="$WORK_DIR/speechd"
mkdir -p "$speechd_conf/modules" "$WORK_DIR/speechd-log"
cp /etc/speech-dispatcher/modules/espeak-ng.conf "$speechd_conf/modules/" 2>/dev/null ||
    : >"$speechd_conf/modules/espeak-ng.conf"
cat >"$speechd_conf/speechd.conf" <<EOF
LogLevel 3
LogDir "$WORK_DIR/speechd-log"
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF
speechd_socket="$WORK_DIR/speechd.sock"
setsid speech-dispatcher --run-single -C "$speechd_conf" -c unix_socket -S "$speechd_socket" -t 0 \
    >"$WORK_DIR/speechd.out" 2>&1 &
SPEECHD_PID=$!
wait_until 20 test -S "$speechd_socket" ||
    fail "speech-dispatcher did not start: $(cat "$WORK_DIR/speechd.out")"
export SPEECHD_ADDRESS="unix_socket:$speechd_socket"

# Orca, its settings in a folder of ours; its debug log is written a line at a time. It and
# speech-dispatcher run in sessions of their own, so that the signals that end them reach
# nothing else.
orca_prefs="$WORK_DIR/orca-prefs"
mkdir -p "$orca_prefs"
cat >"$orca_prefs/orca-customizations.py" <<'EOF'
from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
EOF
ORCA_LOG="$WORK_DIR/orca.log"
setsid orca -u "$orca_prefs" --debug-file "$ORCA_LOG" >"$WORK_DIR/orca.out" 2>&1 &
ORCA_PID=$!
orca_started() { grep -q "ORCA: Starting registry" "$ORCA_LOG" 2>/dev/null; }
wait_until 60 orca_started || fail "Orca did not start to speak: $(tail -n 20 "$WORK_DIR/orca.out")"
log "Orca (pid $ORCA_PID) speaks"

# Everything Orca has spoken since the mark, one phrase a line.
SPOKEN_MARK=0
spoken() {
    grep -a "SPEECH OUTPUT: '" "$ORCA_LOG" | tail -n +"$((SPOKEN_MARK + 1))" |
        sed -e "s/^.*SPEECH OUTPUT: '//" -e "s/'{.*}\$//" -e "s/' *\$//"
}
mark_spoken() { SPOKEN_MARK=$(grep -a -c "SPEECH OUTPUT: '" "$ORCA_LOG"); }
# A phrase is found within a line spoken; one written "=phrase" must be a whole line.
said() {
    case $1 in
        =*) spoken | grep -qxF -- "${1#=}" ;;
        *) spoken | grep -qF -- "$1" ;;
    esac
}
# Waits until each phrase has been spoken since the mark.
expect_said() {
    local secs=$1 phrase
    shift
    for phrase in "$@"; do
        wait_until "$secs" said "$phrase" || {
            log "spoken since the step began:"
            spoken | sed 's/^/    /' >&2
            fail "Orca did not say '$phrase'"
        }
    done
}

start_program "$binary" --seed 1
TABLE_WINDOW=$(wait_for_window "Zandrel" 20) || fail "the table window did not appear"

# Types one step's keys (xdotool's names, one after the other; "alt+x" is Alt held over x).
type_keys() {
    local key
    xdotool windowactivate --sync "$TABLE_WINDOW" >/dev/null 2>&1
    for key in "$@"; do
        case $key in
            alt+?) xdotool keydown Alt_L key "${key#alt+}" keyup Alt_L ;;
            *) xdotool key "$key" ;;
        esac
    done
}

# The hand of --seed 1, step by step: the keys, then what must be spoken after them (phrases
# separated by "|"). The player opens by Tab and Space, raises once Hector has raised (and
# Nils calls again, the same move twice), calls by Return on the button the focus lands on,
# marks and unmarks a card by its digit key, marks the focused one by Space, exchanges it,
# checks and calls by Space, hears the showdown and the winner, and answers the message.
steps=(
    "Return|Zandrel frame"
    "alt+p|Kurt is dealing.|Your cards: Six of Spades, Four of Diamonds, Two of Hearts, King of Hearts, Ace of Spades.|Your turn.|High Card value Ace. The Pot is now \$4. Check, Open Bet or Fold."
    "Tab|Check push button"
    "Tab|Open Bet push button"
    "space|You open with \$2.|Hector raises, putting in \$4.|Nils calls \$4.|Kurt calls \$4.|The Pot is now \$18. Call \$2, Raise or Fold.|Call push button"
    "Tab|Raise push button"
    "space|You raise, putting in \$4.|Hector raises, putting in \$4.|Nils calls \$4.|Kurt calls \$4.|The Pot is now \$34. Call \$2 or Fold.|Call push button"
    "Return|You call \$2.|Your turn to exchange up to 3 cards|The Pot is now \$36.|Six of Spades check box not checked"
    "Right|Four of Diamonds check box not checked"
    "1|Six of Spades marked."
    "1|Six of Spades unmarked."
    "space|=checked"
    "Return|You exchanged 1 card.|Your new card: Four of Hearts.|Hector exchanged three cards.|Nils exchanged three cards.|Kurt exchanged three cards.|Your cards: Six of Spades, Four of Hearts, Two of Hearts, King of Hearts, Ace of Spades.|Check, Open Bet or Fold.|Check push button"
    "space|You check.|Hector opens with \$4.|Nils folds.|Kurt raises, putting in \$8.|Call \$8, Raise or Fold.|Call push button"
    "space|You call \$8.|Hector folds.|Your hand: High Card Value Ace.|Hector folded.|Nils folded.|Kurt: Two Pairs with Highest of Kings.|Kurt Wins dialog Kurt won with Two Pairs and takes the Pot of \$56"
    "Return|New Deal push button"
)

wait_for_dialog 20 >/dev/null || fail "no welcome"
expect_said 20 "WELCOME TO ZANDREL dialog Welcome to another poker session"
step=0
for entry in "${steps[@]}"; do
    step=$((step + 1))
    IFS='|' read -r -a parts <<<"$entry"
    keys=${parts[0]}
    log "step $step: $keys"
    mark_spoken
    # shellcheck disable=SC2086
    type_keys $keys
    expect_said 60 "${parts[@]:1}"
done

SPOKEN_MARK=0
spoken >"$ARTIFACTS/orca-spoken.txt"
# Each message once, with its own text.
for message in "Welcome to another poker session" "Kurt won with Two Pairs"; do
    [ "$(grep -c -F "$message" "$ARTIFACTS/orca-spoken.txt")" = 1 ] ||
        fail "'$message' was not spoken exactly once"
done
# No card named that the player has not seen: every card spoken is one of the player's, as
# dealt or as given at the exchange (the others' are never spoken, not even at the showdown).
seen="Six of Spades|Four of Diamonds|Two of Hearts|King of Hearts|Ace of Spades|Four of Hearts"
ranks="Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Jack|Queen|King|Ace"
named=$(grep -o -E "($ranks) of (Diamonds|Clubs|Spades|Hearts)" "$ARTIFACTS/orca-spoken.txt" | sort -u)
[ -n "$named" ] || fail "no card was spoken"
unseen=$(echo "$named" | grep -v -x -E "$seen")
[ -z "$unseen" ] || fail "cards the player cannot see were spoken: $unseen"
log "PASS ($(wc -l <"$ARTIFACTS/orca-spoken.txt") lines spoken)"
