#!/usr/bin/env bash
# The layers hold by the build itself: each layer's include tree lets it include its own folder
# and the layers below it, and nothing above; the window's layers cannot include the rules engine,
# which holds every seat's cards. Each row compiles one include against one layer's tree: it must
# either compile, or fail because the file is not there.
#
# Usage: test_layers.sh COMPILER LAYERS_DIR [with-window]
set -u
compiler=${1:?usage: test_layers.sh COMPILER LAYERS_DIR [with-window]}
layers=${2:?usage: test_layers.sh COMPILER LAYERS_DIR [with-window]}
window=${3:-}

failures=0
check() {
    local layer=$1 header=$2 expect=$3 out status
    [ -d "$layers/$layer" ] || { echo "FAIL: no include tree for $layer in $layers"; failures=$((failures + 1)); return; }
    out=$(printf '#include "%s"\n' "$header" |
        "$compiler" -std=c++20 -fsyntax-only -I "$layers/$layer" -x c++ - 2>&1)
    status=$?
    case $expect in
        compiles)
            if [ "$status" -ne 0 ]; then
                echo "FAIL: $layer cannot include $header:"
                echo "$out" | head -5
                failures=$((failures + 1))
            fi
            ;;
        missing)
            if [ "$status" -eq 0 ]; then
                echo "FAIL: $layer includes $header, which lies above it"
                failures=$((failures + 1))
            elif ! grep -q "No such file or directory" <<<"$out"; then
                echo "FAIL: $layer and $header fail for another reason:"
                echo "$out" | head -5
                failures=$((failures + 1))
            fi
            ;;
    esac
}

#     layer              include                      expected
check zandrel_cards      evaluation/Evaluation.h      compiles
check zandrel_cards      history/TableEvent.h         missing
check zandrel_events     history/HandRecord.h         compiles
check zandrel_events     engine/RulesEngine.h         missing
check zandrel_engine     engine/RulesEngine.h         compiles
check zandrel_engine     odds/OddsCalculator.h        missing
check zandrel_engine     presenter/Game.h             missing
check zandrel_odds       odds/OddsCalculator.h        compiles
check zandrel_odds       session/SessionFile.h        missing
check zandrel_session    session/SessionFile.h        compiles
check zandrel_session    odds/OddsCalculator.h        missing
check zandrel_presenter  presenter/Game.h             compiles
check zandrel_presenter  engine/RulesEngine.h         compiles
check zandrel_presenter  dialogs/look/Fonts.h         missing
check zandrel_presenter  ui/TableWindow.h             missing
if [ "$window" = with-window ]; then
    # Above the presenter: what the window is given, and nothing that holds the table's cards.
    check zandrel_dialogs presenter/TableDisplay.h    compiles
    check zandrel_dialogs engine/RulesEngine.h        missing
    check zandrel_dialogs ui/TableWindow.h            missing
    check zandrel_ui      presenter/Game.h            compiles
    check zandrel_ui      engine/PlayerView.h         compiles
    check zandrel_ui      engine/RulesEngine.h        missing
    check zandrel_ui      engine/HouseRules.h         missing
    check zandrel_ui      odds/PlayOnWell.h           missing
    check zandrel_ui      app/PlayerSettings.h        missing
    check zandrel         engine/RulesEngine.h        missing
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
