// The zandrel-sim program: what it says about a bad argument, and that it prints the results of
// the simulation and nothing else.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "ToolRun.h"
#include "odds/Simulation.h"

namespace zandrel {
namespace {

// SetUp's GTEST_SKIP stops every test of this fixture before its body when zandrel-sim is missing.
class ZandrelSimProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(test::ToolPath("zandrel-sim"))) {
            GTEST_SKIP() << "build the zandrel-sim target";
        }
    }
};

// The whole text is returned when there is no newline, since substr with npos takes the rest.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

TEST_F(ZandrelSimProgram, SaysWhyAnArgumentIsBad) {
    // Each prefix is followed either by ", not '<value>'" or, when the option ends the arguments,
    // by ", but none was given".
    const std::string hands = "zandrel-sim: --hands needs a whole number from 1 to 1000000000";
    const std::string seed =
        "zandrel-sim: --seed needs a whole number from 0 to 18446744073709551615";
    const std::string player = "zandrel-sim: --player needs call, fold, house, sharp or odds";
    const std::string opponents = "zandrel-sim: --opponents needs as-written or sharp";
    const std::string deals = "zandrel-sim: --deals needs a whole number from 1 to 100000";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    for (const Case& c : {
             // "99999999999999", "-5", " 5" and "" fail like "0". The escape sequence comes back
             // quoted as "\x1B". The seed case is one past the largest 64-bit unsigned value.
             // "Sharp" shows that values are case-sensitive. The 100-byte argument is cut after 20
             // bytes, with its length.
             Case{{"--hands", "x"}, hands + ", not 'x'"},
             Case{{"--hands", "0"}, hands + ", not '0'"},
             Case{{"--hands", "1000000001"}, hands + ", not '1000000001'"},
             Case{{"--hands", "99999999999999"}, hands + ", not '99999999999999'"},
             Case{{"--hands", "-5"}, hands + ", not '-5'"},
             Case{{"--hands", " 5"}, hands + ", not ' 5'"},
             Case{{"--hands", ""}, hands + ", not ''"},
             Case{{"--seed", "5", "--hands"}, hands + ", but none was given"},
             Case{{"--hands", "12\x1b[2J"}, hands + ", not '12\\x1B[2J'"},
             Case{{"--seed", "18446744073709551616"}, seed + ", not '18446744073709551616'"},
             Case{{"--seed", "1.5"}, seed + ", not '1.5'"},
             Case{{"--seed"}, seed + ", but none was given"},
             Case{{"--player", "raise"}, player + ", not 'raise'"},
             Case{{"--player"}, player + ", but none was given"},
             Case{{"--opponents", "Sharp"}, opponents + ", not 'Sharp'"},
             Case{{"--opponents", ""}, opponents + ", not ''"},
             Case{{"--opponents"}, opponents + ", but none was given"},
             Case{{"--deals", "0"}, deals + ", not '0'"},
             Case{{"--deals", "100001"}, deals + ", not '100001'"},
             Case{{"--hand", "5"}, "zandrel-sim: unknown option '--hand'"},
             Case{{"--hands", "5", "house"}, "zandrel-sim: unexpected argument 'house'"},
             Case{{std::string(100, 'x')},
                  "zandrel-sim: unexpected argument 'xxxxxxxxxxxxxxxxxxxx'... (100 bytes)"},
         }) {
        // Every bad argument gives status 2 and the message on the first line of standard error,
        // followed by the usage. Nothing goes to standard output.
        const test::ToolRun run = test::RunTool("zandrel-sim", c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(FirstLine(run.err), c.message);
        EXPECT_NE(run.err.find("usage: zandrel-sim"), std::string::npos) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
    }
}

TEST_F(ZandrelSimProgram, HelpStatesTheLargestCountOnStandardOutput) {
    // Help goes to standard output and exits 0.
    const test::ToolRun run = test::RunTool("zandrel-sim", {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("at most 1000000000"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

// Away from a terminal the program prints the report of the run and nothing more: no progress.
TEST_F(ZandrelSimProgram, PrintsTheResultsOfTheRunAlone) {
    // The expected report is built from Simulate run in this process with the same options. The
    // figures and the session count come from the library, not from constants in the test.
    SimulationOptions options;
    options.hands = 300;
    options.seed = 5;
    options.policy = PlayerPolicy::HouseRules;
    const SimulationReport report = Simulate(options);
    ASSERT_FALSE(report.violation);
    std::string expected = "hands 300, sessions " + std::to_string(report.sessions) +
                           ", seed 5, player policy house\n";
    char line[120];
    // Column widths are 8, 12, 12 and 20. The per-hand figure is right-aligned in its 20 columns;
    // a mean of 0.25 with error 0.1 prints "+0.250 +- 0.100".
    std::snprintf(line, sizeof line, "%-8s %12s %12s %20s\n", "seat", "hands won", "net money",
                  "per hand");
    expected += line;
    // Seats are indexed 0-3 in this order for handsWon, netMoney and MoneyPerHand.
    const char* const names[4] = {"Player", "Hector", "Nils", "Kurt"};
    for (int seat = 0; seat < 4; ++seat) {
        const PerHand perHand = MoneyPerHand(report, seat);
        char figure[40];
        std::snprintf(figure, sizeof figure, "%+.3f +- %.3f", perHand.mean, perHand.error);
        std::snprintf(line, sizeof line, "%-8s %12ld %12ld %20s\n", names[seat],
                      report.handsWon[seat], report.netMoney[seat], figure);
        expected += line;
    }

    const test::ToolRun run =
        test::RunTool("zandrel-sim", {"--seed", "5", "--player", "house", "--hands", "300"});
    EXPECT_EQ(run.status, 0);
    // The output must match exactly, so any progress line would fail the test.
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
}

// At the sharp table the first line says so, and the figures are the simulation's own; the
// house table's first line is as it always was (above).
TEST_F(ZandrelSimProgram, SaysItPlayedAtTheSharpTable) {
    SimulationOptions options;
    options.hands = 40;
    options.seed = 8;
    options.policy = PlayerPolicy::Sharp;
    options.opponents = Opponents::Sharp;
    const SimulationReport report = Simulate(options);
    ASSERT_FALSE(report.violation);
    const test::ToolRun run = test::RunTool(
        "zandrel-sim",
        {"--hands", "40", "--seed", "8", "--player", "sharp", "--opponents", "sharp"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(FirstLine(run.out), "hands 40, sessions " + std::to_string(report.sessions) +
                                      ", seed 8, player policy sharp, opponents sharp");
    char kurt[120];
    const PerHand perHand = MoneyPerHand(report, 3);
    // This row does not pad the figure to 20 columns. Only its first 34 characters are compared,
    // which covers the name, hands won and net money: 8 + 1 + 12 + 1 + 12 = 34.
    std::snprintf(kurt, sizeof kurt, "%-8s %12ld %12ld %+.3f +- %.3f", "Kurt", report.handsWon[3],
                  report.netMoney[3], perHand.mean, perHand.error);
    EXPECT_NE(run.out.find(std::string(kurt).substr(0, 34)), std::string::npos) << run.out;
    const test::ToolRun asWritten =
        test::RunTool("zandrel-sim", {"--hands", "40", "--seed", "8", "--opponents", "as-written"});
    // Naming "as-written" must change nothing, including the first line, which then does not
    // mention the opponents.
    EXPECT_EQ(asWritten.out, test::RunTool("zandrel-sim", {"--hands", "40", "--seed", "8"}).out);
}

TEST_F(ZandrelSimProgram, FailsWhenTheResultsCannotBeWritten) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // There is no input, and standard output goes to /dev/full.
    const test::ToolRun run = test::RunTool("zandrel-sim", {"--hands", "10"}, {}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zandrel-sim: cannot write the results: " +
                           std::string(std::strerror(ENOSPC)) + "\n");
}

// A damaged history is set aside, said on standard error and in the exit status, and kept
// byte for byte; the hands go into a new file, and the results are printed as ever.
TEST_F(ZandrelSimProgram, TellsAHistoryFoundDamaged) {
    // The process id keeps parallel runs apart, and remove_all clears what an earlier run left
    // behind.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("zandrel-sim-damaged-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "History.db").string();
    std::string garbage;
    // The file is 8192 bytes of a repeating arithmetic pattern, written raw in binary.
    for (int i = 0; i < 8192; ++i) garbage += static_cast<char>((i * 7919) % 251);
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(garbage.data(), 1, garbage.size(), out);
        std::fclose(out);
    }
    const test::ToolRun run =
        test::RunTool("zandrel-sim", {"--hands", "20", "--seed", "3", "--history", file});
    // Status 1 reports the damaged history even though the results were printed.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.rfind("hands 20,", 0), 0u) << run.out;
    EXPECT_NE(run.err.find("zandrel-sim: The hand history in " + file + " was damaged"),
              std::string::npos)
        << run.err;
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("History.db.damaged-"))
            aside.push_back(entry.path());
    // Exactly one set-aside file is expected. Only the "History.db.damaged-" prefix of its name is
    // checked.
    ASSERT_EQ(aside.size(), 1u);
    std::FILE* in = std::fopen(aside[0].c_str(), "rb");
    ASSERT_NE(in, nullptr);
    // The buffer is one byte larger than the garbage, so a longer file shows up as a mismatch
    // instead of being cut to size.
    std::string kept(garbage.size() + 1, '\0');
    kept.resize(std::fread(kept.data(), 1, kept.size(), in));
    std::fclose(in);
    EXPECT_EQ(kept, garbage);
    // A new history now sits at the original path.
    EXPECT_TRUE(std::filesystem::exists(file));
    // This cleanup is skipped if an ASSERT above fails.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zandrel
