// Where the game puts its pictures on the table, in the table window's design pixels: each
// seat's hand and the rows its cards are laid out in, the card back flying to a seat at the
// exchange, the pack at the shuffle and the player's cards as click targets; each seat's name
// plate with the label of its moves under it; the window's other controls, and where the dialogs
// over the table stand. The routines of every phase and the window read their places here; the
// cards themselves know no place on the table.
#pragma once

#include <array>
#include <span>

#include "common/Types.h"

namespace zandrel {

struct TablePoint {
    int x = 0, y = 0;
};

struct TableRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct TableSize {
    int width = 0, height = 0;
};

// The pictures the table paints, as large as they cover it: a card's face, its back (a pixel
// smaller), and the eraser that paints the table's colour over a folded hand.
struct TablePictureSizes {
    TableSize cardFace{55, 79};
    TableSize cardBack{54, 78};
    TableSize eraser{96, 115};
};
inline constexpr TablePictureSizes kPictureSizes{};

// The width a card takes in a row: its face and one pixel beside it. A row's step from one card
// to the next is this plus the row's gap (less where the cards overlap).
inline constexpr int kCardWidth = 56;

struct SeatLayout {
    // The first (leftmost) card of the hand. The dealing animation and the showdown's face-up row
    // start here too.
    TablePoint hand{};
    int cardStep = 0;     // from one card of the dealt hand to the next
    int dealingStep = 0;  // the same in the dealing animation
    int faceUpStep = 0;   // the same in the row turned face up at the showdown (computer seats)
    // Where the card back stands, one place per pause, as it flies to the seat for each card the
    // seat exchanges (computer seats).
    std::span<const TablePoint> flight{};
    // What the hand covers at its widest, from the deal to the exchange; a dialog shown over the
    // table is placed clear of it where it can be.
    TableRect reach{};
    // The seat's name plate, and the label of its moves (the player's: the guidance) centred
    // under it, kMovesGap below, as wide as the room beside the hands, the pot, the buttons and
    // the statistics allows on both sides alike.
    TableRect namePlate{};
    TableRect moves{};
};

inline constexpr int kMovesGap = 6;

// One of the player's cards as a click target: a click counts strictly between left and right.
// Marked or unmarked again, the card is drawn anew with its left edge at `left`.
struct CardArea {
    int left = 0, right = 0;
};

struct PlayerCardAreas {
    int top = 0, bottom = 0;  // a click counts strictly between them; cards are drawn at `top`
    std::array<CardArea, 5> cards{};
};

// A stake marker in the pot: the seat's name, the circle of its stake and the number in it.
struct StakeMarkerLayout {
    TableRect name{}, circle{}, number{};
};

// The table window's controls. A control inside a frame is placed relative to the frame.
struct ControlLayout {
    // A picture button, and its caption inside it (placed further right where it says so).
    TableSize button{};
    TableRect buttonCaption{};
    TablePoint newDeal{};
    // The statistics: its frame with the white lines across it, each seat's name and total.
    TableRect statistics{};
    std::array<int, 5> statisticsLines{};
    std::array<TableRect, kSeats> statisticsNames{}, statisticsTotals{};
    // The player's choices: the frame and the betting buttons in it.
    TableRect choices{};
    TablePoint openBet{}, fold{}, check{}, call{}, raise{};
    int callCaptionLeft = 0;
    // The exchange button.
    TableRect exchange{};
    // The pot with each seat's stake marker.
    TableRect pot{};
    std::array<StakeMarkerLayout, kSeats> stakes{};
    // The session's and the hand's numbers, and the player's hand in words.
    TableRect session{}, handNumber{}, handWords{};
    TableRect opponents{};  // which computer seats play, under the hand's number
    std::array<TableRect, kSeats> cash{};
    // The computer seats' portraits (the player has none).
    std::array<TableRect, kSeats> portraits{};
    // The card back flying to a seat at the exchange (it rests at `flightRest`).
    TableSize flyingCard{};
};

// Where the dialogs shown over the table stand: centred over this area of the table, or at the
// nearest place in it that covers no seat's reach.
struct DialogLayout {
    TableRect over{};
};

// The odds panel beside the table, right of its design area, and the figures' text in it, whose
// columns stand `columnGap` apart; under the text, the button that shows every choice of the
// draw.
struct OddsPanelLayout {
    TableRect panel{};
    TableRect text{};
    int columnGap = 0;
    TableRect allChoices{};
};

struct TableLayout {
    // The table's whole design area; every place below lies in it, but for the odds panel.
    TableSize size{};
    std::array<SeatLayout, kSeats> seats{};
    // The pack as it is shuffled: cards dealt one over the other, each a little to the right.
    TablePoint shuffle{};
    int shuffleStep = 0;
    // Where the flying card back lies, hidden, until its first flight.
    TablePoint flightRest{};
    PlayerCardAreas playerCards{};
    ControlLayout controls{};
    DialogLayout dialogs{};
    OddsPanelLayout odds{};
};

namespace layout_detail {
inline constexpr TablePoint kFlightToHector[] = {{16, 16}, {40, 72}, {72, 144}, {88, 200}};
inline constexpr TablePoint kFlightToNils[] = {{16, 16}, {40, 32}, {112, 48}, {176, 48}, {264, 40}};
inline constexpr TablePoint kFlightToKurt[] = {{16, 16},   {120, 96},  {232, 168},
                                               {352, 200}, {488, 200}, {600, 200}};
}  // namespace layout_detail

inline constexpr TableLayout kTableLayout = {
    .size = {800, 560},
    .seats = {{
        // The player, at the bottom: the cards lie apart, face up.
        {.hand = {250, 430},
         .cardStep = kCardWidth + 6,
         .dealingStep = 60,
         .reach = {250, 430, 304, 80},
         .namePlate = {66, 392, 120, 22},
         .moves = {3, 392 + 22 + kMovesGap, 246, 115}},
        // Hector on the left, Nils at the top and Kurt on the right: the cards overlap.
        {.hand = {50, 200},
         .cardStep = kCardWidth - 30,
         .dealingStep = 30,
         .faceUpStep = 30,
         .flight = layout_detail::kFlightToHector,
         .reach = {50, 200, 175, 80},
         .namePlate = {78, 282, 99, 22},
         .moves = {38, 282 + 22 + kMovesGap, 179, 55}},
        {.hand = {250, 40},
         .cardStep = kCardWidth - 30,
         .dealingStep = 30,
         .faceUpStep = 30,
         .flight = layout_detail::kFlightToNils,
         .reach = {250, 40, 175, 80},
         // Between his cards turned face up and the statistics.
         .namePlate = {444, 30, 99, 22},
         .moves = {428, 30 + 22 + kMovesGap, 131, 61}},
        {.hand = {550, 200},
         .cardStep = kCardWidth - 30,
         .dealingStep = 30,
         .faceUpStep = 30,
         .flight = layout_detail::kFlightToKurt,
         .reach = {550, 200, 175, 80},
         .namePlate = {582, 282, 99, 22},
         .moves = {542, 282 + 22 + kMovesGap, 179, 55}},
    }},
    .shuffle = {20, 20},
    .shuffleStep = kCardWidth - 50,
    .flightRest = {320, 432},
    .playerCards = {.top = 430,
                    .bottom = 507,
                    .cards = {{{250, 303}, {313, 365}, {375, 427}, {437, 489}, {499, 551}}}},
    .controls =
        {
            .button = {103, 28},
            .buttonCaption = {6, 0, 88, 16},
            .newDeal = {336, 240},
            .statistics = {582, 6, 199, 151},
            .statisticsLines = {0, 42, 78, 114, 150},
            .statisticsNames =
                {{{6, 18, 79, 19}, {6, 54, 79, 19}, {6, 90, 79, 19}, {6, 126, 79, 19}}},
            .statisticsTotals =
                {{{90, 18, 103, 19}, {90, 54, 103, 19}, {90, 90, 103, 19}, {96, 126, 97, 19}}},
            .choices = {560, 368, 235, 123},
            .openBet = {72, 24},
            .fold = {16, 56},
            .check = {128, 56},
            .call = {16, 88},
            .raise = {128, 88},
            .callCaptionLeft = 8,
            .exchange = {252, 512, 295, 35},
            .pot = {238, 126, 302, 260},
            .stakes =
                {
                    {
                        {.name = {196, 203, 71, 36},
                         .circle = {119, 189, 78, 64},
                         .number = {140, 203, 36, 36}},
                        {.name = {8, 161, 71, 36},
                         .circle = {0, 91, 78, 64},
                         .number = {21, 105, 36, 36}},
                        {.name = {49, 35, 71, 36},
                         .circle = {119, 21, 78, 64},
                         .number = {140, 35, 36, 36}},
                        {.name = {224, 56, 71, 29},
                         .circle = {224, 91, 78, 64},
                         .number = {245, 105, 36, 38}},
                    }},
            .session = {8, 8, 137, 57},
            .handNumber = {8, 64, 137, 49},
            // As wide as the room between the player's cash and the choices: every description
            // of a hand fits on one line.
            .handWords = {302, 392, 256, 31},
            .opponents = {8, 116, 137, 18},
            .cash = {{{198, 396, 103, 22},
                      {90, 174, 71, 22},
                      {282, 18, 99, 22},
                      {600, 174, 78, 22}}},
            .portraits = {{{}, {0, 208, 48, 61}, {192, 48, 50, 50}, {728, 210, 64, 57}}},
            .flyingCard = {54, 78},
        },
    .dialogs = {.over = {0, 0, 800, 560}},
    // As wide as the exchange's figures, every column whole, and as high as the table.
    .odds = {.panel = {808, 0, 460, 560},
             .text = {8, 20, 444, 504},
             .columnGap = 5,
             .allChoices = {8, 530, 180, 22}},
};

}  // namespace zandrel
