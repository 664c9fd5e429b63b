// Cards as short text, for the headless tools.
#include "evaluation/CardText.h"

#include <array>
#include <cctype>
#include <string>

#include "common/CardId.h"

namespace zandrel {

namespace {

// The index in kRankLetters is the rank minus 1 and the index in kSuitLetters is the suit,
// matching the id suit * 13 + rank - 1: "TD" is 0 * 13 + 9 = 9.
constexpr std::string_view kRankLetters = "A23456789TJQK";  // rank 1..13
constexpr std::string_view kSuitLetters = "DCSH";           // suit 0..3

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// Only the first 20 bytes are copied. A backslash or quote gets a backslash before it, and each
// byte below 0x20 or from 0x7F up becomes \x and its two hex digits, so byte 0x0A gives \x0A. The
// length suffix counts the whole input.
std::string QuoteText(std::string_view text) {
    constexpr std::size_t kShownBytes = 20;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "'";
    for (const char c : text.substr(0, kShownBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '\'') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20 || byte >= 0x7F) {
            out.append("\\x").push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xF]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('\'');
    if (text.size() > kShownBytes) {
        out.append("... (").append(std::to_string(text.size())).append(" bytes)");
    }
    return out;
}

std::optional<int> ParseCardText(std::string_view token) {
    std::size_t rankIndex;
    // "10" becomes the Ten and the leading "1" is dropped, so token[1] below is the suit letter
    // for both the two-byte and three-byte forms.
    if (token.size() == 3 && token[0] == '1' && token[1] == '0') {
        rankIndex = kRankLetters.find('T');
        token.remove_prefix(1);
    } else if (token.size() == 2) {
        rankIndex = kRankLetters.find(Upper(token[0]));
    } else {
        return std::nullopt;
    }
    const std::size_t suit = kSuitLetters.find(Upper(token[1]));
    // A letter in neither table gives npos and rejects the token. For "AS", the rank index is 0
    // and the suit is 2, so the id is 26.
    if (rankIndex == std::string_view::npos || suit == std::string_view::npos) return std::nullopt;
    return static_cast<int>(suit * 13 + rankIndex);
}

std::string CardText(int id) {
    if (id < 0 || id > 51) return "??";
    return {kRankLetters[static_cast<std::size_t>(CardRank(id) - 1)],
            kSuitLetters[static_cast<std::size_t>(CardSuit(id))]};
}

ParsedHand ParseHandText(std::string_view line) {
    ParsedHand result;
    std::size_t found = 0;
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && IsBlank(line[pos])) ++pos;
        if (pos == line.size()) break;
        std::size_t end = pos;
        while (end < line.size() && !IsBlank(line[end])) ++end;
        const std::string_view token = line.substr(pos, end - pos);
        pos = end;

        const std::optional<int> id = ParseCardText(token);
        // The first bad token ends parsing. The message quotes it through QuoteText, so a long
        // token or one with control bytes is cut and escaped.
        if (!id) {
            result.error.append(QuoteText(token))
                .append(" is not a card (ranks A 2-9 T J Q K, suits C D H S)");
            return result;
        }
        // Only the first five cards are stored and checked for repeats. Later tokens are still
        // counted, so six valid cards give "expected 5 cards, found 6".
        if (found < result.cards.size()) {
            for (std::size_t i = 0; i < found; ++i) {
                if (result.cards[i] == *id) {
                    result.error.append("card ").append(CardText(*id)).append(" appears twice");
                    return result;
                }
            }
            result.cards[found] = *id;
        }
        ++found;
    }
    if (found != result.cards.size()) {
        result.error = "expected 5 cards, found " + std::to_string(found);
    }
    return result;
}

std::string_view CategoryName(HandCategory category) {
    switch (category) {
        case HandCategory::RoyalFlush:
            return "Royal flush";
        case HandCategory::StraightFlush:
            return "Straight flush";
        case HandCategory::FourOfAKind:
            return "Four of a kind";
        case HandCategory::FullHouse:
            return "Full house";
        case HandCategory::Flush:
            return "Flush";
        case HandCategory::Straight:
            return "Straight";
        case HandCategory::ThreeOfAKind:
            return "Three of a kind";
        case HandCategory::TwoPairs:
            return "Two pairs";
        case HandCategory::OnePair:
            return "One pair";
        case HandCategory::HighCard:
            // HighCard falls through to the return after the switch, which also answers any value
            // outside the listed categories.
            break;
    }
    return "High card";
}

}  // namespace zandrel
