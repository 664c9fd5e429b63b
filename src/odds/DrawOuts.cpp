/*
 * Puts a draw choice into a player's words and measures one-card draws. KeepWords groups the kept
 * ranks and picks a phrase by the strongest group, a suited run or a straight draw. KeptCategory
 * gives what the kept cards make by themselves. OutsOf counts the unseen cards that complete a
 * one-card draw to a straight or better, and BestOneCardDraw tries each of the five positions.
 * PotOdds writes a pot-to-cost ratio to one decimal.
 */
#include "odds/DrawOuts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <vector>

#include "common/CardId.h"
#include "evaluation/Evaluation.h"
#include "odds/ExchangeOdds.h"

namespace zandrel {

namespace {

// Indexed by rank - 1, with the ace as rank 1.
constexpr const char* kRankWords[] = {"ace",   "two",  "three", "four", "five",  "six", "seven",
                                      "eight", "nine", "ten",   "jack", "queen", "king"};
constexpr const char* kRankPlurals[] = {"aces",  "twos",   "threes", "fours", "fives",
                                        "sixes", "sevens", "eights", "nines", "tens",
                                        "jacks", "queens", "kings"};
// Indexed by CardSuit.
constexpr const char* kSuitPlurals[] = {"diamonds", "clubs", "spades", "hearts"};
// Indexed by a count of cards, 0 to 5.
constexpr const char* kCountWords[] = {"no", "one", "two", "three", "four", "five"};

// An ace counts high, but where it says otherwise.
int HighValue(int rank) {
    // Maps the ace to 14 so it sorts above the king.
    return rank == 1 ? 14 : rank;
}

// "the ace", "the ace and king", "the ace, king and nine".
std::string Listed(const std::vector<int>& ranks) {
    // Ranks in the given order, joined as "the ace, king and nine".
    std::string words = "the ";
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        if (i > 0) words += i + 1 == ranks.size() ? " and " : ", ";
        words += RankWord(ranks[i]);
    }
    return words;
}

// The lowest and highest rank of four different ranks that lie within five of each other (an
// ace low or high), or none.
bool StraightDraw(std::vector<int> ranks, int& low, int& high) {
    // Only a four-card set can be a draw to a straight.
    if (ranks.size() != 4) return false;
    // Ace high is tried first: ace, king, queen, jack span 11..14 and give low jack, high ace.
    for (const bool aceHigh : {true, false}) {
        std::vector<int> values;
        for (const int r : ranks) values.push_back(aceHigh ? HighValue(r) : r);
        std::sort(values.begin(), values.end());
        // A repeated rank rules out a straight draw.
        if (std::adjacent_find(values.begin(), values.end()) != values.end()) return false;
        // A span of at most 4 fits within five ranks: ace, two, three, four tried ace low span
        // 1..4 and give low ace, high four.
        if (values.back() - values.front() <= 4) {
            // A 14 is given back as rank 1 so RankWord can name it.
            low = values.front() == 14 ? 1 : values.front();
            high = values.back() == 14 ? 1 : values.back();
            return true;
        }
    }
    return false;
}

HandCategory CategoryOfCards(const CardIds& cards) {
    return CategoryOf(EvaluateCards(cards));
}

}  // namespace

const char* RankWord(int rank, bool plural) {
    // Ranks outside 1..13 give "?".
    if (rank < 1 || rank > 13) return "?";
    return plural ? kRankPlurals[rank - 1] : kRankWords[rank - 1];
}

HandCategory KeptCategory(const CardIds& hand, const std::array<bool, 5>& replace) {
    // Standing pat evaluates all five cards, so a straight or flush is counted too.
    if (std::none_of(replace.begin(), replace.end(), [](bool r) { return r; }))
        return CategoryOfCards(hand);
    // Indexed by rank 1..13; slot 0 stays empty.
    std::array<int, 14> counts{};
    for (int p = 0; p < 5; ++p)
        if (!replace[static_cast<std::size_t>(p)])
            ++counts[CardRank(hand[static_cast<std::size_t>(p)])];
    // With any card replaced at most four are kept, so only groups of one rank can count here.
    const int most = *std::max_element(counts.begin(), counts.end());
    const auto pairs = std::count(counts.begin(), counts.end(), 2);
    if (most == 4) return HandCategory::FourOfAKind;
    if (most == 3) return HandCategory::ThreeOfAKind;
    if (pairs == 2) return HandCategory::TwoPairs;
    if (pairs == 1) return HandCategory::OnePair;
    return HandCategory::HighCard;
}

