// The runner of the lines of play on its own, on a platform whose waits the test ends in any
// order: a pause that runs out while a dialog beside the chain is up holds the chain until the
// dialog is answered; a chain replaced is abandoned at once (its pause ended, its frames gone)
// and the replacement waits for the last dialog; after a stop nothing moves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScriptedPlatform.h"
#include "presenter/FlowRunner.h"

namespace zandrel::test {
namespace {

// Waits that stay open until the test ends them.
class HeldPlatform : public ScriptedPlatform {
  public:
    bool Pause(int, Resumption over) override {
        pause = over;
        return true;
    }
    void InterruptWait() override {
        pause = Resumption();
        ++interrupted;
    }
    std::optional<int> ShowMessage(const Message&, std::function<void(int)> answered) override {
        dialogs.push_back(std::move(answered));
        return std::nullopt;
    }
    void RunDue() override {}

    void EndPause() { std::exchange(pause, Resumption())(); }
    void Answer(std::size_t dialog, int button) { dialogs.at(dialog)(button); }

    Resumption pause;
    std::vector<std::function<void(int)>> dialogs;
    int interrupted = 0;
};

// Writes its name into the log when its frame goes.
struct Marker {
    std::vector<std::string>* log;
    std::string name;
    ~Marker() { log->push_back(name + " gone"); }
};

class FlowRunnerTest : public ::testing::Test {
  protected:
    Task<> Chain() {
        Marker marker{&log, "chain"};
        log.push_back("chain waits");
        co_await runner.Pause(100);
        log.push_back("chain goes on");
    }
    Task<> Asking(std::string name) {
        const Message message{name, "O.K", "", "", MessageIcon::Logo, name};
        const int answer = co_await runner.Ask(message);
        log.push_back(name + " answered " + std::to_string(answer));
    }
    Task<> Then() {
        log.push_back("replacement runs");
        co_return;
    }

    HeldPlatform platform;
    FlowRunner runner{platform};
    std::vector<std::string> log;
};

TEST_F(FlowRunnerTest, APauseOverUnderADialogHoldsTheChainUntilTheAnswer) {
    runner.StartChain(Chain());
    runner.StartBeside(Asking("name"));
    EXPECT_TRUE(runner.Busy());
    platform.EndPause();  // the timer runs out while the dialog is up
    EXPECT_EQ(log, (std::vector<std::string>{"chain waits"}));
    platform.Answer(0, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"chain waits", "name answered 1", "chain goes on",
                                             "chain gone"}));
    EXPECT_FALSE(runner.Busy());
}

TEST_F(FlowRunnerTest, AReplacedChainGoesAtOnceAndItsReplacementWaitsForTheLastDialog) {
    int over = 0;
    runner.WhenChainOver([](void* count) { ++*static_cast<int*>(count); }, &over);
    runner.StartChain(Chain());
    runner.StartBeside(Asking("first"));
    runner.StartBeside(Asking("second"));
    runner.Replace(Then());
    EXPECT_EQ(platform.interrupted, 1);  // the chain's pause ends with it
    EXPECT_EQ(log, (std::vector<std::string>{"chain waits", "chain gone"}));
    EXPECT_TRUE(runner.Busy());
    platform.Answer(1, 0);
    EXPECT_EQ(log.back(), "second answered 0");  // one dialog is still up
    platform.Answer(0, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"chain waits", "chain gone", "second answered 0",
                                             "first answered 2", "replacement runs"}));
    EXPECT_FALSE(runner.Busy());
    EXPECT_EQ(over, 1);  // the replacement's end, not the abandoned chain's
}

TEST_F(FlowRunnerTest, AfterAStopNothingMoves) {
    runner.StartChain(Chain());
    runner.StartBeside(Asking("name"));
    runner.Stop();
    EXPECT_EQ(log, (std::vector<std::string>{"chain waits", "chain gone"}));
    platform.Answer(0, 0);  // the dialog's answer finds nobody
    EXPECT_EQ(log, (std::vector<std::string>{"chain waits", "chain gone"}));
    EXPECT_FALSE(runner.Busy());
}

}  // namespace
}  // namespace zandrel::test
