// The session file: the exact bytes written, round trips, the name's code page and the files
// that must be refused.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "table/SessionFile.h"

namespace zandrel {
namespace {

using namespace std::string_literals;

SessionRecord ExampleRecord() {
    SessionRecord record;
    record.totals = {-35, 12, 0, 23};
    record.playerName = "Player";
    record.cash = {163, 212, 205, 220};
    record.dealer = 1;
    record.sessionActive = true;
    record.handNumber = 17;
    return record;
}

constexpr std::string_view kExampleLine = "-35,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n";

TEST(SessionFile, FreshStartIsTheStateOfANewPlayer) {
    const SessionRecord fresh = FreshStartRecord();
    EXPECT_EQ(fresh.totals, (std::array<Integer, 4>{0, 0, 0, 0}));
    EXPECT_EQ(fresh.playerName, "Player");
    EXPECT_EQ(fresh.cash, (std::array<Integer, 4>{200, 200, 200, 200}));
    EXPECT_EQ(fresh.dealer, 2);
    EXPECT_FALSE(fresh.sessionActive);
    EXPECT_EQ(fresh.handNumber, 0);
    EXPECT_EQ(EncodeSession(fresh), "0,0,0,0,\"Player\",200,200,200,200,2,#FALSE#,0\r\n");
}

TEST(SessionFile, WritesTheExampleLineByteForByte) {
    EXPECT_EQ(EncodeSession(ExampleRecord()), kExampleLine);
}

TEST(SessionFile, ReadsTheExampleLine) {
    const auto record = DecodeSession(kExampleLine);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(*record, ExampleRecord());
    EXPECT_TRUE(record->sessionActive);
}

TEST(SessionFile, WritesTheFlagAsTrueOrFalse) {
    SessionRecord record = ExampleRecord();
    record.sessionActive = false;
    const std::string line = EncodeSession(record);
    EXPECT_EQ(line, "-35,12,0,23,\"Player\",163,212,205,220,1,#FALSE#,17\r\n");
    const auto back = DecodeSession(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->sessionActive);
}

// Records that must come back unchanged after a trip through the file, with the bytes they
// must be written as where those matter.
struct RoundTripCase {
    const char* label;
    SessionRecord record;
    std::string expectedLine;  // empty: only the round trip is checked
};

SessionRecord WithName(std::string name) {
    SessionRecord record = ExampleRecord();
    record.playerName = std::move(name);
    return record;
}

SessionRecord WithNumbers(std::array<Integer, 4> totals, std::array<Integer, 4> cash,
                          Integer hand) {
    SessionRecord record = ExampleRecord();
    record.totals = totals;
    record.cash = cash;
    record.handNumber = hand;
    return record;
}

TEST(SessionFile, RoundTrips) {
    const RoundTripCase cases[] = {
        {"comma in the name", WithName("Smith, John"),
         "-35,12,0,23,\"Smith, John\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"empty name", WithName(""), "-35,12,0,23,\"\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"spaces around the name", WithName("  Al  "), ""},
        {"name that looks like fields", WithName("1,#TRUE#,2"), ""},
        {"negative totals and cash",
         WithNumbers({-32768, -1, -200, 32767}, {-5, 0, 32767, -32768}, 32767),
         "-32768,-1,-200,32767,\"Player\",-5,0,32767,-32768,1,#TRUE#,32767\r\n"},
        {"Zoë", WithName("Zoë"), "-35,12,0,23,\"Zo\xEB\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"€uro", WithName("€uro"), "-35,12,0,23,\"\x80uro\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"cp1252 punctuation", WithName("„Œ…‰“”™ÿ"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string line = EncodeSession(c.record);
        if (!c.expectedLine.empty()) {
            EXPECT_EQ(line, c.expectedLine);
        }
        const auto back = DecodeSession(line);
        ASSERT_TRUE(back.has_value()) << line;
        EXPECT_EQ(*back, c.record);
    }
}

TEST(SessionFile, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    const std::string line = EncodeSession(WithName("Ivan Ж 漢 😀!"));
    EXPECT_EQ(line, "-35,12,0,23,\"Ivan ? ? ?!\",163,212,205,220,1,#TRUE#,17\r\n");
    const auto back = DecodeSession(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->playerName, "Ivan ? ? ?!");
}

TEST(SessionFile, ANameThatWouldBreakTheLineIsCleanedWhenWritten) {
    const std::string line = EncodeSession(WithName("Say \"hi\"\r\nnow"));
    EXPECT_EQ(line, "-35,12,0,23,\"Say 'hi'now\",163,212,205,220,1,#TRUE#,17\r\n");
    const auto back = DecodeSession(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->playerName, "Say 'hi'now");
}

// Harmless variations of the line that are still read.
TEST(SessionFile, ToleratesHarmlessVariations) {
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"no line end", "-35,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17"},
        {"lone LF", "-35,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\n"},
        {"trailing spaces and an empty line",
         "-35,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17   \r\n\r\n"},
        {"spaces before and after fields",
         " -35 , 12,0,23, \"Player\" ,163,212,205,220,  1,#TRUE# , 17\r\n"},
        {"bare name", "-35,12,0,23,Player,163,212,205,220,1,#TRUE#,17\r\n"},
        {"leading zeros", "-035,012,0,23,\"Player\",163,212,205,220,01,#TRUE#,0017\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto record = DecodeSession(c.bytes);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(*record, ExampleRecord());
    }
}

TEST(SessionFile, ReadsTheSixteenBitLimits) {
    const auto record =
        DecodeSession("-32768,32767,0,0,\"P\",-32768,32767,0,0,3,#FALSE#,-32768\r\n");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->totals[0], -32768);
    EXPECT_EQ(record->totals[1], 32767);
    EXPECT_EQ(record->cash[0], -32768);
    EXPECT_EQ(record->cash[1], 32767);
    EXPECT_EQ(record->dealer, 3);
    EXPECT_EQ(record->handNumber, -32768);
}

TEST(SessionFile, ANameReadFromTheFileIsCleaned) {
    // Control characters in the file (here a tab, a NUL and the undefined byte 0x81) are dropped.
    const auto record =
        DecodeSession("0,0,0,0,\"A\tB\0C\x81\x44\",200,200,200,200,2,#FALSE#,0\r\n"s);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->playerName, "ABCD");
}

TEST(SessionFile, RefusesDamagedFiles) {
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"only a line end", "\r\n"},
        {"11 fields", "-35,12,0,23,\"Player\",163,212,205,220,1,#TRUE#\r\n"},
        {"11 fields, trailing comma", "-35,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,\r\n"},
        {"13 fields", "-35,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17,5\r\n"},
        {"a second line of text",
         "-35,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n0,0,0,0,\"X\",1,1,1,1,0,#FALSE#,"
         "0\r\n"},
        {"text for a number", "abc,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"empty number", "-35,,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"lone minus sign", "-35,-,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"plus sign", "-35,+12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"decimal point", "-35,12.5,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"space inside a number", "-35,1 2,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"quoted number", "-35,\"12\",0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"40000", "-35,12,0,23,\"Player\",40000,212,205,220,1,#TRUE#,17\r\n"},
        {"32768", "32768,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"-32769", "-32769,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"huge number", "-35,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,99999999999999999999\r\n"},
        {"dealer 4", "-35,12,0,23,\"Player\",163,212,205,220,4,#TRUE#,17\r\n"},
        {"dealer -1", "-35,12,0,23,\"Player\",163,212,205,220,-1,#TRUE#,17\r\n"},
        {"#YES#", "-35,12,0,23,\"Player\",163,212,205,220,1,#YES#,17\r\n"},
        {"lower-case flag", "-35,12,0,23,\"Player\",163,212,205,220,1,#true#,17\r\n"},
        {"flag as a number", "-35,12,0,23,\"Player\",163,212,205,220,1,-1,17\r\n"},
        {"missing closing quote", "-35,12,0,23,\"Player,163,212,205,220,1,#TRUE#,17\r\n"},
        {"quote closed on the next line",
         "-35,12,0,23,\"Play\r\ner\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"text after the closing quote", "-35,12,0,23,\"Play\"er,163,212,205,220,1,#TRUE#,17\r\n"},
        {"binary junk", "\x00\xFF\x13\x37\xDE\xAD\xBE\xEF,\x01\x02\r\n\x7F"s},
        {"byte order mark", "\xEF\xBB\xBF-35,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"NUL inside a number",
         "-35,1\0"
         "2,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"s},
        {"cut off halfway", "-35,12,0,23,\"Player\",163,21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(DecodeSession(c.bytes).has_value());
    }
}

