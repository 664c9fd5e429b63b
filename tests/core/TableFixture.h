// A game on the scripted platform, with helpers that write cards as text ("AS KD 3C 3H 9S":
// ranks A 2-9 T J Q K, suits D C S H) and arrange the pack of the next deal.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "RulesAccess.h"
#include "ScriptedPlatform.h"
#include "evaluation/Evaluation.h"
#include "presenter/Game.h"

namespace zandrel::test {

// The card id of "QH" and the like.
inline int Card(std::string_view text) {
    static constexpr std::string_view kRanks = "A23456789TJQK";
    static constexpr std::string_view kSuits = "DCSH";
    const std::size_t rank = kRanks.find(text.at(0));
    const std::size_t suit = kSuits.find(text.at(1));
    if (text.size() != 2 || rank == std::string_view::npos || suit == std::string_view::npos) {
        ADD_FAILURE() << "not a card: " << text;
        return 0;
    }
    return static_cast<int>(suit * 13 + rank);
}

inline std::vector<int> Cards(std::string_view text) {
    std::vector<int> ids;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word) ids.push_back(Card(word));
    return ids;
}

inline CardIds Five(std::string_view text) {
    const std::vector<int> ids = Cards(text);
    CardIds five{};
    if (ids.size() != 5) {
        ADD_FAILURE() << "not five cards: " << text;
        return five;
    }
    std::copy(ids.begin(), ids.end(), five.begin());
    return five;
}

// The front of a pack: the four hands (seat 0 first; an empty text gives the seat a hand with
// nothing in it, no pair, flush or straight), then the cards the draw takes, in order.
inline std::vector<int> Pack(const std::array<std::string_view, 4>& hands,
                             std::string_view replacements = "") {
    std::set<int> used;
    for (std::string_view hand : hands)
        for (int id : Cards(hand)) used.insert(id);
    for (int id : Cards(replacements)) used.insert(id);

    // Hands with nothing: five ranks that make no straight (spread ones first), each card of
    // the first free suit from its turn in a rotation, so that no flush forms either.
    std::vector<std::array<int, 5>> rankSets = {
        {2, 4, 6, 8, 10}, {3, 5, 7, 9, 11}, {2, 5, 8, 11, 13}, {3, 6, 9, 12, 4}, {4, 7, 10, 13, 2}};
    for (int mask = 0; mask < (1 << 13); ++mask) {
        if (std::popcount(static_cast<unsigned>(mask)) != 5) continue;
        std::array<int, 5> ranks{};
        int k = 0;
        for (int r = 0; r < 13; ++r)
            if (mask & (1 << r)) ranks[k++] = r + 1;
        rankSets.push_back(ranks);
    }
    auto nothing = [&used, &rankSets]() {
        for (const auto& ranks : rankSets) {
            for (int offset = 0; offset < 4; ++offset) {
                CardIds ids{};
                bool complete = true;
                for (int k = 0; k < 5 && complete; ++k) {
                    complete = false;
                    for (int turn = 0; turn < 4 && !complete; ++turn) {
                        ids[k] = ((offset + k + turn) % 4) * 13 + ranks[k] - 1;
                        complete = used.count(ids[k]) == 0;
                    }
                }
                if (!complete || EvaluateCards(ids).AnyCategory()) continue;
                for (int id : ids) used.insert(id);
                return std::vector<int>(ids.begin(), ids.end());
            }
        }
        ADD_FAILURE() << "no hand with nothing left";
        return std::vector<int>(5, 0);
    };

    std::vector<int> pack;
    for (std::string_view hand : hands) {
        const std::vector<int> ids = hand.empty() ? nothing() : Cards(hand);
        EXPECT_EQ(ids.size(), 5u) << hand;
        pack.insert(pack.end(), ids.begin(), ids.end());
    }
    for (int id : Cards(replacements)) pack.push_back(id);
    EXPECT_EQ(std::set<int>(pack.begin(), pack.end()).size(), pack.size()) << "a card twice";
    return pack;
}

// A started game (welcome answered, no session file: the fresh start) on a scripted platform.
class TableTest : public ::testing::Test {
  protected:
    explicit TableTest(std::uint64_t seed = 7) : game(platform, seed) {}

    void SetUp() override { game.Start(); }

    const GameState& S() const { return game.state(); }
    // The rules' state, which a test may also set a situation up in.
    TableState& T() { return ArrangeRules(game); }
    // The display model, which a test may also arrange what the window draws on.
    TableDisplay& D() { return ArrangeDisplay(game); }

    // The player is asked to open: Open Bet, Check and Fold showing, with this guidance.
    void ExpectOpeningPrompt(const std::string& text) {
        EXPECT_TRUE(D().actionButtons.visible);
        EXPECT_TRUE(D().openButton.visible);
        EXPECT_TRUE(D().checkButton.visible);
        EXPECT_TRUE(D().foldButton.visible);
        EXPECT_FALSE(D().callButton.visible);
        EXPECT_FALSE(D().raiseButton.visible);
        EXPECT_EQ(D().move[0].caption, text);
    }

    // The cards of a seat's hand, positions 0..4.
    std::vector<int> HandOf(int seat) const {
        std::vector<int> ids;
        for (int pos = 0; pos < 5; ++pos) ids.push_back(RulesOf(game).cards[seat][pos]);
        return ids;
    }

    // Play New Session with the next pack arranged (Kurt deals, the player acts first).
    void NewSession(const std::vector<int>& pack = {}) {
        if (!pack.empty()) game.ArrangeNextDeck(pack);
        game.Do(Command::NewSession);
    }

    // A hand of a session under way dealt by `dealer` with the New Deal button.
    void DealBy(int dealer, const std::vector<int>& pack = {}) {
        T().dealer = static_cast<Integer>((dealer + 3) % 4);
        T().awaiting = Awaiting::NextDeal;  // between two hands: the deal is offered
        if (!pack.empty()) game.ArrangeNextDeck(pack);
        game.Do(Command::Deal);
    }

    // Answers every question of the hand by calling (or checking when nothing is bet) and
    // exchanging nothing, until the hand is over. Returns false if the hand stalls.
    bool CallDown(int limit = 50) {
        for (int step = 0; step < limit && !game.Quitting(); ++step) {
            if (D().actionButtons.visible) {
                game.Do(D().callButton.visible ? Command::Call : Command::Check);
            } else if (D().exchangeButton.visible && game.ExchangeOffered()) {
                game.Do(Command::Exchange);
            } else {
                return !T().handInProgress;
            }
        }
        return false;
    }

    ScriptedPlatform platform;
    Game game;
};

// A session saved in the file and not finished: Ann's, dealt last by Hector, at hand 17.
inline SessionRecord SavedSession() {
    SessionRecord r;
    r.totals = {-35, 12, 0, 23};
    r.playerName = "Ann";
    r.cash = {163, 212, 205, 220};
    r.dealer = 1;
    r.sessionActive = true;
    r.handNumber = 17;
    return r;
}

// The table started with that session in its file.
class SavedSessionTest : public TableTest {
  protected:
    void SetUp() override {
        platform.file = EncodeSession(SavedSession());
        TableTest::SetUp();
    }
};

}  // namespace zandrel::test
