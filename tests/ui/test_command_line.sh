#!/usr/bin/env bash
# The command line is read before the window system starts: --help and --version answer at once,
# a wrong option gets one clear line and status 2, and without a display the program says so in
# one line, naming the display it was given, and ends with status 1, never aborting; a window
# system platform that does not exist is named as such.
#
# Usage: test_command_line.sh PATH_TO_ZANDREL [VERSION]
set -u
binary=${1:?usage: test_command_line.sh PATH_TO_ZANDREL [VERSION]}
version=${2:-[0-9]+.[0-9]+.[0-9]+}
failures=0
passed=0
check() {  # NAME EXPECTED_STATUS EXPECTED_STDERR_PATTERN EXPECTED_STDERR_LINES ARGS...
    local name=$1 status=$2 pattern=$3 lines=$4
    shift 4
    local err out got
    err=$(mktemp)
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${DISPLAY_FOR_TEST:+DISPLAY=$DISPLAY_FOR_TEST} \
        ${PLATFORM_FOR_TEST:+QT_QPA_PLATFORM=$PLATFORM_FOR_TEST} timeout 20 "$binary" "$@" 2>"$err")
    got=$?
    if [ "$got" != "$status" ]; then
        echo "FAIL $name: status $got, not $status"
        failures=$((failures + 1))
    elif ! { cat "$err"; printf '%s\n' "$out"; } | grep -qE "$pattern"; then
        echo "FAIL $name: no line matching '$pattern' in: $(cat "$err") $out"
        failures=$((failures + 1))
    elif [ "$lines" != "-" ] && [ "$(wc -l <"$err")" != "$lines" ]; then
        echo "FAIL $name: $(wc -l <"$err") lines on stderr, not $lines: $(cat "$err")"
        failures=$((failures + 1))
    else
        echo "ok   $name"
        passed=$((passed + 1))
    fi
    rm -f "$err"
}
check help 0 '^Usage: zandrel' 0 --help
# The one version, and the form the About box shows it in.
check version 0 "^zandrel ${version//./\\.} \\(shown in the About box as \"Version [0-9]+\\.[0-9]+\"\\)\$" 0 \
    --version
check unknown-option 2 "^zandrel: unknown option '--bogus'" 2 --bogus
check seed-without-number 2 '^zandrel: --seed needs a number' 2 --seed
check bad-seed 2 "^zandrel: the seed must be a whole number .* not 'x1'" 2 --seed x1
check bad-geometry 2 "^zandrel: -geometry needs WIDTHxHEIGHT\\+X\\+Y .* not '99999999999x1'" 2 \
    -geometry 99999999999x1
check control-characters-quoted 2 "unknown option '--a\\\\x1B\[2J'" 2 "$(printf -- '--a\033[2J')"
check no-display 1 '^zandrel: no display to show the table on \(DISPLAY is not set' 1
DISPLAY_FOR_TEST=:77 check unreachable-display 1 \
    "^zandrel: no display to show the table on \(DISPLAY is ':77'" 1
# -display names the display asked for, whatever DISPLAY says.
DISPLAY_FOR_TEST=:77 check display-option 1 \
    "^zandrel: no display to show the table on \\(the display ':79' asked for by -display" 1 \
    -display :79
# A platform that does not exist is not a missing display.
PLATFORM_FOR_TEST=bogus check unknown-platform 1 \
    "^zandrel: there is no window system platform 'bogus' \\(asked for by QT_QPA_PLATFORM\\); the available ones are .*offscreen" 1
check unknown-platform-option 1 \
    "^zandrel: there is no window system platform 'bogus' \\(asked for by -platform\\)" 1 -platform bogus
echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
