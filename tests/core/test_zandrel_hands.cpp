// Reading hands as text, and the zandrel-hands program that ranks them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "evaluation/CardText.h"

namespace zandrel {
namespace {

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
    for (const char* bad : {"", "A", "1S", "AX", "ZS", "AS ", "10", "11S", "ASS"}) {
        EXPECT_EQ(ParseCardText(bad), std::nullopt) << '"' << bad << '"';
    }
}

TEST(CardText, ReadsAHandOrSaysWhatIsWrong) {
    const ParsedHand good = ParseHandText("  AS kd\t3C 3h 9S\r");
    EXPECT_EQ(good.error, "");
    EXPECT_EQ(good.cards, (CardIds{26, 12, 15, 41, 34}));

    struct Case {
        const char* line;
        const char* error;
    };
    for (const Case& c :
         {Case{"AS KD 3C 3H", "expected 5 cards, found 4"},
          Case{"AS KD 3C 3H 9S 2D", "expected 5 cards, found 6"},
          Case{"AS KD 3X 3H 9S", "'3X' is not a card (ranks A 2-9 T J Q K, suits C D H S)"},
          Case{"AS KD 3C as 9S", "card AS appears twice"},
          Case{"AS,KD,3C,3H,9S",
               "'AS,KD,3C,3H,9S' is not a card (ranks A 2-9 T J Q K, suits C D H S)"}}) {
        EXPECT_EQ(ParseHandText(c.line).error, c.error) << c.line;
    }
}

// Runs the built program on `input`; returns its exit status and fills what it wrote.
int RunHands(const std::string& input, std::string& out, std::string& err) {
    const std::filesystem::path dir = ::testing::TempDir();
    const std::filesystem::path in = dir / "zandrel_hands_in.txt";
    const std::filesystem::path errFile = dir / "zandrel_hands_err.txt";
    std::ofstream(in) << input;
    const std::string command = "\"" ZANDREL_TOOLS_DIR "/zandrel-hands\" < \"" + in.string() +
                                "\" 2> \"" + errFile.string() + "\"";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = pclose(pipe);
    std::stringstream errText;
    errText << std::ifstream(errFile).rdbuf();
    err = errText.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ZandrelHandsProgram, AnswersGoodLinesAndNamesTheBadOnes) {
    if (!std::filesystem::exists(ZANDREL_TOOLS_DIR "/zandrel-hands")) {
        GTEST_SKIP() << "zandrel-hands is not built; build the zandrel-hands target";
    }
    std::string out, err;
    const int status = RunHands(
        "TS JS QS KS AS\n"
        "\n"
        "as ad 7c 7h 3s\n"
        "AS KD 3C\n"
        "6s 6d kc 9h 2s\n"
        "AS KD 3C 3H AS\n",
        out, err);
    EXPECT_EQ(status, 1);
    const std::string royal = "Royal flush\tA Royal Flush\t A Royal Flush !!!!\t";
    ASSERT_EQ(out.rfind(royal, 0), 0U) << out;
    EXPECT_NE(out.find("\nTwo pairs\t Two Pairs Highest being Aces.\t Two Pairs with Highest of "
                       "Aces\t"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\nOne pair\tA Pair of Sixs\t A Pair of Sixs\t"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << out;
    EXPECT_EQ(err,
              "zandrel-hands: line 4: expected 5 cards, found 3\n"
              "zandrel-hands: line 6: card AS appears twice\n");

    // The royal flush carries the highest rank there is: its number is above the pair's.
    const auto number = [&](std::size_t lineStart) {
        const std::size_t end = out.find('\n', lineStart);
        const std::size_t tab = out.rfind('\t', end);
        return std::stoi(out.substr(tab + 1, end - tab - 1));
    };
    EXPECT_GT(number(0), number(out.rfind("One pair")));

    out.clear();
    EXPECT_EQ(RunHands("2H 3D 5S 9C KD\n", out, err), 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(out.rfind("High card\tHigh Card value King\t High Card Value King\t", 0), 0U) << out;
}

}  // namespace
}  // namespace zandrel
