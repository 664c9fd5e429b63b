// Cards as short text, for the headless tools: "AS" is the Ace of spades, "td" the Ten of diamonds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "evaluation/Evaluation.h"

namespace zandrel {

// A rank letter or digit (A 2-9 T J Q K, or "10") followed by a suit letter (C D H S), in either
// case; the card id is suit * 13 + rank - 1 with diamonds 0, clubs 1, spades 2, hearts 3.
std::optional<int> ParseCardText(std::string_view token);

// The canonical text of a card id 0..51: rank letter and suit letter in capitals ("TD", "AS").
std::string CardText(int id);

// Text read from outside as a message may repeat it: in quotes, cut after 20 bytes (then
// followed by "..." and the length), every byte other than printable ASCII written as \xNN and
// a backslash or quote escaped, so that it cannot flood or steer a terminal.
std::string QuoteText(std::string_view text);

// One hand of five different cards separated by blanks or tabs. `error` is empty when `cards`
// holds the hand, otherwise it says what is wrong with the line (any token it repeats is
// written as QuoteText writes it).
struct ParsedHand {
    CardIds cards{};
    std::string error;
};
ParsedHand ParseHandText(std::string_view line);

// "Royal flush", "Straight flush", ... "High card".
std::string_view CategoryName(HandCategory category);

}  // namespace zandrel
