// The help page: what the game is and how a hand goes, painted line by line as it stands.
#include "dialogs/DialogWidgets.h"
#include "dialogs/HelpPageDesigns.h"

namespace zandrel {

namespace {

// The help text. Every body line starts with five blanks and is printed as it stands.
QStringList MakeHelpLines() {
    const QString indent(5, QLatin1Char(' '));
    const QString title = QString(69, QLatin1Char(' ')) + QStringLiteral("Zandrel Help File");
    const QString underline = QString(69, QLatin1Char(' ')) + QString(19, QLatin1Char('='));
    const char* const body[] = {
        // What the game is, who plays, how to start, what is kept and what the menu offers.
        "Zandrel is plain five card draw poker with a $2/$4 betting limit. You play against "
        "Hector, Nils and Kurt,",
        "and each of them has a style of play all his own, though not always a consistent one. "
        "If you know poker",
        "already you need read no further. If you are new to the game, the rest of this page will "
        "teach you how it",
        "goes, and the program guides you all the way and never lets you do anything wrong. At "
        "the start you choose",
        "between a new session, in which every player has $200, and loading the session you "
        "saved. The totals won",
        "and lost by every player are recorded and always on show, for as many sessions as you "
        "keep them, so you",
        "will soon find out whether poker is your lucky game. From the menu you can change your "
        "name, reset the",
        "statistics, read this help, look at the poker hand values and see your odds of winning "
        "with your hand.",
        nullptr,
        // The deal and the ante.
        "Each hand begins with a shuffle of the pack, and the dealer deals 5 cards to every "
        "player. The deal passes",
        "clockwise round the table with every new hand. At the same time every player puts $1 "
        "into the pot, the 'Ante'.",
        "The player on the dealer's left begins the first round of betting.",
        nullptr,
        // The opener's choices.
        "The player who opens has three choices: Check, which means doing nothing and waiting to "
        "see what the others do;",
        "Open the Betting (in the first round every bet is $2); or Fold his hand.",
        "",
        // The players after him.
        "The players after him may check, match an earlier bet, raise it or fold. As soon as any "
        "player has bet",
        "or folded, the others must meet the bet, raise it or fold.",
        "",
        // Reassurance and bluffing.
        "Don't worry about all this: the computer leads you and always shows you what to do next. "
        "How much to bet",
        "depends on your cards and on what the others bet. A very high bet hints at a good hand, "
        "but the player may",
        "just be bluffing, which is what Poker is all about.",
        "",
        // Where the hand values are.
        "Click the Hands button on the right to learn all about poker hand values. You can also "
        "open them from the",
        "menu without going through this page, for a quick look in the middle of a game. Enjoy!!!",
    };
    QStringList lines{QString(), title, underline};
    for (const char* line : body) {
        // nullptr marks an empty separator line, "" a separator of five blanks.
        lines << (line ? indent + QString::fromUtf8(line) : QString());
    }
    lines << QString();
    return lines;
}

}  // namespace

const QStringList& MainHelpLines() {
    static const QStringList lines = MakeHelpLines();
    return lines;
}

QSize MainHelpPageSize() {
    return {Px(11310), Px(8490)};
}

HelpPageDesign MainHelpPage() {
    HelpPageDesign page;
    page.objectName = QStringLiteral("FrmHelp");
    page.title = QStringLiteral("Zandrel Help Page 1");
    page.fontFamily = QStringLiteral("Times New Roman");
    page.fontPoints = 9.75;
    page.size = MainHelpPageSize();
    page.paintedLines = MainHelpLines();
    page.buttons = {
        {HelpButton::Hands, QStringLiteral("Picture1"), QStringLiteral("LblNext"),
         QStringLiteral("Hands"), QPoint(Px(9045), Px(7200))},
        {HelpButton::Exit, QStringLiteral("PicDeal"), QStringLiteral("LblExit"),
         QStringLiteral("E&xit"), QPoint(Px(4920), Px(7200))},
        {HelpButton::Odds, QStringLiteral("PictureOdds"), QStringLiteral("LblOdds"),
         QStringLiteral("&Odds"), QPoint(Px(795), Px(7200))},
        // Between Odds and Exit, centred in the gap.
        {HelpButton::SharpTable, QStringLiteral("PictureSharp"), QStringLiteral("LblSharp"),
         QStringLiteral("&Sharp Table"), QPoint(Px(2857), Px(7200))},
    };
    return page;
}

}  // namespace zandrel
