// Where the game puts its pictures on the table, in the table window's design pixels: each
// seat's hand and the rows its cards are laid out in, the card back flying to a seat at the
// exchange, the pack at the shuffle and the player's cards as click targets; and each seat's name
// plate with the label of its moves under it. The routines of every phase read their places here;
// the cards themselves know no place on the table.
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

struct TableLayout {
    std::array<SeatLayout, kSeats> seats{};
    // The pack as it is shuffled: cards dealt one over the other, each a little to the right.
    TablePoint shuffle{};
    int shuffleStep = 0;
    // Where the flying card back lies, hidden, until its first flight.
    TablePoint flightRest{};
    PlayerCardAreas playerCards{};
};

namespace layout_detail {
inline constexpr TablePoint kFlightToHector[] = {{16, 16}, {40, 72}, {72, 144}, {88, 200}};
inline constexpr TablePoint kFlightToNils[] = {{16, 16}, {40, 32}, {112, 48}, {176, 48}, {264, 40}};
inline constexpr TablePoint kFlightToKurt[] = {{16, 16},   {120, 96},  {232, 168},
                                               {352, 200}, {488, 200}, {600, 200}};
}  // namespace layout_detail

inline constexpr TableLayout kTableLayout = {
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
};

}  // namespace zandrel
