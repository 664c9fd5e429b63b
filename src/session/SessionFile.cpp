// The session file: writing the one line and reading it back.
//
// The reader is strict about the shape of the line and tolerant only where nothing can be lost:
//  - spaces before a field and between a field and its comma are skipped;
//  - the line may end in CR LF, a lone LF, a lone CR or nothing at all, and spaces and further
//    line ends may follow it;
//  - the name may be written bare (up to the next comma, outer spaces dropped) as well as quoted;
//  - anything else after the twelfth field (a thirteenth field, a second line of text) refuses
//    the file: we only ever write one line, so more than that means the file is not ours or two
//    writes got mixed up, and guessing which part to trust could bring back stale money.
// Numbers and flags must be bare; "12" in quotes is the wrong form for a number.
//
// The name read from the file goes through CleanName and LimitName, so a name loaded from disk
// obeys the same rules as one typed in: no double quotation mark, no control characters, at most
// kMaxNameLength characters.
//
// The name's encoding is the file's: a file that begins with kUtf8Mark holds it in UTF-8, any
// other in Windows-1252, byte for byte as ever. The mark goes before the first field, where no
// file this game ever read could have had it (a number comes first), so no older file is read
// differently; the writer puts it only before a name that Windows-1252 cannot hold.

#include "session/SessionFile.h"

#include <cstdint>

namespace zandrel {

namespace {

constexpr char32_t kReplacement = U'?';

// Bytes 0x80..0x9F of Windows-1252. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control with the same number, U+0081 and so on, so that every
// byte survives a trip to UTF-8 and back. CleanName drops those controls from a name.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

char32_t Cp1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kCp1252High[byte - 0x80];
    return byte;
}

// The Windows-1252 byte for a code point, or nothing when the code page cannot hold it.
std::optional<unsigned char> CodePointToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == cp) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads one UTF-8 sequence at `pos`. Returns the code point and advances `pos` past it, or
// returns nothing and advances `pos` by one byte when the bytes there are not well-formed UTF-8
// (stray continuation bytes, overlong forms, surrogates, values above U+10FFFF, cut-off
// sequences).
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return std::nullopt;
    }
    if (pos + length > s.size()) {
        ++pos;
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return std::nullopt;
    }
    pos += length;
    return cp;
}

bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

void AppendInteger(std::string& out, long value) {
    out += std::to_string(value);
}

// ------------------------------------------------------------------ reading

class LineReader {
  public:
    explicit LineReader(std::string_view bytes) : s_(bytes) {}

    // A field that must hold a number: optional minus sign, then decimal digits, inside the
    // 16-bit range.
    std::optional<Integer> ReadInteger() {
        const auto value = ReadNumber(INT16_MAX);
        if (!value || *value < INT16_MIN) return std::nullopt;
        return static_cast<Integer>(*value);
    }

    // A statistics total: the same form, inside -kTotalLimit..kTotalLimit.
    std::optional<Total> ReadTotal() {
        const auto value = ReadNumber(kTotalLimit);
        if (!value || *value < -long{kTotalLimit}) return std::nullopt;
        return static_cast<Total>(*value);
    }

    std::optional<bool> ReadFlag() {
        const auto field = ReadBareField();
        if (!field) return std::nullopt;
        if (*field == "#TRUE#") return true;
        if (*field == "#FALSE#") return false;
        return std::nullopt;
    }

    // The text field: between double quotation marks on this line, or bare up to the comma.
    // Gives the raw bytes. With `doubledQuotes` (a UTF-8 file) two quotation marks inside the
    // quotes stand for one; otherwise the first one ends the text.
    std::optional<std::string> ReadText(bool doubledQuotes) {
        SkipSpaces();
        if (pos_ < s_.size() && s_[pos_] == '"') {
            std::string text;
            std::size_t start = pos_ + 1;
            for (;;) {
                const std::size_t close = s_.find('"', start);
                if (close == std::string_view::npos) return std::nullopt;
                text += s_.substr(start, close - start);
                start = close + 1;
                if (!doubledQuotes || start >= s_.size() || s_[start] != '"') break;
                text += '"';
                ++start;
            }
            if (text.find_first_of("\r\n") != std::string::npos) return std::nullopt;
            pos_ = start;
            SkipSpaces();
            if (!AtFieldEnd()) return std::nullopt;
            return text;
        }
        const auto bare = ReadBareField();
        if (!bare) return std::nullopt;
        return std::string(*bare);
    }

