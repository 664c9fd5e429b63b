// The session file: the exact bytes written, round trips, the name's code page and the files
// that must be refused.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "session/SessionFile.h"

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
    EXPECT_EQ(fresh.totals, (std::array<Total, 4>{0, 0, 0, 0}));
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

// Numbers that only a session that has ended can hold.
SessionRecord WithNumbers(std::array<Total, 4> totals, std::array<Integer, 4> cash, Integer hand) {
    SessionRecord record = ExampleRecord();
    record.sessionActive = false;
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
         WithNumbers({-32768, -1, -200, 32767}, {-5, 0, 400, 405}, 32767),
         "-32768,-1,-200,32767,\"Player\",-5,0,400,405,1,#FALSE#,32767\r\n"},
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

// Every name comes back as it was typed. Those that the Windows-1252 form can hold are written
// in it, byte for byte as they always were; any other goes into the file in UTF-8, behind the
// mark, its quotation marks doubled.
TEST(SessionFile, NamesInAnyScriptComeBackExactly) {
    const std::string mark(kUtf8Mark);
    std::string sixtyLatin;  // 60 characters, one byte each in the code page
    while (NameLength(sixtyLatin) < 60) sixtyLatin += "Jos\xC3\xA9 ";
    std::string sixtyOther;  // 60 characters outside the code page
    while (NameLength(sixtyOther) < 60) sixtyOther += "\xD0\x96\xE6\xBC\xA2\xF0\x9F\x82\xA1";
    ASSERT_EQ(NameLength(sixtyLatin), 60u);
    ASSERT_EQ(NameLength(sixtyOther), 60u);
    const struct {
        const char* label;
        std::string name;
        std::string fileName;  // the name field as the file holds it
        bool marked;           // the line begins with the UTF-8 mark
    } cases[] = {
        {"ASCII", "Ann", "\"Ann\"", false},
        {"Latin-1", "Jos\xC3\xA9", "\"Jos\xE9\"", false},
        {"Windows-1252 punctuation",
         "\xE2\x80\x9E"
         "Ann\xE2\x80\x9C \xE2\x82\xAC",
         "\"\x84"
         "Ann\x93 \x80\"",
         false},
        {"Latin, Irish and Arabic", "Zo\xC3\xAB \xE2\x98\x98 \xD8\xB9\xD9\x84\xD9\x8A",
         "\"Zo\xC3\xAB \xE2\x98\x98 \xD8\xB9\xD9\x84\xD9\x8A\"", true},
        {"CJK", "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", "\"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\"",
         true},
        {"combining marks", "Zoe\xCC\x88 A\xCC\x8A", "\"Zoe\xCC\x88 A\xCC\x8A\"", true},
        {"emoji", "\xC5\x81ukasz \xF0\x9F\x82\xA1", "\"\xC5\x81ukasz \xF0\x9F\x82\xA1\"", true},
        {"commas and apostrophes", "O'Neil, Jr.", "\"O'Neil, Jr.\"", false},
        {"double quotation marks", "Al \"Ace\", Smith", "\"Al \"\"Ace\"\", Smith\"", true},
        {"quotation marks and emoji", "\"\xF0\x9F\x98\x80\"", "\"\"\"\xF0\x9F\x98\x80\"\"\"", true},
        {"60 characters of the code page", sixtyLatin, "", false},
        {"60 characters outside it", sixtyOther, "\"" + sixtyOther + "\"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string line = EncodeSession(WithName(c.name));
        EXPECT_EQ(line.starts_with(mark), c.marked) << line;
        if (!c.fileName.empty()) {
            EXPECT_EQ(line, (c.marked ? mark : "") + "-35,12,0,23," + c.fileName +
                                ",163,212,205,220,1,#TRUE#,17\r\n");
        }
        const auto back = DecodeSession(line);
        ASSERT_TRUE(back.has_value()) << line;
        EXPECT_EQ(back->playerName, c.name);
        EXPECT_EQ(*back, WithName(c.name));
    }
}

// Every name an unmarked file could hold is read as Windows-1252 and written back byte for byte,
// also when its bytes happen to be well-formed UTF-8 ("\xC3\xA9" is "Ã©", not "é").
TEST(SessionFile, EveryNameTheFileCouldHoldReadsAndWritesAsBefore) {
    std::vector<std::string> names = {"\xC3\xA9",
                                      "\xD0\xB0",
                                      "\xC2\xA3"
                                      "5",
                                      "\xE2\x82\xAC",
                                      "\xEF\xBB\xBF"
                                      "Bob",
                                      "\xF0\x9F\x98\x80"};
    std::string every;  // each byte the code page prints, but the quotation mark
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == '"' || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue;
        every += static_cast<char>(b);
    }
    for (std::size_t at = 0; at < every.size(); at += kMaxNameLength)
        names.push_back(every.substr(at, kMaxNameLength));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string line = "0,0,0,0,\"" + name + "\",200,200,200,200,2,#FALSE#,0\r\n";
        const auto record = DecodeSession(line);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->playerName, Cp1252ToUtf8(name));
        EXPECT_EQ(EncodeSession(*record), line);
    }
}

