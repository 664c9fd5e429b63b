// The session file: one line of twelve comma-separated fields carrying the statistics and an
// unfinished session from one run to the next. Encoding and decoding only; where the bytes are
// kept is the platform's business (Platform::ReadSessionFile and friends).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/Types.h"
#include "engine/RulesEngine.h"

namespace zandrel {

inline constexpr const char* kSessionFileName = "Scores.dat";

// The six saved variables. `playerName` is held as UTF-8 in memory; the file stores it in the
// Windows-1252 code page.
struct SessionRecord {
    std::array<Integer, 4> totals{};
    std::string playerName;
    std::array<Integer, 4> cash{};
    Integer dealer = 0;
    bool sessionActive = false;
    Integer handNumber = 0;

    bool operator==(const SessionRecord& other) const {
        return totals == other.totals && playerName == other.playerName && cash == other.cash &&
               dealer == other.dealer && sessionActive == other.sessionActive &&
               handNumber == other.handNumber;
    }
};

// The state of a fresh start: statistics 0, "Player", $200 each, dealer 2, no session, hand 0.
SessionRecord FreshStartRecord();

// The file's bytes for a record: the twelve fields, the quoted name in Windows-1252 (characters it
// cannot hold written as '?'), #TRUE#/#FALSE#, ended by CR LF.
std::string EncodeSession(const SessionRecord& record);

// The record in a file's bytes, or nothing when they do not hold twelve fields of the right forms
// (a number outside 16 bits and a dealer outside 0..3 count as wrong forms).
std::optional<SessionRecord> DecodeSession(std::string_view bytes);

// A name as it may be stored: a double quotation mark becomes an apostrophe and control
// characters are dropped. Takes and gives UTF-8.
std::string CleanName(std::string_view utf8);

// Conversions between UTF-8 and Windows-1252 ('?' for what the code page cannot hold).
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view bytes);

// What the rules engine takes of a saved session.
inline SavedTable SavedTableOf(const SessionRecord& record) {
    return {record.cash, record.totals, record.dealer, record.handNumber, record.sessionActive};
}

}  // namespace zandrel