    // After a field: the comma that leads to the next one.
    bool ReadComma() {
        if (pos_ < s_.size() && s_[pos_] == ',') {
            ++pos_;
            return true;
        }
        return false;
    }

    // After the last field: nothing but spaces and line ends up to the end of the bytes.
    bool AtEndOfFile() const {
        return s_.find_first_not_of(" \r\n", pos_) == std::string_view::npos;
    }

  private:
    // Optional minus sign, then decimal digits, at most `limit` + 1 in size.
    std::optional<long> ReadNumber(long limit) {
        const auto field = ReadBareField();
        if (!field || field->empty()) return std::nullopt;
        std::size_t i = 0;
        const bool negative = (*field)[0] == '-';
        if (negative) i = 1;
        if (i == field->size()) return std::nullopt;
        long value = 0;
        for (; i < field->size(); ++i) {
            const char c = (*field)[i];
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
            if (value > limit + 1) return std::nullopt;  // stops before it can overflow
        }
        if (negative) value = -value;
        if (value > limit) return std::nullopt;
        return value;
    }

    void SkipSpaces() {
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }

    bool AtFieldEnd() const {
        return pos_ == s_.size() || s_[pos_] == ',' || s_[pos_] == '\r' || s_[pos_] == '\n';
    }

    // A field without quotation marks: leading spaces skipped, up to the next comma or line end,
    // trailing spaces dropped. A quotation mark inside is the wrong form.
    std::optional<std::string_view> ReadBareField() {
        SkipSpaces();
        const std::size_t start = pos_;
        while (!AtFieldEnd()) ++pos_;
        std::string_view field = s_.substr(start, pos_ - start);
        while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
        if (field.find('"') != std::string_view::npos) return std::nullopt;
        return field;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

}  // namespace

SessionRecord FreshStartRecord() {
    SessionRecord record;
    record.totals = {0, 0, 0, 0};
    record.playerName = "Player";
    record.cash.fill(kStakes.startingCash);
    record.dealer = kStakes.DealerBeforeFirst();
    record.sessionActive = false;
    record.handNumber = 0;
    return record;
}

std::string EncodeSession(const SessionRecord& record) {
    // A quotation mark or a line break inside the name would break the line when it is read
    // back, so the name is cleaned on the way out as well as on the way in.
    const std::string name = LimitName(CleanName(record.playerName));
    const bool cp1252 = FitsCp1252(name) && name.find('"') == std::string::npos;
    std::string line(cp1252 ? std::string_view() : kUtf8Mark);
    for (Total total : record.totals) {
        AppendInteger(line, total);
        line += ',';
    }
    line += '"';
    if (cp1252) {
        line += Utf8ToCp1252(name);
    } else {
        for (const char c : name) {
            if (c == '"') line += '"';
            line += c;
        }
    }
    line += "\",";
    for (Integer money : record.cash) {
        AppendInteger(line, money);
        line += ',';
    }
    AppendInteger(line, record.dealer);
    line += ',';
    line += record.sessionActive ? "#TRUE#" : "#FALSE#";
    line += ',';
    AppendInteger(line, record.handNumber);
    line += "\r\n";
    return line;
}

std::optional<SessionRecord> DecodeSession(std::string_view bytes) {
    const bool utf8 = bytes.starts_with(kUtf8Mark);
    if (utf8) bytes.remove_prefix(kUtf8Mark.size());
    LineReader reader(bytes);
    SessionRecord record;

    for (Total& total : record.totals) {
        const auto value = reader.ReadTotal();
        if (!value || !reader.ReadComma()) return std::nullopt;
        total = *value;
    }
    const auto name = reader.ReadText(utf8);
    if (!name || !reader.ReadComma()) return std::nullopt;
    // The game writes a marked file in well-formed UTF-8 only: malformed bytes there are damage,
    // not a name (an undefined byte of the code page, in any other file, is dropped by
    // CleanName).
    if (utf8) {
        for (std::size_t pos = 0; pos < name->size();)
            if (!NextCodePoint(*name, pos)) return std::nullopt;
    }
    record.playerName = LimitName(CleanName(utf8 ? *name : Cp1252ToUtf8(*name)));
    for (Integer& money : record.cash) {
        const auto value = reader.ReadInteger();
        if (!value || !reader.ReadComma()) return std::nullopt;
        money = *value;
    }
    const auto dealer = reader.ReadInteger();
    if (!dealer || *dealer < 0 || *dealer >= kSeats || !reader.ReadComma()) return std::nullopt;
    record.dealer = *dealer;
    const auto active = reader.ReadFlag();
    if (!active || !reader.ReadComma()) return std::nullopt;
    record.sessionActive = *active;
    const auto hand = reader.ReadInteger();
    if (!hand || !reader.AtEndOfFile()) return std::nullopt;
    record.handNumber = *hand;
    if (!ResumableSession(record)) return std::nullopt;
    if (!record.sessionActive) {
        // The money of a session that has ended: no seat, and not all of them together, with
        // more than the table started with, and a hand number the game counts to.
        long money = 0;
        for (Integer cash : record.cash) {
            if (cash > long{kSeats} * kStakes.startingCash) return std::nullopt;
            money += cash;
        }
        if (money > long{kSeats} * kStakes.startingCash || record.handNumber < 0)
            return std::nullopt;
    }
    return record;
}

bool ResumableSession(const SessionRecord& record) {
    if (!record.sessionActive) return true;
    long money = 0;
    for (Integer cash : record.cash) {
        if (cash < 1) return false;
        money += cash;
    }
    return money <= long{kSeats} * kStakes.startingCash && record.handNumber >= 0 &&
           record.handNumber < INT16_MAX;
}

std::string CleanName(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto cp = NextCodePoint(utf8, pos);
        if (!cp || IsControl(*cp)) continue;
        AppendUtf8(out, *cp);
    }
    return out;
}

