// The help page about the sharp table, reached from the help page: who sits in the computer
// seats when the table is sharp, what they know, how they play, and what the choice changes.
#include "dialogs/DialogWidgets.h"
#include "dialogs/HelpPageDesigns.h"

namespace zandrel {

namespace {

// The page text as one literal: the first line is the title, and each blank line ("\n\n")
// separates two paragraphs. It describes only what the player sees of the sharp table. The
// function below turns it into a QString.
const char* const kSharpTableHelp =
    "The Sharp Table\n"
    "\n"
    "The Table menu chooses who plays Hector, Nils and Kurt. Opponents: As Written is the table "
    "you know, where they play by their fixed rules. Opponents: Sharp seats three sharper "
    "players in their chairs. Your choice takes effect when the next session starts, with Play "
    "New Session or Load Last Session; until then the session goes on at the table it began "
    "with.\n"
    "\n"
    "What they know. A sharp player sees only what you would see in his chair: his own cards "
    "and discards, every move at the table, how many cards each player exchanged, and the pot. "
    "He never looks at anyone else's cards, nor at the order of the pack. Like you, he has to "
    "read the others' hands from the way they play.\n"
    "\n"
    "How they play. At every decision a sharp player deals the cards he cannot see again and "
    "again, and counts most the deals that fit what the others have done. From them he "
    "reckons his chance of winning, and the chance each draw he might make would give him; he "
    "mostly takes the draw with the best chance. He bets and raises when his chance is good. "
    "He bluffs now and then, and now and then only checks or calls with a strong hand, just "
    "often enough that calling him pays: you cannot simply fold to every bet of his, nor call "
    "every one. He folds when the pot does not pay for what going on costs. Each keeps a temper of his own: "
    "Hector is the steadiest, Nils plays looser, and Kurt is the boldest.\n"
    "\n"
    "Their luck. The sharp players make their random choices with a generator of their own, "
    "started from the game's seed, so a game started with the same --seed plays the same way "
    "again.\n"
    "\n"
    "Keeping count. The hand history records the table of each session, and the Statistics "
    "window can show each table's figures apart. With the odds on, the panel beside the table "
    "assumes the table being played: at the sharp table it reckons with sharp players, not "
    "with the fixed rules.";

}  // namespace

// Fills a HelpPageDesign value field by field and returns it. Nothing is drawn or shown here;
// whoever receives the design builds the window from these fields.
HelpPageDesign SharpTableHelpPage() {
    HelpPageDesign page;
    page.objectName = QStringLiteral("FrmHelpSharp");
    page.title = QStringLiteral("Zandrel Help: the Sharp Table");
    page.fontFamily = QStringLiteral("Times New Roman");
    page.fontPoints = 9.75;
    // The size comes from MainHelpPageSize, so this page takes whatever size that gives the main
    // help page.
    page.size = MainHelpPageSize();
    page.text = QString::fromUtf8(kSharpTableHelp);
    page.textObjectName = QStringLiteral("SharpTableHelpText");
    // The left edge is 450 and the width is 11310 minus 900, which is twice that 450. Across an
    // 11310-wide span, the text therefore keeps the same margin on the right as on the left. Its
    // bottom is 300 + 6750 = 7050, above the buttons.
    page.textArea = QRect(Px(450), Px(300), Px(11310 - 900), Px(6750));
    // Each entry gives the button kind, the names of its picture and label objects, its caption,
    // and its place. The & marks the mnemonic letter: B for Back, x for Exit. Both buttons sit at
    // 7200 down, below the text area, with Back on the left.
    page.buttons = {
        {HelpButton::Back, QStringLiteral("PictureSharpBack"), QStringLiteral("LblSharpBack"),
         QStringLiteral("&Back"), QPoint(Px(795), Px(7200))},
        {HelpButton::Exit, QStringLiteral("PictureSharpExit"), QStringLiteral("LblSharpExit"),
         QStringLiteral("E&xit"), QPoint(Px(4920), Px(7200))},
    };
    return page;
}

}  // namespace zandrel
