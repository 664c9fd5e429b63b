// Which computer seats sit at the table: the ones that play by the house's fixed rules, or the
// sharp ones that weigh their choices from what they can see.
#pragma once

#include <optional>
#include <string_view>

namespace zandrel {

enum class Opponents { AsWritten, Sharp };

// The word a command line and the hand history use: "as-written" or "sharp".
constexpr std::string_view OpponentsWord(Opponents opponents) {
    return opponents == Opponents::Sharp ? "sharp" : "as-written";
}

constexpr std::optional<Opponents> OpponentsFromWord(std::string_view word) {
    if (word == "sharp") return Opponents::Sharp;
    if (word == "as-written") return Opponents::AsWritten;
    return std::nullopt;
}

// What the window calls the table: "As Written" or "Sharp".
constexpr std::string_view OpponentsCaption(Opponents opponents) {
    return opponents == Opponents::Sharp ? "Sharp" : "As Written";
}

}  // namespace zandrel
