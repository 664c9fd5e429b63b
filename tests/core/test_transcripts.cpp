// Whole games replayed against their recorded transcripts (tests/core/transcripts/NAME.txt):
// everything the player sees and hears, in order, must come out line for line as recorded.
// Players are scripted and drive the game only through its commands and mouse-downs, and decide
// only from what the table shows.
//
// After a deliberate change to what the player meets, record the files afresh by running the
// tests with ZANDREL_UPDATE_TRANSCRIPTS=1 in the environment, then read the change in the diff
// before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Transcript.h"
#include "presenter/Game.h"

namespace zandrel::test {
namespace {

const char* CommandName(Command c) {
    switch (c.kind) {
        case CommandKind::Move: {
            // The recordings' words for the buttons; the exchange's after the button CmdReplace.
            static const char* const kMoveCommands[] = {"OpenBet", "Check", "Call",
                                                        "Raise",   "Fold",  "Replace"};
            return kMoveCommands[static_cast<int>(c.move)];
        }
        case CommandKind::Deal:
            return "Deal";
        case CommandKind::NewSession:
            return "NewSession";
        case CommandKind::LoadSession:
            return "LoadSession";
        case CommandKind::SpeedVeryFast:
            return "SpeedVeryFast";
        case CommandKind::SpeedFast:
            return "SpeedFast";
        case CommandKind::SpeedMedium:
            return "SpeedMedium";
        case CommandKind::SpeedSlow:
            return "SpeedSlow";
        case CommandKind::SpeedNormal:
            return "SpeedNormal";
        case CommandKind::ChangeName:
            return "ChangeName";
        case CommandKind::DeleteStatistics:
            return "DeleteStatistics";
        case CommandKind::Exit:
            return "Exit";
        case CommandKind::Terminate:
            return "Terminate";
        case CommandKind::OpponentsAsWritten:
            return "OpponentsAsWritten";
        case CommandKind::OpponentsSharp:
            return "OpponentsSharp";
    }
    return "?";
}

// Where the player clicks to mark the cards of his hand, and places on the table beside them.
constexpr int kCardX[5] = {270, 330, 400, 460, 520};
constexpr int kCardY = 460;
constexpr int kBetweenCardsX = 308;
constexpr int kAboveCardsY = 425;

// The table as the player has it: the game on the recording platform, his moves written into the
// transcript just before they are made.
struct Table {
    explicit Table(std::uint64_t seed) : game(platform, seed) {
        platform.transcript.Watch(game.display());
    }

    void Start() {
        platform.transcript.Input("start");
        game.Start();
    }
    void Do(Command c) {
        platform.transcript.Input(CommandName(c));
        game.Do(c);
    }
    void Click(int x, int y) {
        platform.transcript.Input("mouse " + std::to_string(x) + "," + std::to_string(y));
        game.MouseDown(x, y);
    }
    void ClickCard(int pos) { Click(kCardX[pos], kCardY); }

    const TableDisplay& D() const { return game.display(); }
    bool Ended() const { return platform.quit; }
    bool AskedToBet() const { return D().actionButtons.visible; }
    bool AskedToExchange() const { return D().exchangeButton.visible; }
    bool MayDeal() const { return D().newDealButton.visible; }

    TranscriptPlatform platform;
    Game game;
};

// ---------------------------------------------------------------- players

class Player {
  public:
    virtual ~Player() = default;
    virtual void Bet(Table& t) = 0;       // the betting buttons are up
    virtual void Exchange(Table& t) = 0;  // the exchange is on offer
};

// Calls (or checks when nothing is bet) and keeps his cards.
class Caller : public Player {
  public:
    void Bet(Table& t) override { t.Do(t.D().callButton.visible ? Command::Call : Command::Check); }
    void Exchange(Table& t) override { t.Do(Command::Exchange); }
};

// Folds whenever asked.
class Folder : public Player {
  public:
    void Bet(Table& t) override { t.Do(Command::Fold); }
    void Exchange(Table& t) override { t.Do(Command::Exchange); }
};

// Opens, checks, raises, calls and folds by turns of its own little generator, and marks cards
// for the exchange by clicking them: now and then it also tries a fourth card, takes a mark back
// and clicks beside the cards.
class Mixed : public Player {
  public:
    explicit Mixed(std::uint64_t seed) : state_(seed) {}

