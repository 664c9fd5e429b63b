// Reading hands as text, and the zandrel-hands program that ranks them.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "evaluation/CardText.h"

namespace zandrel {
namespace {

// Each case is read twice: from the text given, and from what CardText writes for the expected id.
// Both must give that id, so "10H" and "Th" both land on 48. The expected ids put diamonds at
// 0-12, clubs at 13-25, spades at 26-38 and hearts at 39-51, with the ace first in each suit; for
// example, 3C is 13 + 2 = 15.
TEST(CardText, ReadsRankAndSuitInEitherCase) {
    struct Case {
        const char* text;
        int id;
    };
    for (const Case& c : {Case{"AD", 0}, Case{"KD", 12}, Case{"2c", 14}, Case{"as", 26},
                          Case{"Th", 48}, Case{"10H", 48}, Case{"kH", 51}}) {
        EXPECT_EQ(ParseCardText(c.text), c.id) << c.text;
        EXPECT_EQ(ParseCardText(CardText(c.id)), c.id) << c.text;
    }
    // A card is read only as a whole token. A trailing space, a missing suit, a rank of "1" or
    // "11", or a third character makes the result nullopt rather than a partial card.
    for (const char* bad : {"", "A", "1S", "AX", "ZS", "AS ", "10", "11S", "ASS"}) {
        EXPECT_EQ(ParseCardText(bad), std::nullopt) << '"' << bad << '"';
    }
}

TEST(CardText, ReadsAHandOrSaysWhatIsWrong) {
    // Spaces, a tab and a trailing carriage return all separate cards or are ignored at the ends.
    // Lower case is accepted, and the ids keep the order of the line.
    const ParsedHand good = ParseHandText("  AS kd\t3C 3h 9S\r");
    EXPECT_EQ(good.error, "");
    EXPECT_EQ(good.cards, (CardIds{26, 12, 15, 41, 34}));

    // This is the shared tail of every bad-card message, so each case below spells out only the
    // quoted token in front of it.
    const std::string kNotACard = " is not a card (ranks A 2-9 T J Q K, suits C D H S)";
    struct Case {
        std::string line;
        std::string error;
    };
    for (const Case& c : {
             // The card count is checked on the tokens. A comma is no separator, so the whole
             // comma-joined run is quoted as one token. Duplicates are found across case ("as"
             // after "AS") and are named in upper case.
             Case{"AS KD 3C 3H", "expected 5 cards, found 4"},
             Case{"AS KD 3C 3H 9S 2D", "expected 5 cards, found 6"},
             Case{"AS KD 3X 3H 9S", "'3X'" + kNotACard},
             Case{"AS KD 3C as 9S", "card AS appears twice"},
             Case{"AS,KD,3C,3H,9S", "'AS,KD,3C,3H,9S'" + kNotACard},
             // What the line holds is repeated only quoted, with control and other non-ASCII
             // bytes escaped, and cut after 20 bytes.
             Case{"AS KD \x1b]0;x\x07 3H 9S", "'\\x1B]0;x\\x07'" + kNotACard},
             Case{"AS KD A\xE2\x99\xA0 3H 9S", "'A\\xE2\\x99\\xA0'" + kNotACard},
             Case{"A\\' KD", "'A\\\\\\''" + kNotACard},
             Case{std::string("AS\0D KD", 7), "'AS\\x00D'" + kNotACard},
             Case{"ABCDEFGHIJKLMNOPQRST", "'ABCDEFGHIJKLMNOPQRST'" + kNotACard},
             Case{"ABCDEFGHIJKLMNOPQRSTU", "'ABCDEFGHIJKLMNOPQRST'... (21 bytes)" + kNotACard},
             Case{std::string(1 << 20, '\x9b'),
                  "'" + std::string(20 * 4, '?') + "'... (1048576 bytes)" + kNotACard},
         }) {
        // The 1 MB case writes its 20 escaped bytes as 80 '?'. Each group of four is swapped here
        // for the 4-character escape "\x9B", rather than spelling it out 20 times.
        std::string expected = c.error;
        for (std::size_t at; (at = expected.find("????")) != std::string::npos;) {
            expected.replace(at, 4, "\\x9B");
        }
        // Only the first 40 bytes of the line go into a failure message, so the 1 MB case does not
        // flood the log.
        EXPECT_EQ(ParseHandText(c.line).error, expected) << c.line.substr(0, 40);
    }
}

// The program tests call this first so that they skip, instead of failing, when the binary was not
// built.
bool ToolBuilt(const char* name) {
    return std::filesystem::exists(test::ToolPath(name));
}

TEST(ZandrelHandsProgram, AnswersGoodLinesAndNamesTheBadOnes) {
    if (!ToolBuilt("zandrel-hands")) GTEST_SKIP() << "build the zandrel-hands target";
    test::ToolRun run = test::RunTool("zandrel-hands", {},
                                      "TS JS QS KS AS\n"
                                      "\n"
                                      "as ad 7c 7h 3s\n"
                                      "AS KD 3C\n"
                                      "6s 6d kc 9h 2s\n"
                                      "AS KD 3C 3H AS\n"
                                      "AS KD \x1b[2J 3H 9S\n");
    const std::string& out = run.out;
    // Status 1 because some lines were bad, even though the good ones are still answered.
    EXPECT_EQ(run.status, 1);
    const std::string royal = "Royal flush\tA Royal Flush\t A Royal Flush !!!!\t";
    // An rfind at position 0 matches only at the start, so the royal flush must be the very first
    // output line.
    ASSERT_EQ(out.rfind(royal, 0), 0U) << out;
    EXPECT_NE(out.find("\nTwo pairs\t Two Pairs Highest being Aces.\t Two Pairs with Highest of "
                       "Aces\t"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\nOne pair\tA Pair of Sixs\t A Pair of Sixs\t"), std::string::npos) << out;
    // There are exactly three answer lines. The blank line yields neither output nor an error.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << out;
    EXPECT_EQ(run.err,
              "zandrel-hands: line 4: expected 5 cards, found 3\n"
              "zandrel-hands: line 6: card AS appears twice\n"
              "zandrel-hands: line 7: '\\x1B[2J' is not a card (ranks A 2-9 T J Q K, suits C D H "
              "S)\n");

    // The royal flush carries the highest rank there is: its number is above the pair's.
    const auto number = [&](std::size_t lineStart) {
        // The rank number is the field after the last tab before the line's newline. For
        // "...King\t499\n" it parses "499".
        const std::size_t end = out.find('\n', lineStart);
        const std::size_t tab = out.rfind('\t', end);
        return std::stoi(out.substr(tab + 1, end - tab - 1));
    };
    // The category opens its line, so rfind("One pair") is that line's start.
    EXPECT_GT(number(0), number(out.rfind("One pair")));

    // A run with only good lines exits 0 and writes nothing on standard error.
    run = test::RunTool("zandrel-hands", {}, "2H 3D 5S 9C KD\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "High card\tHigh Card value King\t High Card Value King\t499\n");
}

// A hand padded to 1024 characters is still read; one character more and the line is reported
// and skipped, however long it goes on (across many reads) and whether or not a newline ends it.
TEST(ZandrelHandsProgram, ReportsAndSkipsOverLongLines) {
    if (!ToolBuilt("zandrel-hands")) GTEST_SKIP() << "build the zandrel-hands target";
    const std::string hand = "2H 3D 5S 9C KD";
    const std::string longest = hand + std::string(1024 - hand.size(), ' ');
    const test::ToolRun run =
        test::RunTool("zandrel-hands", {},
                      longest + "\n" + longest + " \n" + hand + "\n" + std::string(300000, 'A') +
                          "\n" + hand + "\n" + std::string(70000, 'A'));
    EXPECT_EQ(run.status, 1);
    const std::string answer = "High card\tHigh Card value King\t High Card Value King\t499\n";
    EXPECT_EQ(run.out, answer + answer + answer);
    EXPECT_EQ(run.err,
              "zandrel-hands: line 2: longer than 1024 characters, skipped\n"
              "zandrel-hands: line 4: longer than 1024 characters, skipped\n"
              "zandrel-hands: line 6: longer than 1024 characters, skipped\n");
}

TEST(ZandrelHandsProgram, DoesNotHoldALongLineInMemory) {
    if (!ToolBuilt("zandrel-hands")) GTEST_SKIP() << "build the zandrel-hands target";
    // This one-hand run is the baseline for the program's resident memory.
    const test::ToolRun small = test::RunTool("zandrel-hands", {}, "2H 3D 5S 9C KD\n");
    const std::string piece(1 << 16, 'A');
    // The piece holds 65536 'A's and no newline; 1024 of them make the 64 MB line.
    const test::ToolRun large = test::RunTool("zandrel-hands", {}, {piece, 1024});  // 64 MB
    EXPECT_EQ(large.status, 1);
    EXPECT_EQ(large.err, "zandrel-hands: line 1: longer than 1024 characters, skipped\n");
    // Whatever the program needs anyway, a 64 MB line adds well under 16 MB to it.
    EXPECT_LT(large.maxResidentKb, small.maxResidentKb + 16 * 1024);
}

TEST(ZandrelHandsProgram, FailsWhenItsOutputCannotBeWritten) {
    if (!ToolBuilt("zandrel-hands")) GTEST_SKIP() << "build the zandrel-hands target";
    // Every write to /dev/full fails with ENOSPC.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    std::string manyHands;
    // This is 20000 lines of 15 bytes each.
    for (int i = 0; i < 20000; ++i) manyHands += "AS KD 3C 3H 9S\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string input;
    };
    // One line stays in the output buffer until the end; many fill it while hands are read.
    for (const Case& c : {Case{"one hand", {}, "AS KD 3C 3H 9S\n"},
                          Case{"many hands", {}, manyHands}, Case{"help", {"--help"}, ""}}) {
        // The fourth argument sends standard output to /dev/full. Each case, "--help" included,
        // must report the failure and exit 1.
        const test::ToolRun run = test::RunTool("zandrel-hands", c.args, c.input, "/dev/full");
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.err, "zandrel-hands: cannot write the output: " +
                               std::string(std::strerror(ENOSPC)) + "\n")
            << c.what;
    }
}

// A file-size limit fails the writing, which is said, instead of killing the program.
TEST(ZandrelHandsProgram, FailsWhenItsOutputPassesTheFileSizeLimit) {
    if (!ToolBuilt("zandrel-hands")) GTEST_SKIP() << "build the zandrel-hands target";
    // Only the soft limit is lowered, and only the child run needs it. It is put back right after,
    // before any EXPECT, so later tests are not held to 4096 bytes.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Room for the message on standard error, not for the output.
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The output of 1000 hands goes far past 4096 bytes.
    const test::ToolRun run = test::RunTool("zandrel-hands", {}, {"AS KD 3C 3H 9S\n", 1000});
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zandrel-hands: cannot write the output: " +
                           std::string(std::strerror(EFBIG)) + "\n");
}

}  // namespace
}  // namespace zandrel