// The same limit as at the input box: a longer name in the file keeps its first 60 characters.
TEST(SessionFile, ANameReadFromTheFileIsCutToTheLimit) {
    const std::string longName(600000, 'x');
    const auto record =
        DecodeSession("0,0,0,0,\"" + longName + "\",200,200,200,200,2,#FALSE#,0\r\n");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->playerName, std::string(60, 'x'));
    std::string emoji;
    for (int i = 0; i < 61; ++i) emoji += "\xF0\x9F\x98\x80";
    const auto marked = DecodeSession(std::string(kUtf8Mark) + "0,0,0,0,\"" + emoji +
                                      "\",200,200,200,200,2,#FALSE#,0\r\n");
    ASSERT_TRUE(marked.has_value());
    EXPECT_EQ(marked->playerName, emoji.substr(0, 60 * 4));
    EXPECT_EQ(EncodeSession(WithName(longName)).find(std::string(61, 'x')), std::string::npos);
}

// The cut at 60 never splits a character as a reader sees it: a flag (two regional
// indicators), a letter and its combining accent, an emoji joined by ZWJ or with a skin tone.
TEST(SessionFile, ANameIsCutBetweenCharacters) {
    const std::string flag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";                // two code points
    const std::string accented = "e\xCC\x81";                                   // two
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9";  // three
    const std::string thumb = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";               // two
    const struct {
        const char* label;
        std::string tail;
    } cases[] = {
        {"flag", flag}, {"accent", accented}, {"ZWJ sequence", family}, {"skin tone", thumb}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // 59 letters and the character: its second code point would be the 61st.
        const std::string name = std::string(59, 'x') + c.tail + "yz";
        EXPECT_EQ(LimitName(name), std::string(59, 'x'));
        // With room for it, it is kept whole.
        const std::string fits = std::string(60 - NameLength(c.tail), 'x') + c.tail + "yz";
        EXPECT_EQ(LimitName(fits), std::string(60 - NameLength(c.tail), 'x') + c.tail);
    }
    // Flags in a row pair up from the start of the run.
    std::string flags;
    for (int i = 0; i < 31; ++i) flags += flag;
    EXPECT_EQ(LimitName(flags), flags.substr(0, 30 * flag.size()));
    EXPECT_EQ(LimitName("x" + flags), "x" + flags.substr(0, 29 * flag.size()));
    // One character longer than the limit is cut at a code point rather than lost.
    const std::string marks = "a" + [] {
        std::string m;
        for (int i = 0; i < 70; ++i) m += "\xCC\x81";
        return m;
    }();
    EXPECT_EQ(NameLength(LimitName(marks)), 60u);
}

TEST(SessionFile, ANameThatWouldBreakTheLineIsCleanedWhenWritten) {
    const std::string line = EncodeSession(WithName("Say \"hi\"\r\nnow"));
    EXPECT_EQ(line, std::string(kUtf8Mark) +
                        "-35,12,0,23,\"Say \"\"hi\"\"now\",163,212,205,220,1,#TRUE#,17\r\n");
    const auto back = DecodeSession(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->playerName, "Say \"hi\"now");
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
        {"UTF-8 mark before an ASCII line",
         "\xEF\xBB\xBF-35,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto record = DecodeSession(c.bytes);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(*record, ExampleRecord());
    }
}

TEST(SessionFile, ReadsTheSixteenBitLimits) {
    const auto record = DecodeSession("-32768,32767,0,0,\"P\",-32768,0,0,0,3,#FALSE#,32767\r\n");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->totals[0], -32768);
    EXPECT_EQ(record->totals[1], 32767);
    EXPECT_EQ(record->cash[0], -32768);
    EXPECT_EQ(record->dealer, 3);
    EXPECT_EQ(record->handNumber, 32767);
}