    void Bet(Table& t) override {
        const TableDisplay& d = t.D();
        const int roll = Roll(10);
        if (d.openButton.visible) {
            t.Do(roll < 4 ? Command::OpenBet : roll < 8 ? Command::Check : Command::Fold);
        } else if (d.raiseButton.visible && roll < 3) {
            t.Do(Command::Raise);
        } else {
            t.Do(roll == 3 ? Command::Fold : Command::Call);
        }
    }

    void Exchange(Table& t) override {
        ++exchanges_;
        std::vector<int> free = {0, 1, 2, 3, 4};
        std::vector<int> marked;
        // Every third exchange marks three cards and tries a fourth.
        const int count = exchanges_ % 3 == 0 ? 3 : Roll(3);
        for (int k = 0; k < count; ++k) {
            const int i = Roll(static_cast<int>(free.size()));
            marked.push_back(free[i]);
            free.erase(free.begin() + i);
        }
        for (int pos : marked) t.ClickCard(pos);
        if (count == 3) {
            t.ClickCard(free[0]);    // one too many: the limit message
            t.ClickCard(marked[0]);  // takes that mark back
            t.ClickCard(free[0]);    // and marks the other card instead
        }
        if (exchanges_ % 3 == 1) t.Click(kBetweenCardsX, kCardY);
        t.Do(Command::Exchange);
    }

  private:
    int Roll(int n) {
        // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<int>(z % static_cast<std::uint64_t>(n));
    }

