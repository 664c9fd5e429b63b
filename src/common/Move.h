// A seat's move at the table: a bet (open, check, call, raise, fold) or the exchange. The one
// word for a move that the rules, the table's events, the hand history and the player's commands
// share, and the one table of the words the program writes for each.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zandrel {

// The bets come first, in this order: figures kept for each bet are indexed by it.
enum class Move : std::int8_t { Open, Check, Call, Raise, Fold, Exchange };

inline constexpr int kBetMoves = 5;  // Open .. Fold
inline constexpr int kMoves = 6;

// Every word of a move, in the order of the enum.
struct MoveWords {
    Move move;
    std::string_view word;   // the tools' and the logs' word: "open"
    std::string_view name;   // the export's and the odds panel's: "Open"
    std::string_view done;   // the hand log's: "opened"
    std::string_view doing;  // the review's: "opening"
    int stored;              // the hand history's number for it (0 is the ante's)
};

inline constexpr std::array<MoveWords, kMoves> kMoveWords{{
    {Move::Open, "open", "Open", "opened", "opening", 1},
    {Move::Check, "check", "Check", "checked", "checking", 2},
    {Move::Call, "call", "Call", "called", "calling", 3},
    {Move::Raise, "raise", "Raise", "raised", "raising", 4},
    {Move::Fold, "fold", "Fold", "folded", "folding", 5},
    {Move::Exchange, "exchange", "Exchange", "exchanged", "exchanging", 6},
}};

constexpr const MoveWords& WordsOf(Move move) {
    return kMoveWords[static_cast<std::size_t>(move)];
}

constexpr std::string_view WordOf(Move move) {
    return WordsOf(move).word;
}

constexpr bool IsBet(Move move) {
    return move != Move::Exchange;
}

// The move a word names ("open" .. "exchange"); none for any other word.
constexpr std::optional<Move> MoveOfWord(std::string_view word) {
    for (const MoveWords& words : kMoveWords)
        if (words.word == word) return words.move;
    return std::nullopt;
}

// The move the hand history's number stands for; none for the ante's and for any other number.
constexpr std::optional<Move> MoveOfStored(int stored) {
    for (const MoveWords& words : kMoveWords)
        if (words.stored == stored) return words.move;
    return std::nullopt;
}

}  // namespace zandrel
