// The help page about the odds: what the odds panel shows, what it assumes, and what the
// review of the player's decisions means.
#include "dialogs/DialogWidgets.h"
#include "dialogs/HelpPageDesigns.h"

namespace zandrel {

namespace {

// The whole page text as one literal, its pieces joined by the compiler; paragraphs are parted by
// an empty line (two newlines). It is decoded as UTF-8 when the page is built, which is how the ±
// written as an escape comes through as one character.
const char* const kOddsHelp =
    "The Odds\n"
    "\n"
    "Turn the odds on and off with Odds in the History menu, or Ctrl+D. A panel beside the "
    "table then shows how your hand stands. It shows nothing until all five of your cards are "
    "face up, and the ways to draw only once the green button is there.\n"
    "\n"
    "What the panel shows. First, your chance of winning the pot if you play on well: if you "
    "make good choices at your later turns, rather than just staying in to the end: you draw "
    "for the best chance with the cards you then hold, whatever their order, call only when "
    "the pot pays more than the call costs, bet when you are likely to hold the best hand, "
    "and fold when going on costs more than it can win. A pot you share counts as your share "
    "of it. Next comes the best choice. When you bet, each move you may "
    "make, with what it is "
    "worth to you on average from now on, in dollars; the best has a star. At the draw, the "
    "best five ways to draw in words, each with the hand it aims at, its chance and its money; "
    "the cards the best way throws are crossed in red on your cards. The button All 26 choices "
    "shows every way to draw, with the chance in % of each kind of hand after the draw; the "
    "short heads are explained under the table. For a one-card draw the panel counts your "
    "outs, the cards that make a straight or better, and says what the pot pays for a bet, as "
    "in \"9 outs, 19.1 %; the pot pays 4 to 1\". Last, what the others' moves say of their "
    "hands: for each player still in, the hands he holds in at least half of the deals that "
    "fit his moves, as in \"Nils raised: two pairs or better, 64 %\".\n"
    "\n"
    "What it assumes. The panel knows only what you can see: your cards, your discards and "
    "every move at the table. It never looks at the others' cards or at the pack. It deals "
    "the hidden cards again and again at random, keeps only the deals in which Hector, Nils "
    "and Kurt, playing by their fixed rules (they never bluff, never fold before the draw and "
    "always draw the same way for the same hand), would have made every move you saw, and "
    "plays each of them out, once for every choice you have, with you playing on well "
    "after it. Your own draw is counted exactly. Every other figure is an average "
    "over these deals and has its margin: \u00b1 is one standard error, and the true figure "
    "is usually within twice that.\n"
    "\n"
    "The review. While the odds are on, each hand you play is reviewed when it is over: every "
    "decision you made is set against the best choice, by the odds of what you could see "
    "then. The Statistics window shows, for each session, the money you gave up against the "
    "best choices. Where the choice you made and the best one are within twice their margin "
    "of each other, the hand log calls them about equal: another count of the same kind, the "
    "panel's for instance, may put them the other way round.";

}  // namespace

// Builds the odds help page as plain data: names, font, size, text and buttons; no widget is made
// here. The size comes from MainHelpPageSize, so this page matches the main help page in size.
HelpPageDesign OddsHelpPage() {
    HelpPageDesign page;
    page.objectName = QStringLiteral("FrmHelpOdds");
    page.title = QStringLiteral("Zandrel Help: the Odds");
    page.fontFamily = QStringLiteral("Times New Roman");
    page.fontPoints = 9.75;
    page.size = MainHelpPageSize();
    // The literal is read as UTF-8 rather than Latin-1 so that the one non-ASCII sign, the ±, is
    // not split into two characters.
    page.text = QString::fromUtf8(kOddsHelp);
    page.textObjectName = QStringLiteral("OddsHelpText");
    // All places go through Px in the same design units as the buttons. Worked numbers: the left
    // edge is at 450 and the width is 11310 - 900 = 10410, so the right edge is at 10860, 450
    // short of 11310. The top is at 300 and the height is 6750, so the text ends at 7050.
    page.textArea = QRect(Px(450), Px(300), Px(11310 - 900), Px(6750));
    // Back and Exit share the row at 7200, just below the text area's bottom at 7050. Each entry
    // holds the button kind, the object names of its picture and its label, the caption, and the
    // position. In each caption the & marks the letter that serves as the keyboard shortcut.
    page.buttons = {
        {HelpButton::Back, QStringLiteral("PictureOddsBack"), QStringLiteral("LblOddsBack"),
         QStringLiteral("&Back"), QPoint(Px(795), Px(7200))},
        {HelpButton::Exit, QStringLiteral("PictureOddsExit"), QStringLiteral("LblOddsExit"),
         QStringLiteral("E&xit"), QPoint(Px(4920), Px(7200))},
    };
    return page;
}

}  // namespace zandrel
