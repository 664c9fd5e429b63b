// The designs of the help pages, each in a file of its own.
#pragma once

#include "dialogs/HelpPage.h"

namespace zandrel {

// The help page: its text painted line by line; Hands leads to the hand values, Odds and Sharp
// Table to their pages.
HelpPageDesign MainHelpPage();
// The ten hand categories, best first, each in a red box with its caption and an example hand
// of five small cards; Back and Exit.
HelpPageDesign HandValuesPage();
// What the odds panel shows, what it assumes, and what the review of the player's decisions
// means; Back and Exit.
HelpPageDesign OddsHelpPage();
// What the sharp table's players know and how they play; Back and Exit.
HelpPageDesign SharpTableHelpPage();

// The help page's size at scale 1, which the odds and sharp table pages share.
QSize MainHelpPageSize();
// The help page's painted lines, top to bottom, including the empty first and last lines.
const QStringList& MainHelpLines();

}  // namespace zandrel
