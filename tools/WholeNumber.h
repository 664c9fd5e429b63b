// Whole numbers on the tools' command lines.
#pragma once

#include <optional>
#include <string_view>

namespace zandrel {

// A whole number in decimal digits only (no sign, no blanks) that is at most `max`.
inline std::optional<unsigned long long> ParseWhole(std::string_view text, unsigned long long max) {
    if (text.empty()) return std::nullopt;
    unsigned long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<unsigned>(c - '0');
        if (value > (max - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace zandrel