std::string KeepWords(const CardIds& hand, const std::array<bool, 5>& replace) {
    std::vector<int> kept;
    for (int p = 0; p < 5; ++p)
        if (!replace[static_cast<std::size_t>(p)])
            kept.push_back(hand[static_cast<std::size_t>(p)]);
    if (kept.size() == 5) return "Stand pat";
    if (kept.empty()) return "Draw five";

    // The kept ranks in groups, the largest first, then the highest.
    std::map<int, int> counts;
    for (const int id : kept) ++counts[CardRank(id)];
    std::vector<std::pair<int, int>> groups(counts.begin(), counts.end());  // rank, count
    // Larger groups come first, then the higher rank with the ace on top, so the pair of two pairs
    // named first is the higher.
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return HighValue(a.first) > HighValue(b.first);
    });
    std::vector<int> kickers;
    // Single cards become kickers, highest first.
    for (const auto& [rank, count] : groups)
        if (count == 1) kickers.push_back(rank);
    const auto withKickers = [&kickers](std::string words) {
        if (!kickers.empty()) words += " with " + Listed(kickers);
        return words;
    };

    const int most = groups.front().second;
    if (most >= 3) {
        // Kept three nines and a king give "Keep the three nines with the king".
        return withKickers(std::string("Keep the ") + kCountWords[most] + " " +
                           RankWord(groups.front().first, true));
    }
    // Pairs are only counted from the second group on, since the groups are sorted largest first.
    if (most == 2 && groups.size() > 1 && groups[1].second == 2) {
        return withKickers(std::string("Keep the two pairs, ") + RankWord(groups[0].first, true) +
                           " and " + RankWord(groups[1].first, true));
    }
    if (most == 2) {
        return withKickers(std::string("Keep the pair of ") + RankWord(groups.front().first, true));
    }

    // No two of the same rank.
    const int suit = CardSuit(kept.front());
    const bool suited =
        std::all_of(kept.begin(), kept.end(), [suit](int id) { return CardSuit(id) == suit; });
    if (suited && kept.size() >= 3)
        return std::string("Keep the ") + kCountWords[kept.size()] + " " + kSuitPlurals[suit];
    std::vector<int> ranks;
    for (const auto& group : groups) ranks.push_back(group.first);
    int low = 0;
    int high = 0;
    // Four mixed-suit ranks within five of each other are named as a straight draw.
    if (StraightDraw(ranks, low, high)) {
        return std::string("Keep the four to a straight, ") + RankWord(low) + " to " +
               RankWord(high);
    }
    // Kept ace and king give "Draw three to the ace and king".
    return std::string("Draw ") + kCountWords[5 - kept.size()] + " to " + Listed(ranks);
}

// `seen` is a bit mask over card ids 0..51; a set bit means the card cannot be drawn.
DrawOuts OutsOf(const CardIds& hand, const std::array<bool, 5>& replace, std::uint64_t seen) {
    DrawOuts draw;
    if (std::count(replace.begin(), replace.end(), true) != 1) return draw;
    const int thrown =
        static_cast<int>(std::find(replace.begin(), replace.end(), true) - replace.begin());
    std::array<int, kCategories> made{};
    for (int id = 0; id < 52; ++id) {
        if ((seen >> id) & 1) continue;
        // Every unseen card counts, outs or not, so Chance is outs over unseen: 9 of 47 gives 19.1
        // %.
        ++draw.unseen;
        CardIds five = hand;
        five[static_cast<std::size_t>(thrown)] = id;
        const HandCategory category = CategoryOfCards(five);
        // Only categories at or before Straight in HandCategory's order count as outs.
        if (category > HandCategory::Straight) continue;
        ++draw.outs;
        ++made[static_cast<std::size_t>(category)];
    }
    // max_element gives the first of equal counts, so ties go to the lower category value.
    if (draw.outs > 0)
        draw.aim =
            static_cast<HandCategory>(std::max_element(made.begin(), made.end()) - made.begin());
    return draw;
}

DrawOuts BestOneCardDraw(const CardIds& hand, std::uint64_t seen, int* thrown) {
    DrawOuts best;
    if (thrown) *thrown = -1;
    for (int p = 0; p < 5; ++p) {
        std::array<bool, 5> replace{};
        replace[static_cast<std::size_t>(p)] = true;
        const DrawOuts draw = OutsOf(hand, replace, seen);
        // Strictly more outs is needed to win, so ties keep the earlier position; with no outs
        // anywhere the result has none and thrown stays -1.
        if (draw.outs > best.outs) {
            best = draw;
            if (thrown) *thrown = p;
        }
    }
    return best;
}

std::string PotOdds(Integer pot, Integer cost) {
    // A free or negative cost has no odds and gives an empty string.
    if (cost <= 0) return "";
    // Rounded to tenths: pot 45, cost 10 gives 45, "4.5 to 1"; pot 100, cost 3 gives 333, "33.3 to
    // 1"; pot 40, cost 10 gives "4 to 1".
    const long tenths = std::lround(10.0 * pot / cost);
    std::string odds = std::to_string(tenths / 10);
    if (tenths % 10 != 0) odds += "." + std::to_string(tenths % 10);
    return odds + " to 1";
}

}  // namespace zandrel
