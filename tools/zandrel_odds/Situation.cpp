/*
 * Turns a situation written out in words into the player's view by replaying the hand on the rules
 * engine. Small readers split the text into words, moves, seats and cards. ViewOfSituation checks
 * each input and rebuilds the player's cards as dealt. It then shuffles the unseen cards into
 * packs and replays each pack until the engine's computer seats make every written move. A
 * disagreeing replay leads to a new shuffle, a failing one returns its error, and the first that
 * reaches the player's decision gives the view. The player's drawn cards wait at the pack's end
 * until a replay finds where the player draws.
 */
#include "zandrel_odds/Situation.h"
#include "engine/RulesEngine.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

#include "cards/Random.h"
#include "cards/Shuffle.h"
#include "common/Seats.h"
#include "evaluation/CardText.h"
#include "odds/OddsCalculator.h"

namespace zandrel {

namespace {

// A seat as the errors name it.
std::string SeatWord(int seat) {
    // Any seat other than kPlayer takes its name from kSeatNames.
    return seat == kPlayer ? "the player" : kSeatNames[seat];
}

// A move as the command line writes it: a bet's word, or the number of cards exchanged.
struct WrittenMove {
    // The word as read, lowercased; kind stays Fold until ReadMove sets it.
    std::string word;
    Move kind = Move::Fold;
    // Only meaningful when kind is Exchange.
    int count = 0;  // the cards exchanged
    bool IsExchange() const { return kind == Move::Exchange; }
};

// Splits on whitespace; empty or blank text gives no words, so an empty option means no moves or
// no cards.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

std::string Lower(std::string text) {
    // Each char goes through unsigned char, so tolower gets a valid argument for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<WrittenMove> ReadMove(const std::string& word) {
    WrittenMove move;
    move.word = Lower(word);
    // A single digit 0 to 3 is an exchange count: "2" gives Exchange with count 2, while "4" falls
    // through to the bet words and is refused.
    if (move.word.size() == 1 && move.word[0] >= '0' && move.word[0] <= '3') {
        move.kind = Move::Exchange;
        move.count = move.word[0] - '0';
        return move;
    }
    // Words that name a move but not a bet are refused like unknown words.
    const std::optional<Move> bet = MoveOfWord(move.word);
    if (bet && IsBet(*bet)) {
        move.kind = *bet;
        return move;
    }
    return std::nullopt;
}

// Matching is case-insensitive, by digit or by name; "Kurt" and "3" both give 3.
std::optional<int> ReadSeat(const std::string& text) {
    const std::string word = Lower(text);
    for (int seat = 0; seat < kSeats; ++seat) {
        if (word == std::to_string(seat)) return seat;
    }
    if (word == "player") return 0;
    if (word == "hector") return 1;
    if (word == "nils") return 2;
    if (word == "kurt") return 3;
    return std::nullopt;
}

// Up to three cards.
std::optional<std::vector<int>> ReadCards(std::string_view text, std::string& error) {
    // Reads any number of cards; the caller checks the count of at most three. On a bad word the
    // message goes into error and nullopt is returned.
    std::vector<int> ids;
    for (const std::string& word : Words(text)) {
        const std::optional<int> id = ParseCardText(word);
        if (!id) {
            error = QuoteText(word) + " is not a card (ranks A 2-9 T J Q K, suits C D H S)";
            return std::nullopt;
        }
        ids.push_back(*id);
    }
    return ids;
}

std::string MoveAt(std::size_t index, const WrittenMove& move) {
    // Moves are counted from 1 in messages: index 0 with "open" gives "move 1 (open)".
    return "move " + std::to_string(index + 1) + " (" + move.word + ")";
}

// Reached: all moves made and the player is to decide. Disagreed: a computer seat chose otherwise,
// so try another pack. Failed: error is set and no pack can help.
enum class Replayed { Reached, Disagreed, Failed };

}  // namespace

SituationView ViewOfSituation(const SituationText& text, long maxTries, std::uint64_t seed) {
    SituationView result;
    // A reference into the result, so every early return carries its message.
    std::string& error = result.error;
    const ParsedHand hand = ParseHandText(text.hand);
    if (!hand.error.empty()) {
        error = "--hand: " + hand.error;
        return result;
    }
    const std::optional<int> dealer = ReadSeat(text.dealer);
    if (!dealer) {
        error = "--dealer: " + QuoteText(text.dealer) +
                " is not a seat (player, hector, nils, kurt or 0-3)";
        return result;
    }
    std::vector<WrittenMove> moves;
    for (const std::string& word : Words(text.moves)) {
        const std::optional<WrittenMove> move = ReadMove(word);
        if (!move) {
            error = "--moves: " + QuoteText(word) +
                    " is not a move (open, check, call, raise, fold, or 0-3 cards exchanged)";
            return result;
        }
        moves.push_back(*move);
    }
    // The replay reads e.state().seen at each move's index, so the count is kept within
    // kMaxSeenMoves.
    if (moves.size() > static_cast<std::size_t>(kMaxSeenMoves)) {
        error = "--moves: more moves than a hand can hold";
        return result;
    }
    const std::optional<std::vector<int>> drew = ReadCards(text.drew, error);
    if (!drew) {
        error = "--drew: " + error;
        return result;
    }
    const std::optional<std::vector<int>> threw = ReadCards(text.threw, error);
    if (!threw) {
        error = "--threw: " + error;
        return result;
    }
    // Drawn and thrown cards must come in equal numbers.
    if (drew->size() != threw->size() || drew->size() > 3) {
        error = "--drew and --threw must name as many cards, at most three";
        return result;
    }
    // The player's cards as dealt: the drawn ones replaced by those given up.
    std::array<bool, 5> replaced{};
    CardIds dealt = hand.cards;
    for (std::size_t k = 0; k < drew->size(); ++k) {
        const auto at = std::find(hand.cards.begin(), hand.cards.end(), (*drew)[k]);
        if (at == hand.cards.end()) {
            error = "--drew: " + CardText((*drew)[k]) + " is not in the hand";
            return result;
        }
        // Marks the hand positions whose cards were drawn rather than dealt.
        replaced[static_cast<std::size_t>(at - hand.cards.begin())] = true;
    }
    // A bit per card id (0 to 51), holding the hand and then the thrown cards, so a thrown card
    // already in the hand or repeated is refused.
    std::uint64_t seen = 0;
    for (int id : hand.cards) seen |= std::uint64_t{1} << id;
    for (std::size_t k = 0, p = 0; k < threw->size(); ++k) {
        const int id = (*threw)[k];
        if (seen >> id & 1) {
            error = "--threw: card " + CardText(id) + " appears twice";
            return result;
        }
        seen |= std::uint64_t{1} << id;
        while (!replaced[p]) ++p;
        dealt[p++] = id;
    }
    // Where the player's drawn cards lie in the pack (after the deal and the cards drawn by the
    // seats that exchanged before the player): found by the replay.
    int playerDrawAt = -1;
    const int drawnCount = static_cast<int>(drew->size());
    std::vector<int> drawnInOrder;  // by position in the hand, as the engine draws them
    for (int p = 0; p < 5; ++p) {
        if (replaced[p]) drawnInOrder.push_back(hand.cards[p]);
    }
    // The hidden cards: all 52 but the hand and the thrown ones, reshuffled at each attempt.
    std::vector<int> pool;
    for (int id = 0; id < 52; ++id) {
        if ((seen >> id & 1) == 0) pool.push_back(id);
    }

    Random random(seed);
    RulesEngine base(0);
    SavedTable before;
    // Every seat starts with 200.
    before.cash.fill(200);
    // Stored one seat back: kurt (3) becomes 2, and the player (0) becomes 3.
    before.dealer = static_cast<Integer>((*dealer + kSeats - 1) % kSeats);
    before.sessionActive = true;
    std::optional<RulesEngine> engine;

    // The hand replayed on the rules engine with a pack of the player's cards and any others.
    // Whether a move was the player's or a computer seat's only the replay tells: the player's
    // drawn cards are placed at each exchange the replay could give to the player.
    const auto replay = [&](std::array<int, 52>& pack) -> Replayed {
        // Each replay starts from a fresh copy of base. After Reached, engine still holds the
        // state the view is read from.
        RulesEngine& e = engine.emplace(base);
        e.Restore(before);
        e.ArrangeNextPack(std::vector<int>(pack.begin(), pack.end()));
        e.Deal();
        std::size_t next = 0;
        // Drawing starts after the 20 dealt cards, five to each of four seats; each exchange adds
        // its count.
        int drawnSoFar = 20;
        // Bounds a replay that never reaches a decision; running out gives the error below.
        for (int step = 0; step < 1000; ++step) {
            const TableState& s = e.state();
            if (s.awaiting == Awaiting::Table) {
                const int seat = s.dueSeat;
                // Table steps other than bets and exchanges use up no written move.
                if (s.due != TableMove::Bet && s.due != TableMove::Exchange) {
                    e.Advance();
                    continue;
                }
                // Checked before the general case, so a folded player gets the more telling
                // message.
                if (next == moves.size() && s.folded[kPlayer]) {
                    error = "the player has folded: no decision of the player is left";
                    return Replayed::Failed;
                }
                if (next == moves.size()) {
                    error = "the moves stop before the player's turn: " + SeatWord(seat) +
                            " is to " + (s.due == TableMove::Bet ? "bet" : "exchange") + " next";
                    return Replayed::Failed;
                }
                const WrittenMove& move = moves[next];
                if (move.IsExchange() != (s.due == TableMove::Exchange)) {
                    error = MoveAt(next, move) + ": " + SeatWord(seat) + " is to " +
                            (s.due == TableMove::Bet ? "bet" : "exchange") + " then";
                    return Replayed::Failed;
                }
                // Screens out bets that no pack could produce, instead of shuffling until maxTries
                // runs out.
                if (!move.IsExchange() && !SomeHandWouldMake(s.SituationOf(seat), move.kind)) {
                    error = MoveAt(next, move) + ": " + SeatWord(seat) +
                            " would not make this move with any hand";
                    return Replayed::Failed;
                }
                e.Advance();
                // The engine records the seat's own choice at index next; a different choice means
                // these hidden cards do not fit.
                const SeenMove& made = e.state().seen[static_cast<std::size_t>(next)];
                if (move.IsExchange() ? made.count != move.count : made.kind != move.kind) {
                    return Replayed::Disagreed;
                }
                // A computer seat's exchange moves the player's later draw further into the pack.
                if (move.IsExchange()) drawnSoFar += move.count;
                ++next;
                continue;
            }
            if (s.awaiting == Awaiting::Bet || s.awaiting == Awaiting::Exchange) {
                if (next == moves.size()) {
                    // The player is still to exchange, yet --drew says the exchange happened.
                    if (s.awaiting == Awaiting::Exchange && !drew->empty()) {
                        error = "--drew: the player has not exchanged yet";
                        return Replayed::Failed;
                    }
                    return Replayed::Reached;
                }
                const WrittenMove& move = moves[next];
                if (s.awaiting == Awaiting::Bet) {
                    if (move.IsExchange()) {
                        error = MoveAt(next, move) + ": the player is to bet then";
                        return Replayed::Failed;
                    }
                    // Act returns false when the rules refuse the bet at this point.
                    if (!e.Act(move.kind)) {
                        error = MoveAt(next, move) + ": the player cannot " + move.word + " then";
                        return Replayed::Failed;
                    }
                } else {
                    if (!move.IsExchange()) {
                        error = MoveAt(next, move) + ": the player is to exchange then";
                        return Replayed::Failed;
                    }
                    if (move.count != drawnCount) {
                        error = MoveAt(next, move) + ": the player exchanged " +
                                std::to_string(drawnCount) + " (--drew)";
                        return Replayed::Failed;
                    }
                    // At the first replay to reach this point, playerDrawAt is -1. It is set here,
                    // and the next pack puts the drawn cards there. If hector and nils exchanged 2
                    // and 3 first, the drawn cards go from position 25. Later replays reach the
                    // same spot, since computer exchanges must match the written counts.
                    if (playerDrawAt != drawnSoFar) {
                        // Put the player's drawn cards where the player draws, and replay.
                        playerDrawAt = drawnSoFar;
                        return Replayed::Disagreed;
                    }
                    // Gives up the cards at the replaced positions; the arranged pack supplies the
                    // drawn ones.
                    e.Exchange(replaced);
                    drawnSoFar += move.count;
                }
                ++next;
                continue;
            }
            // Neither the table nor the player is waiting, so the hand has ended.
            error = "the hand is over after " + MoveAt(next - 1, moves[next - 1]);
            return Replayed::Failed;
        }
        error = "the moves do not come to the player's turn";
        return Replayed::Failed;
    };

    std::array<int, 52> pack{};
    for (long attempt = 0; attempt < maxTries; ++attempt) {
        // The player's dealt cards first, the drawn ones where the player draws, any others
        // elsewhere.
        ShuffleUniformly(std::span<int>(pool),
                         [&random](std::uint32_t bound) { return random.Below(bound); });
        std::copy(dealt.begin(), dealt.end(), pack.begin());
        // Until the replay has come to the player's exchange its place is not known: the drawn
        // cards wait at the end of the pack.
        const int drawAt = playerDrawAt >= 0 ? playerDrawAt : 52 - drawnCount;
        std::size_t from = 0;
        for (int position = 5; position < 52; ++position) {
            // k indexes the drawn cards inside their window. Other positions take pool cards in
            // shuffled order, and 47 minus the number drawn fill the rest exactly.
            const int k = position - drawAt;
            pack[position] =
                k >= 0 && k < drawnCount ? drawnInOrder[static_cast<std::size_t>(k)] : pool[from++];
        }
        switch (replay(pack)) {
            case Replayed::Reached:
                result.view = ViewOf(engine->state());
                return result;
            case Replayed::Failed:
                return result;
            // Another shuffle of the hidden cards follows.
            case Replayed::Disagreed:
                break;
        }
    }
    // Every attempt counts toward maxTries, including the one that found playerDrawAt.
    error = "no hands of the other seats would make these moves";
    return result;
}

}  // namespace zandrel
