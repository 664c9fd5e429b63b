// The one table of a move's words: every word leads back to its move, and the numbers the hand
// history keeps stay what files already written hold.
#include <gtest/gtest.h>

#include <string>

#include "common/Move.h"
#include "history/HandRecord.h"

namespace zandrel {
namespace {

struct MoveCase {
    Move move;
    const char* word;
    const char* name;
    const char* done;
    const char* doing;
    int stored;  // as the history files hold it: never to change
};

constexpr MoveCase kCases[] = {
    {Move::Open, "open", "Open", "opened", "opening", 1},
    {Move::Check, "check", "Check", "checked", "checking", 2},
    {Move::Call, "call", "Call", "called", "calling", 3},
    {Move::Raise, "raise", "Raise", "raised", "raising", 4},
    {Move::Fold, "fold", "Fold", "folded", "folding", 5},
    {Move::Exchange, "exchange", "Exchange", "exchanged", "exchanging", 6},
};

TEST(Moves, EveryWordLeadsBackToItsMove) {
    ASSERT_EQ(std::size(kCases), kMoveWords.size());
    for (const MoveCase& c : kCases) {
        SCOPED_TRACE(c.word);
        const MoveWords& words = WordsOf(c.move);
        EXPECT_EQ(words.move, c.move);
        EXPECT_EQ(words.word, c.word);
        EXPECT_EQ(words.name, c.name);
        EXPECT_EQ(words.done, c.done);
        EXPECT_EQ(words.doing, c.doing);
        EXPECT_EQ(words.stored, c.stored);

        const std::optional<Move> byWord = MoveOfWord(c.word);
        ASSERT_TRUE(byWord.has_value());
        EXPECT_EQ(*byWord, c.move);
        EXPECT_EQ(WordOf(*byWord), c.word);

        const std::optional<Move> byNumber = MoveOfStored(c.stored);
        ASSERT_TRUE(byNumber.has_value());
        EXPECT_EQ(*byNumber, c.move);
        EXPECT_EQ(IsBet(c.move), c.move != Move::Exchange);
    }
}

TEST(Moves, OtherWordsAndNumbersNameNoMove) {
    for (const char* word : {"", "Open", "opened", "ante", "raise ", "2"})
        EXPECT_FALSE(MoveOfWord(word).has_value()) << '"' << word << '"';
    // 0 is the ante's number: an action of the history that is no move.
    for (int stored : {0, -1, 7, 100}) EXPECT_FALSE(MoveOfStored(stored).has_value()) << stored;
    EXPECT_TRUE((HandAction{0, kAnte, 1, 0}).IsAnte());
    EXPECT_FALSE((HandAction{0, kAnte, 1, 0}).IsBet());
    EXPECT_TRUE((HandAction{0, Move::Check, 0, 1}).IsBet());
    EXPECT_FALSE((HandAction{0, Move::Exchange, 2, 0}).IsBet());
}

}  // namespace
}  // namespace zandrel
