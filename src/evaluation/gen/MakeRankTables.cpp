// make-rank-tables OUTPUT.cpp: writes the tables behind RankCards (see evaluation/RankTables.h).
// Every entry is the showdown rank that EvaluateCards and ShowdownRank give one hand of those
// ranks, so both ways of ranking give the same numbers. Run by the build; stops with an error
// when two rank multisets would share a sum, so a wrong weight can never reach the game.
#include <bit>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "evaluation/Evaluation.h"
#include "evaluation/RankTables.h"

namespace {

using zandrel::CardIds;
namespace rt = zandrel::rank_tables;

// The facts the computer seats' rules read, by showdown rank (see rt::PackRuleFacts); a rank
// reached by two hands with different facts stops the build.
std::vector<std::uint16_t> ruleFacts;
bool ruleFactsDiffer = false;

std::uint16_t RankOf(const CardIds& ids) {
    const zandrel::HandFacts facts = zandrel::EvaluateCards(ids);
    const auto rank = static_cast<std::uint16_t>(zandrel::ShowdownRank(facts));
    const std::uint16_t packed = rt::PackRuleFacts(facts);
    if (ruleFacts.size() <= rank) ruleFacts.resize(rank + std::size_t{1}, 0);
    if (ruleFacts[rank] != 0 && ruleFacts[rank] != packed) ruleFactsDiffer = true;
    ruleFacts[rank] = packed;
    return rank;
}

// Walks every multiset of five rank places with at most four of each, as counts per place.
template <typename Visit>
void ForEachMultiset(std::array<int, 13>& count, int place, int left, Visit&& visit) {
    if (place == 13) {
        if (left == 0) visit(count);
        return;
    }
    for (int n = 0; n <= left && n <= 4; ++n) {
        count[place] = n;
        ForEachMultiset(count, place + 1, left - n, visit);
    }
    count[place] = 0;
}

bool WriteTable(std::ostream& out, const char* name, const std::vector<std::uint16_t>& table) {
    out << "alignas(64) const std::array<std::uint16_t, " << table.size() << "> " << name
        << " = {\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        out << table[i] << (i % 20 == 19 || i + 1 == table.size() ? ",\n" : ",");
    }
    out << "};\n\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-rank-tables OUTPUT.cpp\n";
        return 2;
    }

    // Hands that are no flush: the copies of a rank take consecutive card positions and the
    // position's suit is position mod 4, so the copies differ in suit and the fifth card's suit
    // repeats the first's.
    std::vector<std::uint16_t> multiset(rt::kMultisetKeys, 0);
    int multisets = 0;
    bool collision = false;
    std::array<int, 13> count{};
    ForEachMultiset(count, 0, 5, [&](const std::array<int, 13>& c) {
        CardIds ids{};
        std::size_t key = 0;
        int position = 0;
        for (int place = 0; place < 13; ++place) {
            for (int n = 0; n < c[static_cast<std::size_t>(place)]; ++n) {
                ids[static_cast<std::size_t>(position)] = (position % 4) * 13 + place;
                key += rt::kRankWeight[static_cast<std::size_t>(place)];
                ++position;
            }
        }
        if (key >= multiset.size() || multiset[key] != 0) {
            collision = true;
            return;
        }
        multiset[key] = RankOf(ids);
        ++multisets;
    });
    if (collision || multisets != 6175) {
        std::cerr << "make-rank-tables: the rank weights do not give every multiset of ranks its "
                     "own sum\n";
        return 1;
    }

    // Flushes: five different ranks, all diamonds.
    std::vector<std::uint16_t> flush(std::size_t{1} << 13, 0);
    for (unsigned mask = 0; mask < flush.size(); ++mask) {
        if (std::popcount(mask) != 5) continue;
        CardIds ids{};
        int position = 0;
        for (int place = 0; place < 13; ++place) {
            if ((mask >> place) & 1U) ids[static_cast<std::size_t>(position++)] = place;
        }
        flush[mask] = RankOf(ids);
    }

    if (ruleFactsDiffer || ruleFacts.size() > rt::kRuleFactsSize) {
        std::cerr << "make-rank-tables: hands of one showdown rank hold different facts\n";
        return 1;
    }
    const std::string path = argv[1];
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "// Written by make-rank-tables at build time; do not edit.\n"
               "#include \"evaluation/RankTables.h\"\n\n"
               "namespace zandrel::rank_tables {\n\n";
        bool ok = WriteTable(out, "kMultisetRank", multiset);
        ok = ok && WriteTable(out, "kFlushRank", flush);
        ruleFacts.resize(rt::kRuleFactsSize, 0);
        ok = ok && WriteTable(out, "kRuleFacts", ruleFacts);
        out << "}  // namespace zandrel::rank_tables\n";
        out.close();
        if (!ok || !out) {
            std::cerr << "make-rank-tables: cannot write " << temporary << '\n';
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::cerr << "make-rank-tables: cannot rename " << temporary << " to " << path << '\n';
        return 1;
    }
    return 0;
}
