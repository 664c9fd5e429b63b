// The pace of the table, every pause once, in milliseconds: the pauses of fixed length, and the
// speeds the player chooses from for all the others.
#pragma once

namespace zandrel {

struct Pace {
    int ante = 500;        // after each ante is put in
    int shuffleStep = 45;  // each step of the shuffle
    int cardDealt = 250;   // each card dealt face down
    int flightStep = 50;   // each point of a card's flight to a seat
    // The speeds.
    int veryFast = 250;
    int fast = 400;
    int normal = 600;  // the pace a first game starts at
    int medium = 750;
    int slow = 1000;
};

inline constexpr Pace kPace{};

}  // namespace zandrel