// The limits of a session that can be played on, and the money of one that has ended, which
// may be anything.
TEST(SessionFile, ReadsEverySessionThatPlayCanLeaveBehind) {
    for (const char* line : {
             "0,0,0,0,\"P\",1,1,1,797,2,#TRUE#,32766\r\n",     // all the money on one seat
             "0,0,0,0,\"P\",1,1,1,1,2,#TRUE#,0\r\n",           // money lost by an older program
             "0,0,0,0,\"P\",-53,300,300,253,2,#FALSE#,9\r\n",  // ended with the player in debt
             "0,0,0,0,\"P\",0,0,0,0,2,#FALSE#,0\r\n",
         }) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(DecodeSession(line).has_value());
    }
}

// The statistics totals are 32-bit: a file within the 16-bit range is written as ever, a larger
// total takes more digits and reads back.
TEST(SessionFile, TotalsBeyondSixteenBitsRoundTrip) {
    const std::array<Total, 4> totals = {-2147483647, 40000, -32769, 2147483647};
    SessionRecord record = WithNumbers({}, {163, 212, 205, 220}, 17);
    record.totals = totals;
    const std::string line = EncodeSession(record);
    EXPECT_EQ(line,
              "-2147483647,40000,-32769,2147483647,\"Player\",163,212,205,220,1,#FALSE#,17\r\n");
    const auto back = DecodeSession(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->totals, totals);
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
        {"cash 32768", "-35,12,0,23,\"Player\",32768,212,205,220,1,#FALSE#,17\r\n"},
        {"cash -32769", "-35,12,0,23,\"Player\",-32769,212,205,220,1,#FALSE#,17\r\n"},
        {"hand 32768", "-35,12,0,23,\"Player\",163,212,205,220,1,#FALSE#,32768\r\n"},
        {"total 2147483648", "2147483648,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"total -2147483648", "-2147483648,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"huge total", "99999999999999999999,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"},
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
        {"UTF-8 mark before a damaged line", "\xEF\xBB\xBF-35,12,0,23,\"Player\",163\r\n"},
        {"two UTF-8 marks",
         "\xEF\xBB\xBF\xEF\xBB\xBF-35,12,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"a doubled quotation mark without the UTF-8 mark",
         "-35,12,0,23,\"Al \"\"Ace\"\"\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"NUL inside a number",
         "-35,1\0"
         "2,0,23,\"Player\",163,212,205,220,1,#TRUE#,17\r\n"s},
        {"cut off halfway", "-35,12,0,23,\"Player\",163,21"},
        // A session under way that no play can have left behind: it cannot be played on.
        {"under way, every seat at $0", "0,0,0,0,\"P\",0,0,0,0,2,#TRUE#,5\r\n"},
        {"under way, one seat at $0", "0,0,0,0,\"P\",0,300,300,200,2,#TRUE#,5\r\n"},
        {"under way, negative cash", "0,0,0,0,\"P\",-50,350,300,200,2,#TRUE#,5\r\n"},
        {"under way, more money than a session has",
         "0,0,0,0,\"P\",201,200,200,200,2,#TRUE#,5\r\n"},
        {"under way, a negative hand number", "0,0,0,0,\"P\",200,200,200,200,2,#TRUE#,-1\r\n"},
        {"under way, no number left for the next hand",
         "0,0,0,0,\"P\",200,200,200,200,2,#TRUE#,32767\r\n"},
        // Nor an ended one that no play can leave behind.
        {"ended, a seat with more than the table's money",
         "0,0,0,0,\"P\",30000,200,200,200,2,#FALSE#,5\r\n"},
        {"ended, more money than the table had", "0,0,0,0,\"P\",201,200,200,200,2,#FALSE#,5\r\n"},
        {"ended, a negative hand number", "0,0,0,0,\"P\",200,200,200,200,2,#FALSE#,-1\r\n"},
        // The UTF-8 mark promises well-formed UTF-8.
        {"UTF-8 mark, a stray continuation byte in the name",
         "\xEF\xBB\xBF-35,12,0,23,\"Pl\x80yer\",163,212,205,220,1,#TRUE#,17\r\n"},
        {"UTF-8 mark, a sequence cut off in the name",
         "\xEF\xBB\xBF-35,12,0,23,\"Player\xE2\x82\",163,212,205,220,1,#TRUE#,17\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(DecodeSession(c.bytes).has_value());
    }
}

TEST(CleanName, DropsControlCharactersAndMalformedUtf8) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"Player", "Player"},
        {"", ""},
        {"\"Doc\" Holliday", "\"Doc\" Holliday"},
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