TEST(CleanName, ReplacesQuotesAndDropsControlCharacters) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"Player", "Player"},
        {"", ""},
        {"\"Doc\" Holliday", "'Doc' Holliday"},
        {"Tab\there", "Tabhere"},
        {"Line\r\nbreak", "Linebreak"},
        {"Del\x7F"
         "ete",
         "Delete"},
        {"C1\xC2\x80\xC2\x9F!", "C1!"},  // U+0080 and U+009F
        {"NUL\0!"s, "NUL!"},
        {"Zoë €uro 漢", "Zoë €uro 漢"},
        {"bad\xFF\xC3(utf8\xE2\x82", "bad(utf8"},  // invalid and cut-off sequences
        {"\xC0\xAF overlong", " overlong"},
        {"\xED\xA0\x80 surrogate", " surrogate"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CleanName(c.in), c.out) << c.in;
        EXPECT_EQ(CleanName(CleanName(c.in)), c.out) << c.in;
    }
}

TEST(CodePage, EveryByteSurvivesTheTripThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(CodePage, MapsTheHighHalf) {
    const struct {
        std::string cp1252;
        std::string utf8;
    } cases[] = {
        {"\x80", "€"},
        {"\x82", "‚"},
        {"\x83", "ƒ"},
        {"\x8A", "Š"},
        {"\x8C", "Œ"},
        {"\x8E", "Ž"},
        {"\x93", "“"},
        {"\x94", "”"},
        {"\x96", "–"},
        {"\x99", "™"},
        {"\x9F", "Ÿ"},
        {"\xA0", "\xC2\xA0"},
        {"\xE9", "é"},
        {"\xFF", "ÿ"},
        // The five bytes the code page leaves undefined stand for the C1 control of that number.
        {"\x81", "\xC2\x81"},
        {"\x8D", "\xC2\x8D"},
        {"\x8F", "\xC2\x8F"},
        {"\x90", "\xC2\x90"},
        {"\x9D", "\xC2\x9D"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(CodePage, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(Utf8ToCp1252("Ж"), "?");
    EXPECT_EQ(Utf8ToCp1252("a😀b"), "a?b");
    // C1 controls whose byte the code page uses for a printable character.
    EXPECT_EQ(Utf8ToCp1252("\xC2\x80"), "?");
    EXPECT_EQ(Utf8ToCp1252("\xC2\x9F"), "?");
    // Malformed UTF-8: one question mark per byte that cannot start a character.
    EXPECT_EQ(Utf8ToCp1252("x\xFFy"), "x?y");
}

}  // namespace
}  // namespace zandrel
