// The poker hand-values page: the ten hands, best first, each with an example.
#include "dialogs/DialogWidgets.h"
#include "dialogs/HelpPageDesigns.h"

#include <array>

namespace zandrel {

namespace {

// Cards by id: rank - 1 + 13 * suit, suits diamonds 0, clubs 1, spades 2, hearts 3.
constexpr int D = 0, C = 13, S = 26, H = 39;
// Ace is rank 1, so its offset is 0. Jack, Queen and King are rank minus one: Queen of hearts is
// 39 + 11 = 50.
constexpr int Ace = 0, Jack = 10, Queen = 11, King = 12;
// N(5) is 4, so C + N(5) is the five of clubs, id 17.
constexpr int N(int rank) {
    return rank - 1;
}

// One hand category as laid out in twips; each field becomes pixels only when the page is built.
struct ValueBox {
    QRect box;      // twips
    QRect caption;  // twips
    const char* labelName;
    const char* text;
    // Cards are 480 twips (32 pixels) wide and mostly 600 twips apart; the three-of-a-kind row has
    // one 480-twip gap, so two of its cards touch.
    std::array<int, 5> cardLefts;  // twips
    int cardTop;                   // twips
    std::array<int, 5> cards;
};

// The order is the hand ranking, best first. A box's index plus one becomes its caption's
// hand-value number and the first number in its cards' names.
const std::array<ValueBox, 10> kBoxes = {{
    {{120, 120, 3735, 2415},
     {360, 360, 3315, 1920},
     "LblRM",
     "Royal Flush-Highest possible hand with any 10,Jack,Queen,King and Ace of the same suit.",
     {480, 1080, 1680, 2280, 2880},
     1560,
     {D + N(10), D + Jack, D + Queen, D + King, D + Ace}},
    {{3960, 120, 3615, 2415},
     {4200, 360, 3135, 1815},
     "LblSequence",
     "Straight Flush-Second Highest - Same as a Royal Flush but not Ace High any cards of the "
     "same suit running in sequence. Ace can be low.",
     {4200, 4800, 5400, 6000, 6600},
     1680,
     {C + N(2), C + N(3), C + N(4), C + N(5), C + N(6)}},
    {{7680, 120, 3615, 2415},
     {7800, 240, 3435, 2040},
     "Label1",
     "Four of a Kind - Third Highest - Any Four Cards of the same value.",
     {8040, 8640, 9240, 9840, 10440},
     1680,
     {H + N(5), D + N(5), S + N(5), C + N(5), H + King}},
    {{120, 2640, 3735, 2055},
     {240, 2880, 3495, 1575},
     "LblFullHouse",
     "Full House -Fourth Highest - Three of a Kind plus a Pair.",
     {480, 1080, 1680, 2280, 2880},
     3600,
     {C + N(5), D + N(5), H + N(5), D + N(10), S + N(10)}},
    {{3960, 2640, 3615, 2055},
     {4080, 2760, 3435, 1785},
     "Label2",
     "Flush - Fifth Highest - All five of cards of the same suit.",
     {4320, 4920, 5520, 6120, 6720},
     3600,
     {S + N(3), S + N(5), S + N(9), S + Jack, S + N(10)}},
    {{7680, 2640, 3615, 2055},
     {7800, 2760, 3435, 1800},
     "LblStraight",
     "Straight -Sixth Highest -All five cards in consecutive order but any suit. Ace can be high "
     "or low.",
     {8160, 8760, 9360, 9960, 10560},
     3600,
     {H + N(3), C + N(4), D + N(5), C + N(6), C + N(7)}},
    {{120, 4800, 3735, 2055},
     {240, 4920, 3495, 1800},
     "Lbl4kingss",
     "Three cards of the same value- Seventh Highest",
     {480, 1080, 1680, 2160, 2760},
     5640,
     {D + N(10), S + N(10), C + N(10), D + Ace, C + N(6)}},
    {{3960, 4800, 3615, 2055},
     {4080, 4920, 3315, 1800},
     "LblJacks",
     "Two Pairs - Eighth Highest -Two different pairs.",
     {4320, 4920, 5520, 6120, 6720},
     5640,
     {D + N(5), S + N(5), C + N(10), C + N(3), S + N(3)}},
    {{7680, 4800, 3615, 2055},
     {7800, 4920, 3375, 1800},
     "LblQueens",
     "One Pair - Ninth Highest.",
     {8160, 8760, 9360, 9960, 10560},
     5520,
     {C + N(6), H + N(6), C + N(2), H + Queen, D + Jack}},
    {{3960, 6960, 3615, 1575},
     {4080, 7080, 3315, 1320},
     "Label3",
     "High Card - Lowest Hand",
     {4320, 4920, 5520, 6120, 6720},
     7560,
     {S + King, C + N(10), C + N(3), C + N(7), S + N(8)}},
}};

// Each field is rounded on its own: {120, 120, 3735, 2415} becomes (8, 8, 249, 161).
QRect ToPixels(const QRect& twips) {
    return TwipRect(twips.x(), twips.y(), twips.width(), twips.height());
}

}  // namespace

HelpPageDesign HandValuesPage() {
    HelpPageDesign page;
    page.objectName = QStringLiteral("FrmHelp2");
    page.title = QStringLiteral("Poker Hand Values");
    page.fontFamily = QStringLiteral("Times New Roman");
    page.fontPoints = 11.25;
    // 11625 and 8520 twips are 775 by 568 pixels.
    page.size = QSize(Px(11625), Px(8520));
    // Listed in Tab order. Back stands at (104, 504) and Exit at (544, 504).
    page.buttons = {
        {HelpButton::Back, QStringLiteral("Picture2"), QStringLiteral("LblBack"),
         QStringLiteral("&Back"), QPoint(Px(1560), Px(7560))},
        {HelpButton::Exit, QStringLiteral("Picture1_0"), QStringLiteral("LblExit"),
         QStringLiteral("E&xit"), QPoint(Px(8160), Px(7560))},
    };
    // For each box, in order: its red frame, then its caption, then its five cards, so later
    // boxes' children come after earlier ones.
    for (std::size_t b = 0; b < kBoxes.size(); ++b) {
        const ValueBox& box = kBoxes[b];
        page.redFrames.push_back(ToPixels(box.box));
        // Each hand is reached by Tab, for a screen reader to read it with its example.
        page.captions.push_back({QString::fromLatin1(box.labelName), QString::fromUtf8(box.text),
                                 ToPixels(box.caption), static_cast<int>(b) + 1});
        for (std::size_t k = 0; k < box.cards.size(); ++k) {
            // Names run Card1_0 to Card10_4; the first box's cards have a top of 1560 twips, which
            // is 104 pixels.
            page.cards.push_back({QStringLiteral("Card%1_%2").arg(b + 1).arg(k), box.cards[k],
                                  TwipRect(box.cardLefts[k], box.cardTop, 480, 480)});
        }
    }
    return page;
}

}  // namespace zandrel
