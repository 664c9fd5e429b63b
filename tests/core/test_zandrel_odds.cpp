// The zandrel-odds program: the figures for a situation written out in words, as text or JSON,
// and one clear line for a situation that cannot arise.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "evaluation/CardText.h"

namespace zandrel {
namespace {

bool OddsBuilt() {
    return std::filesystem::exists(test::ToolPath("zandrel-odds"));
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(ZandrelOddsProgram, PrintsEveryExchangeWithItsExactChances) {
    if (!OddsBuilt()) GTEST_SKIP() << "build the zandrel-odds target";
    const test::ToolRun json =
        test::RunTool("zandrel-odds", {"--hand", "AS KD 3C 3H 9S", "--json", "--worlds", "640"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.err, "");
    const std::string& out = json.out;
    EXPECT_EQ(out.rfind("{\"decision\":\"exchange\"", 0), 0U) << out;
    EXPECT_EQ(Count(out, "{\"keep\":["), 26U);
    EXPECT_EQ(Count(out, "\"royal_flush\":"), 26U);
    EXPECT_EQ(Count(out, "\"high_card\":"), 26U);
    EXPECT_EQ(Count(out, "\"expected\":"), 26U);
    EXPECT_EQ(Count(out, "\"error\":"), 27U);  // and the chance of winning's
    // Keeping all five: one pair for certain. The pair drawing three: the classic figures.
    EXPECT_NE(out.find("{\"keep\":[\"AS\",\"KD\",\"3C\",\"3H\",\"9S\"],\"categories\":{"
                       "\"royal_flush\":0.00000000,\"straight_flush\":0.00000000,"
                       "\"four_of_a_kind\":0.00000000,\"full_house\":0.00000000,"
                       "\"flush\":0.00000000,\"straight\":0.00000000,"
                       "\"three_of_a_kind\":0.00000000,\"two_pairs\":0.00000000,"
                       "\"one_pair\":1.00000000,\"high_card\":0.00000000},"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("{\"keep\":[\"3C\",\"3H\"],\"categories\":{\"royal_flush\":0.00000000,"
                       "\"straight_flush\":0.00000000,\"four_of_a_kind\":0.00277521,"
                       "\"full_house\":0.01017576,\"flush\":0.00000000,\"straight\":0.00000000,"
                       "\"three_of_a_kind\":0.11433858,\"two_pairs\":0.15985199,"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.back(), '\n');

    // The same as a table, the best choice marked; the same seed, the same figures.
    const test::ToolRun text =
        test::RunTool("zandrel-odds", {"--hand", "AS KD 3C 3H 9S", "--worlds", "640"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.rfind("chance of winning, playing on well: ", 0), 0U) << text.out;
    EXPECT_EQ(Count(text.out, "  best\n"), 1U);
    EXPECT_NE(text.out.find("\n3C 3H           "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("assumes: the others play by the house rules"), std::string::npos);
    EXPECT_EQ(test::RunTool("zandrel-odds", {"--hand", "AS KD 3C 3H 9S", "--worlds", "640"}).out,
              text.out);
}

TEST(ZandrelOddsProgram, PrintsTheActionsOfABettingRound) {
    if (!OddsBuilt()) GTEST_SKIP() << "build the zandrel-odds target";
    // Nils deals, Kurt opens: the player may call, raise or fold.
    test::ToolRun run =
        test::RunTool("zandrel-odds", {"--hand", "AS KD 3C 3H 9S", "--dealer", "nils", "--moves",
                                       "open", "--json", "--worlds", "640"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\"decision\":\"bet_before_draw\",\"worlds\":640,", 0), 0U) << run.out;
    EXPECT_NE(run.out.find("{\"action\":\"call\","), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("{\"action\":\"raise\","), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("{\"action\":\"fold\",\"expected\":0.0000,\"error\":0.0000,"
                           "\"exact\":true}"),
              std::string::npos)
        << run.out;

    // After the draw: the player drew the Four of clubs for the King, the others three each.
    run = test::RunTool("zandrel-odds",
                        {"--hand", "AS 4C 3C 3H 9S", "--moves", "open call call call 1 3 3 3",
                         "--drew", "4C", "--threw", "KD", "--worlds", "640"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\nopen   expected "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nfold   expected $0.00 exact"), std::string::npos) << run.out;
}

TEST(ZandrelOddsProgram, RefusesWhatCannotBeWithOneLine) {
    if (!OddsBuilt()) GTEST_SKIP() << "build the zandrel-odds target";
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::string hand = "AS KD 3C 3H 9S";
    const Case cases[] = {
        {{"--hand", "AS KD 3C 3H AS"}, "--hand: card AS appears twice"},
        {{"--hand", "AS KD 3X 3H 9S"},
         "--hand: '3X' is not a card (ranks A 2-9 T J Q K, suits C D H S)"},
        {{"--hand", "AS KD 3C 3H"}, "--hand: expected 5 cards, found 4"},
        {{"--dealer", "kurt"}, "--hand is missing (see --help)"},
        {{"--hand", hand, "--dealer", "bob"},
         "--dealer: 'bob' is not a seat (player, hector, nils, kurt or 0-3)"},
        {{"--hand", hand, "--moves", "open bet"},
         "--moves: 'bet' is not a move (open, check, call, raise, fold, or 0-3 cards exchanged)"},
        {{"--hand", hand, "--frobnicate", "1"}, "'--frobnicate' is not an option (see --help)"},
        // What the terminal would take for a line break or a command is written as text.
        {{"--hand", hand, "--bad\nline"},
         zandrel::QuoteText("--bad\nline") + ": unknown or missing a value"},
        {{"--hand", hand, "\x1b[2J"},
         zandrel::QuoteText("\x1b[2J") + ": unknown or missing a value"},
        {{"--hand", hand, "--worlds", "0"}, "--worlds: a whole number from 1 to 10000000"},
        {{"--hand", hand, "--drew", "AS", "--threw", "KD"}, "--threw: card KD appears twice"},
        {{"--hand", hand, "--drew", "2C", "--threw", "2D"}, "--drew: 2C is not in the hand"},
        {{"--hand", hand, "--drew", "AS KD", "--threw", "2D"},
         "--drew and --threw must name as many cards, at most three"},
        // Moves out of turn, refused by the rules, or that no hand would make.
        {{"--hand", hand, "--moves", "call"}, "move 1 (call): the player cannot call then"},
        {{"--hand", hand, "--moves", "open fold"},
         "move 2 (fold): Hector would not make this move with any hand"},
        {{"--hand", hand, "--moves", "open call call call call"},
         "move 5 (call): the player is to exchange then"},
        {{"--hand", hand, "--moves", "open call"},
         "the moves stop before the player's turn: Nils is to bet next"},
        {{"--hand", hand, "--moves", "open call call call 2"},
         "move 5 (2): the player exchanged 0 (--drew)"},
        {{"--hand", hand, "--moves", "open 1"}, "move 2 (1): Hector is to bet then"},
        // Two pairs and three of a kind raise before the draw; these seats only called.
        {{"--hand", hand, "--moves", "open call call call 3 1 2 1", "--drew", "AS KD 9S", "--threw",
          "2C 2D 2S"},
         "no hands of the other seats would make these moves"},
    };
    for (const Case& c : cases) {
        const test::ToolRun run = test::RunTool("zandrel-odds", c.args);
        std::string args;
        for (const std::string& arg : c.args) args += arg + " | ";
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.out, "") << args;
        EXPECT_EQ(run.err, "zandrel-odds: " + c.error + "\n") << args;
    }
}

// A file-size limit fails the writing, which is said, instead of killing the program.
TEST(ZandrelOddsProgram, FailsWhenItsOutputPassesTheFileSizeLimit) {
    if (!OddsBuilt()) GTEST_SKIP() << "build the zandrel-odds target";
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Room for the message on standard error, not for the output.
    rlimit small = before;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const test::ToolRun run =
        test::RunTool("zandrel-odds", {"--hand", "AS KD 3C 3H 9S", "--worlds", "100"});
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("zandrel-odds: cannot write the output: ", 0), 0u) << run.err;
}

TEST(ZandrelOddsProgram, HelpNamesEveryOption) {
    if (!OddsBuilt()) GTEST_SKIP() << "build the zandrel-odds target";
    const test::ToolRun run = test::RunTool("zandrel-odds", {"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--hand", "--dealer", "--moves", "--drew", "--threw", "--worlds", "--seed", "--json"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace zandrel
