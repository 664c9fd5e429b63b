// The session file: one line of twelve comma-separated fields carrying the statistics and an
// unfinished session from one run to the next. Encoding and decoding only; where the bytes are
// kept is the platform's business (Platform::ReadSessionFile and friends).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/Types.h"
#include "engine/SavedTable.h"

namespace zandrel {

inline constexpr const char* kSessionFileName = "Scores.dat";

// The longest name a player can have, in characters (Unicode code points).
inline constexpr std::size_t kMaxNameLength = 60;

// A file that begins with these bytes (the UTF-8 byte order mark) holds its name in UTF-8; any
// other file holds it in Windows-1252. Only names that the Windows-1252 form cannot hold are
// written so.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The six saved variables. `playerName` is held as UTF-8 in memory; the file stores it in the
// Windows-1252 code page when it can hold it, else in UTF-8 behind kUtf8Mark.
struct SessionRecord {
    std::array<Total, 4> totals{};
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

// The file's bytes for a record: the twelve fields, the quoted name, #TRUE#/#FALSE#, ended by
// CR LF. The name is cleaned and limited as it is written, and written in Windows-1252 when that
// holds every character of it and it has no double quotation mark (the form the file always
// had); any other name is written in UTF-8, its quotation marks doubled, with kUtf8Mark before
// the line.
std::string EncodeSession(const SessionRecord& record);

// The record in a file's bytes, or nothing when they do not hold twelve fields of the right forms
// (a number outside its range and a dealer outside 0..3 count as wrong forms), or when they
// describe a session under way that no play can have left behind (see ResumableSession). The
// name is cleaned and cut to kMaxNameLength characters.
std::optional<SessionRecord> DecodeSession(std::string_view bytes);

// Whether a record can be played on: always when no session is under way; a session under way
// needs what every hand of this game leaves behind: every seat with $1 or more for the next ante
// (a seat with less ends the session with its hand), no more money on the table than a session
// starts with ($200 a seat; money only changes hands), and a number left for the next hand.
bool ResumableSession(const SessionRecord& record);

// A name as it may be stored: control characters (line breaks and tabs among them) and
// malformed UTF-8 are dropped. Takes and gives UTF-8.
std::string CleanName(std::string_view utf8);

// The characters (code points) of a UTF-8 name, and its first kMaxNameLength of them.
std::size_t NameLength(std::string_view utf8);
std::string LimitName(std::string_view utf8);

// Conversions between UTF-8 and Windows-1252 ('?' for what the code page cannot hold), and
// whether the code page holds every character of a UTF-8 text.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view bytes);
bool FitsCp1252(std::string_view utf8);

// What the rules engine takes of a saved session, and the record of what it keeps.
inline SavedTable SavedTableOf(const SessionRecord& record) {
    return {record.cash, record.totals, record.dealer, record.handNumber, record.sessionActive};
}
inline SessionRecord SessionRecordOf(const SavedTable& saved, std::string playerName) {
    SessionRecord record;
    record.totals = saved.totals;
    record.playerName = std::move(playerName);
    record.cash = saved.cash;
    record.dealer = saved.dealer;
    record.sessionActive = saved.sessionActive;
    record.handNumber = saved.handNumber;
    return record;
}

}  // namespace zandrel