std::size_t NameLength(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++count) NextCodePoint(utf8, pos);
    return count;
}

namespace {

// Code points that belong to the character before them as a reader sees it: combining marks,
// joiners, variation selectors, skin tones and the tags of subdivision flags.
bool Extends(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
           (cp >= 0xFE20 && cp <= 0xFE2F) || cp == 0x200C || cp == 0x200D ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
           (cp >= 0xE0020 && cp <= 0xE007F) || (cp >= 0xE0100 && cp <= 0xE01EF);
}

bool RegionalIndicator(char32_t cp) {
    return cp >= 0x1F1E6 && cp <= 0x1F1FF;
}

}  // namespace

// The cut falls between two characters as a reader sees them, so that a flag, a letter with its
// accents or an emoji sequence is never split: a character that would straddle the limit is
// left out whole (unless it is the first, which is then cut at a code point).
std::string LimitName(std::string_view utf8) {
    std::size_t pos = 0, clusterStart = 0;
    std::optional<char32_t> previous;
    int indicatorsInRun = 0;  // regional indicators in a row: a flag is a pair of them
    const auto continues = [&](const std::optional<char32_t>& cp) {
        if (!cp || !previous) return false;
        if (Extends(*cp) || *previous == 0x200D) return true;
        return RegionalIndicator(*cp) && RegionalIndicator(*previous) && indicatorsInRun % 2 == 1;
    };
    for (std::size_t count = 0; count < kMaxNameLength && pos < utf8.size(); ++count) {
        const std::size_t at = pos;
        const std::optional<char32_t> cp = NextCodePoint(utf8, pos);
        if (!continues(cp)) clusterStart = at;
        indicatorsInRun = cp && RegionalIndicator(*cp) ? indicatorsInRun + 1 : 0;
        previous = cp;
    }
    if (pos < utf8.size() && clusterStart > 0) {
        std::size_t next = pos;
        if (continues(NextCodePoint(utf8, next))) pos = clusterStart;
    }
    return std::string(utf8.substr(0, pos));
}

bool FitsCp1252(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto cp = NextCodePoint(utf8, pos);
        if (!cp || !CodePointToCp1252(*cp)) return false;
    }
    return true;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto cp = NextCodePoint(utf8, pos);
        const auto byte = cp ? CodePointToCp1252(*cp) : std::nullopt;
        out += byte ? static_cast<char>(*byte) : static_cast<char>(kReplacement);
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace zandrel