    std::uint64_t state_;
    int exchanges_ = 0;
};

// Answers what the table asks until the hand is over; then deals `deals` more hands the same
// way. Stops early when the program ends or the table offers nothing to do (a session over).
void Play(Table& t, Player& p, int deals = 0, const std::function<bool()>& stop = {}) {
    for (int step = 0; step < 2000; ++step) {
        if (t.Ended() || (stop && stop())) return;
        if (t.AskedToBet()) {
            p.Bet(t);
        } else if (t.AskedToExchange()) {
            p.Exchange(t);
        } else if (t.MayDeal() && deals > 0) {
            --deals;
            t.Do(Command::Deal);
        } else {
            return;
        }
    }
    ADD_FAILURE() << "the game never came to rest";
}

// ---------------------------------------------------------------- points in a hand

// Where in a hand something happens: during a wait of the game, or when the player is asked.
enum class Point { Deal, FirstRound, Draw, SecondRound, WinnerMessage, PlayerBet, PlayerExchange };

bool Showing(const TableDisplay& d, int from, const std::string& caption) {
    for (int seat = from; seat < kSeats; ++seat)
        if (d.move[seat].caption == caption) return true;
    return false;
}

// Runs `action` once, at the first wait of the game that lies at `point` (the dealing animation,
// a computer seat's bet in the first round, a card flying in the draw, a bet in the second round,
// the dialog that names the winner). False for the points where the player is asked instead.
bool ArmAt(Table& t, Point point, std::function<void()> action) {
    const TableDisplay& d = t.D();
    std::function<bool(const Moment&)> when;
    auto pause = [](const Moment& m) { return m.kind == Moment::Kind::Pause; };
    switch (point) {
        case Point::Deal:
            // The sixth card of the dealing animation.
            when = [pause, dealt = std::make_shared<int>(0)](const Moment& m) {
                return pause(m) && m.ms == 250 && ++*dealt == 6;
            };
            break;
        case Point::FirstRound:
            when = [&d, pause](const Moment& m) {
                return pause(m) && Showing(d, 1, "Betting Opened with $ 2");
            };
            break;
        case Point::Draw:
            when = [&d, pause](const Moment& m) { return pause(m) && d.cardInFlight.visible; };
            break;
        case Point::SecondRound:
            when = [&d, pause](const Moment& m) {
                return pause(m) && Showing(d, 0, "Betting Opened with $ 4");
            };
            break;
        case Point::WinnerMessage:
            when = [](const Moment& m) {
                return m.kind == Moment::Kind::Message && (m.message->icon == MessageIcon::Happy ||
                                                           m.message->icon == MessageIcon::Sad);
            };
            break;
        default:
            return false;
    }
    t.platform.When(std::move(when), std::move(action));
    return true;
}

// Plays with the caller from the next deal until `action` has run at `point`, in the first hand
// that reaches it; then plays the hand that follows to its end. False if no hand reached it.
bool PlayUntil(Table& t, Point point, const std::function<void()>& action) {
    bool fired = false;
    auto fire = [&] {
        fired = true;
        action();
    };
    const bool duringWait = ArmAt(t, point, fire);
    Caller caller;
    for (int hand = 0; hand < 5 && !fired && !t.Ended(); ++hand) {
        if (!t.MayDeal()) break;
        t.Do(Command::Deal);
        for (int step = 0; step < 50 && !fired && !t.Ended(); ++step) {
            const bool asked = (point == Point::PlayerBet && t.AskedToBet()) ||
                               (point == Point::PlayerExchange && t.AskedToExchange());
            if (!duringWait && asked) {
                fire();
            } else if (t.AskedToBet()) {
                caller.Bet(t);
            } else if (t.AskedToExchange()) {
                caller.Exchange(t);
            } else {
                break;
            }
        }
    }
    // The trigger refers to this call; it must not outlive it.
    t.platform.ClearTriggers();
    if (fired) Play(t, caller);
    return fired;
}

// ---------------------------------------------------------------- scenarios

// Ann's session, saved at hand 17 after Hector dealt; her statistics are in the red.
const char* const kAnnsSession = "-35,12,0,23,\"Ann\",163,212,205,220,1,#TRUE#,17\r\n";

struct Scenario {
    std::string name;
    std::string about;
    std::uint64_t seed;
    std::function<void(Table&)> play;
};

void PrintTo(const Scenario& s, std::ostream* out) {
    *out << s.name;
}

void SeedRuns(std::vector<Scenario>& out) {
    for (std::uint64_t seed : {1, 2, 3}) {
        const std::string s = std::to_string(seed);
        out.push_back({"seed" + s + "_caller",
                       "seed " + s +
                           ": a new session where the player calls and keeps his "
                           "cards, 6 more deals, then Exit",
                       seed, [](Table& t) {
                           t.Start();
                           t.Do(Command::NewSession);
                           Caller p;
                           Play(t, p, 6);
                           t.Do(Command::Exit);
                       }});
        out.push_back({"seed" + s + "_folder",
                       "seed " + s +
                           ": a new session where the player folds whenever asked, 8 "
                           "more deals, then Exit",
                       seed, [](Table& t) {
                           t.Start();
                           t.Do(Command::NewSession);
                           Folder p;
                           Play(t, p, 8);
                           t.Do(Command::Exit);
                       }});
        out.push_back({"seed" + s + "_mixed",
                       "seed " + s +
                           ": a new session where the player opens, raises, folds and "
                           "exchanges by turns, 7 more deals, then Exit",
                       seed, [seed](Table& t) {
                           t.Start();
                           t.Do(Command::NewSession);
                           Mixed p(seed * 7919);
                           Play(t, p, 7);
                           t.Do(Command::Exit);
                       }});
    }
}

const char* PointName(Point p) {
    switch (p) {
        case Point::Deal:
            return "deal";
        case Point::FirstRound:
            return "first_round";
        case Point::Draw:
            return "draw";
        case Point::SecondRound:
            return "second_round";
        case Point::WinnerMessage:
            return "winner_message";
        case Point::PlayerBet:
            return "player_bet";
        case Point::PlayerExchange:
            return "player_exchange";
    }
    return "";
}

// With Ann's session in the file, a session (a new one before Play New Session, her saved one
// otherwise) and its first hand called down; in the next hand that reaches the point, Play New
// Session, Load Last Session or Exit; then the hand that replaced it is called down and the
// player leaves.
void AbandonedHands(std::vector<Scenario>& out) {
    const std::pair<Command, const char*> commands[] = {{Command::NewSession, "new_session"},
                                                        {Command::LoadSession, "load_session"},
                                                        {Command::Exit, "exit"}};
    for (const auto& entry : commands) {
        const Command command = entry.first;
        const char* const commandName = entry.second;
        for (Point point : {Point::Deal, Point::FirstRound, Point::Draw, Point::SecondRound,
                            Point::WinnerMessage, Point::PlayerBet, Point::PlayerExchange}) {
            const std::string name = std::string(commandName) + "_at_" + PointName(point);
            out.push_back({name,
                           std::string(CommandName(command)) + " at " + PointName(point) +
                               " of the second hand of a session, Ann's session in the file",
                           5, [command, point](Table& t) {
                               t.platform.file = kAnnsSession;
                               t.Start();
                               t.Do(command == Command::NewSession ? Command::NewSession
                                                                   : Command::LoadSession);
                               Caller caller;
                               Play(t, caller);
                               const Command c = command;
                               EXPECT_TRUE(PlayUntil(t, point, [&t, c] { t.Do(c); }))
                                   << "no hand reached the point";
                               if (!t.Ended()) t.Do(Command::Exit);
                               // Nothing answers once the program has ended.
                               t.Do(Command::Deal);
                               t.Do(Command::NewSession);
                               t.ClickCard(0);
                           }});
        }
    }
}

void OtherScenarios(std::vector<Scenario>& out) {
    out.push_back({"new_session_declined_at_draw",
                   "Play New Session during the draw, answered Exit.: the hand goes on", 5,
                   [](Table& t) {
                       t.platform.file = kAnnsSession;
                       t.Start();
                       t.Do(Command::NewSession);
                       Caller p;
                       Play(t, p);
                       t.platform.answers = {2};
                       EXPECT_TRUE(PlayUntil(t, Point::Draw, [&t] { t.Do(Command::NewSession); }));
                       t.Do(Command::Exit);
                   }});

    out.push_back(
        {"terminate_at_second_round",
         "the system ends the program during the second round: saved, no dialog", 6, [](Table& t) {
             t.Start();
             t.Do(Command::NewSession);
             Caller p;
             Play(t, p);
             EXPECT_TRUE(PlayUntil(t, Point::SecondRound, [&t] { t.Do(Command::Terminate); }));
         }});

    out.push_back({"session_end_player_broke",
                   "the player starts with $ 6 and calls until he is out of money; then the "
                   "Deal button, Load Last Session, a new session of one hand, Exit",
                   7, [](Table& t) {
                       t.platform.file = "-20,5,5,10,\"Ann\",6,230,190,200,3,#TRUE#,40\r\n";
                       t.Start();
                       t.Do(Command::LoadSession);
                       Caller p;
                       Play(t, p, 20);
                       EXPECT_FALSE(t.MayDeal()) << "the session never ended";
                       t.Do(Command::Deal);
                       t.Do(Command::LoadSession);
                       t.Do(Command::NewSession);
                       Play(t, p);
                       t.Do(Command::Exit);
                   }});

    out.push_back({"session_end_kurt_broke",
                   "Kurt starts with $ 3 and the player folds until Kurt is out of money; then "
                   "Exit",
                   8, [](Table& t) {
                       t.platform.file = "0,0,0,0,\"Ann\",200,200,200,3,2,#TRUE#,3\r\n";
                       t.Start();
                       t.Do(Command::LoadSession);
                       Folder p;
                       Play(t, p, 20);
                       EXPECT_FALSE(t.MayDeal()) << "the session never ended";
                       t.Do(Command::Exit);
                   }});

    out.push_back({"exchange_limit",
                   "clicks on the cards in the exchange: a fourth card (both limit messages), a "
                   "mark taken back, clicks beside and above the cards",
                   9, [](Table& t) {
                       t.Start();
                       t.ClickCard(0);  // nothing to exchange yet
                       t.Do(Command::NewSession);
                       Caller p;
                       bool offered = false;
                       Play(t, p, 4, [&] { return offered = t.AskedToExchange(); });
                       ASSERT_TRUE(offered) << "no exchange on offer";
                       for (int pos : {1, 2, 3}) t.ClickCard(pos);
                       t.ClickCard(0);  // a fourth: "Can only replace 3 cards."
                       t.ClickCard(4);  // a fourth: "Only 3 cards change"
                       t.ClickCard(2);  // taken back
                       t.ClickCard(4);
                       t.Click(kBetweenCardsX, kCardY);
                       t.Click(kCardX[0], kAboveCardsY);
                       t.Click(kCardX[0], 510);
                       t.Do(Command::Exchange);
                       Play(t, p);
                       t.Do(Command::Exit);
                   }});

    out.push_back({"new_session_at_limit_message",
                   "Play New Session while the exchange's limit message is up", 9, [](Table& t) {
                       t.Start();
                       t.Do(Command::NewSession);
                       Caller p;
                       bool offered = false;
                       Play(t, p, 4, [&] { return offered = t.AskedToExchange(); });
                       ASSERT_TRUE(offered) << "no exchange on offer";
                       for (int pos : {0, 1, 2}) t.ClickCard(pos);
                       t.platform.AtMessage("Only 3 cards change",
                                            [&t] { t.Do(Command::NewSession); });
                       t.ClickCard(3);
                       Play(t, p);
                       t.Do(Command::Exit);
                   }});

    out.push_back({"change_name",
                   "Change Name: OK, Cancel, a name to be cleaned, during a hand, an empty name",
                   10, [](Table& t) {
                       t.platform.textAnswers = {std::string("Bo"), std::nullopt,
                                                 std::string("Ann \"Ace\"\tSmith"),
                                                 std::string("Bo"), std::string("")};
                       t.Start();
                       t.Do(Command::ChangeName);
                       t.Do(Command::ChangeName);
                       t.Do(Command::ChangeName);
                       t.Do(Command::NewSession);
                       Caller p;
                       Play(t, p);
                       EXPECT_TRUE(PlayUntil(t, Point::Draw, [&t] { t.Do(Command::ChangeName); }));
                       t.Do(Command::ChangeName);
                       Play(t, p, 1);
                       t.Do(Command::Exit);
                   }});

    out.push_back({"delete_statistics",
                   "Delete Statistics: declined and accepted before play, refused during a "
                   "hand (in a wait and when asked), accepted between hands",
                   11, [](Table& t) {
                       t.platform.file = kAnnsSession;
                       t.platform.answers = {0, 1, 0};  // welcome, Continue Game, Erase
                       t.Start();
                       t.Do(Command::DeleteStatistics);
                       t.Do(Command::DeleteStatistics);
                       t.Do(Command::LoadSession);
                       t.Do(Command::DeleteStatistics);  // asked to bet: refused
                       Caller p;
                       Play(t, p);
                       EXPECT_TRUE(PlayUntil(t, Point::FirstRound,
                                             [&t] { t.Do(Command::DeleteStatistics); }));
                       t.Do(Command::DeleteStatistics);  // between hands: erased
                       Play(t, p, 1);
                       t.Do(Command::Exit);
                   }});

    out.push_back(
        {"speed_changes",
         "every speed, chosen before play, during the deal, when asked, in the draw "
         "and in the second round; then Play New Session between hands",
         12, [](Table& t) {
             t.platform.file = kAnnsSession;
             t.Start();
             t.Do(Command::SpeedSlow);
             t.Do(Command::NewSession);
             Caller p;
             Play(t, p);
             EXPECT_TRUE(PlayUntil(t, Point::Deal, [&t] { t.Do(Command::SpeedVeryFast); }));
             EXPECT_TRUE(PlayUntil(t, Point::PlayerBet, [&t] { t.Do(Command::SpeedFast); }));
             EXPECT_TRUE(PlayUntil(t, Point::Draw, [&t] { t.Do(Command::SpeedMedium); }));
             EXPECT_TRUE(PlayUntil(t, Point::SecondRound, [&t] { t.Do(Command::SpeedSlow); }));
             t.Do(Command::NewSession);  // "Start New."
             Play(t, p);
             t.Do(Command::Exit);
         }});

    out.push_back({"damaged_file",
                   "a damaged session file at start (kept aside, fresh start), Load Last "
                   "Session then; a file damaged during a hand: Load keeps the hand and sets the "
                   "file aside, and Load again finds no file",
                   13, [](Table& t) {
                       t.platform.file = "-35,12,\"Ann\",163,2\xff";
                       t.Start();
                       t.Do(Command::LoadSession);
                       t.Do(Command::NewSession);
                       Caller p;
                       Play(t, p);
                       t.platform.file = "not a session at all";
                       EXPECT_TRUE(PlayUntil(t, Point::Draw, [&t] {
                           t.Do(Command::LoadSession);
                           t.Do(Command::LoadSession);
                       }));
                       t.Do(Command::Exit);
                   }});

    out.push_back({"storage_notice_and_failed_saves",
                   "a note about where the scores are kept; saves that fail: Try Again, Go On, "
                   "and Leave Unsaved on Exit",
                   14, [](Table& t) {
                       t.platform.notice =
                           "The scores were read from /media/old/Scores.dat and will be saved "
                           "in /home/ann/.local/share/zandrel/Scores.dat.";
                       t.platform.textAnswers = {std::string("Bo")};
                       t.platform.failingWrites = 2;
                       t.platform.answers = {0, 0, 0, 1};  // notice, welcome, Try Again, Go On
                       t.Start();
                       t.Do(Command::ChangeName);
                       t.Do(Command::NewSession);
                       Caller p;
                       Play(t, p);
                       t.platform.failingWrites = 1;
                       t.platform.answers = {0, 1};  // Bye for Now, Leave Unsaved
                       t.Do(Command::Exit);
                   }});

    out.push_back({"load_at_fresh_start",
                   "Load Last Session at a fresh start (no file): the player is sent to Play New "
                   "Session; a new session of two hands with the mixed player, then Exit",
                   15, [](Table& t) {
                       t.Start();
                       t.Do(Command::LoadSession);
                       t.Do(Command::NewSession);
                       Mixed p(15);
                       Play(t, p, 1);
                       t.Do(Command::Exit);
                   }});
}

std::vector<Scenario> AllScenarios() {
    std::vector<Scenario> all;
    SeedRuns(all);
    AbandonedHands(all);
    OtherScenarios(all);
    return all;
}

// ---------------------------------------------------------------- recording and comparing

std::string FileOf(const Scenario& s) {
    return std::string(ZANDREL_TRANSCRIPT_DIR) + "/" + s.name + ".txt";
}

std::vector<std::string> Record(const Scenario& s) {
    Table t(s.seed);
    s.play(t);
    t.platform.transcript.Sync();
    std::vector<std::string> lines = {"# " + s.about};
    const std::vector<std::string>& recorded = t.platform.transcript.Lines();
    lines.insert(lines.end(), recorded.begin(), recorded.end());
    lines.push_back("end");
    return lines;
}

std::vector<std::string> ReadLines(const std::string& path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string Context(const std::vector<std::string>& lines, std::size_t at) {
    std::ostringstream out;
    const std::size_t from = at >= 3 ? at - 3 : 0;
    const std::size_t to = std::min(lines.size(), at + 4);
    for (std::size_t i = from; i < to; ++i)
        out << (i == at ? "  > " : "    ") << i + 1 << ": " << lines[i] << "\n";
    if (at >= lines.size()) out << "  > " << at + 1 << ": (end of file)\n";
    return out.str();
}

class Transcripts : public ::testing::TestWithParam<Scenario> {};

TEST_P(Transcripts, ReplayAsRecorded) {
    const Scenario& s = GetParam();
    const std::vector<std::string> actual = Record(s);
    const std::string path = FileOf(s);

    const char* update = std::getenv("ZANDREL_UPDATE_TRANSCRIPTS");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& line : actual) out << line << '\n';
        ASSERT_TRUE(out.good()) << "could not write " << path;
        return;
    }

    bool found = false;
    const std::vector<std::string> expected = ReadLines(path, found);
    ASSERT_TRUE(found) << path << " is missing; record it with ZANDREL_UPDATE_TRANSCRIPTS=1";
    const std::size_t common = std::min(expected.size(), actual.size());
    std::size_t at = 0;
    while (at < common && expected[at] == actual[at]) ++at;
    if (at == expected.size() && at == actual.size()) return;
    ADD_FAILURE() << "the transcript differs from " << path << " at line " << at + 1 << "\n"
                  << "expected: " << (at < expected.size() ? expected[at] : "(end of file)") << "\n"
                  << "actual:   " << (at < actual.size() ? actual[at] : "(end of file)") << "\n"
                  << "recorded:\n"
                  << Context(expected, at) << "played:\n"
                  << Context(actual, at)
                  << "If the change is meant, record afresh with ZANDREL_UPDATE_TRANSCRIPTS=1 "
                     "and review the diff.";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Transcripts, ::testing::ValuesIn(AllScenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace zandrel::test
