// The widely used way to rank five cards that RankCards is measured against: each card a 32-bit
// word (its rank's bit, its suit's bit, its rank and its rank's prime), a flush told by the AND of
// the suit bits, the hands of five different ranks looked up by the OR of the rank bits, and
// every other hand by the product of its primes through a perfect hash (a 9-bit bucket whose
// adjustment, XORed into a 13-bit probe, sends the product to its own slot of 8192).
//
// This is our own code for the published method, with tables of the same sizes (three of 8192
// 16-bit entries and 512 adjustments); the tables are filled here from the game's own evaluation,
// so both ways give the same number for every hand and the benchmark checks that they do.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <vector>

#include "evaluation/Evaluation.h"

namespace bench {

class PrimeProductEvaluator {
  public:
    PrimeProductEvaluator() {
        for (int id = 0; id < 52; ++id) {
            const int rank = id % 13;
            const int suit = id / 13;
            card_[static_cast<std::size_t>(id)] = (1U << (16 + rank)) | (1U << (12 + suit)) |
                                                  (unsigned(rank) << 8) |
                                                  kPrimes[static_cast<std::size_t>(rank)];
        }
        std::map<std::uint32_t, std::uint16_t> rankOfProduct;
        zandrel::CardIds ids{};
        for (ids[0] = 0; ids[0] < 52; ++ids[0])
            for (ids[1] = ids[0] + 1; ids[1] < 52; ++ids[1])
                for (ids[2] = ids[1] + 1; ids[2] < 52; ++ids[2])
                    for (ids[3] = ids[2] + 1; ids[3] < 52; ++ids[3])
                        for (ids[4] = ids[3] + 1; ids[4] < 52; ++ids[4]) {
                            const auto rank = static_cast<std::uint16_t>(zandrel::RankCards(ids));
                            std::uint32_t all = ~0U;
                            std::uint32_t any = 0;
                            std::uint32_t product = 1;
                            for (const int id : ids) {
                                const std::uint32_t c = card_[static_cast<std::size_t>(id)];
                                all &= c;
                                any |= c;
                                product *= c & 0xFF;
                            }
                            const std::uint32_t bits = any >> 16;
                            if ((all & 0xF000) != 0) {
                                flushes_[bits] = rank;
                            } else if (std::popcount(bits) == 5) {
                                unique5_[bits] = rank;
                            } else {
                                rankOfProduct[product] = rank;
                            }
                        }
        std::vector<std::uint32_t> products;
        std::vector<std::uint16_t> ranks;
        for (const auto& [product, rank] : rankOfProduct) {
            products.push_back(product);
            ranks.push_back(rank);
        }
        if (!MakePerfectHash(products, ranks)) {
            std::cerr << "no perfect hash for the products of primes\n";
            std::exit(1);
        }
    }

    // The evaluator's own word for a card id.
    std::uint32_t Word(int id) const { return card_[static_cast<std::size_t>(id)]; }

    // The rank of five cards given as the evaluator's words, defined in its own translation unit
    // as the published evaluator is, so that neither side of the comparison is inlined into the
    // benchmark's loop (RankCards is a call into the core library).
    int Rank(std::uint32_t c0, std::uint32_t c1, std::uint32_t c2, std::uint32_t c3,
             std::uint32_t c4) const;

  private:
    static constexpr std::array<std::uint32_t, 13> kPrimes = {41, 2,  3,  5,  7,  11, 13,
                                                              17, 19, 23, 29, 31, 37};

    // The published method's mixing of a product: an added constant and four shift steps, then a
    // 9-bit bucket and a 13-bit probe from the mixed word. The constant is ours, found below.
    std::uint32_t Mix(std::uint32_t u) const {
        u += constant_;
        u ^= u >> 16;
        u += u << 8;
        u ^= u >> 4;
        return u;
    }
    static std::uint32_t Bucket(std::uint32_t mixed) { return (mixed >> 8) & 0x1FF; }
    static std::uint32_t Probe(std::uint32_t mixed) { return (mixed + (mixed << 2)) >> 19; }
    std::uint32_t Slot(std::uint32_t product) const {
        const std::uint32_t mixed = Mix(product);
        return Probe(mixed) ^ adjust_[Bucket(mixed)];
    }

    // Tries constants until every bucket, fullest first, finds an adjustment that puts all its
    // products on free slots.
    bool MakePerfectHash(const std::vector<std::uint32_t>& products,
                         const std::vector<std::uint16_t>& ranks) {
        for (std::uint32_t attempt = 0; attempt < 256; ++attempt) {
            constant_ = 0x9E3779B9U + 0x01000193U * attempt;
            std::array<std::vector<std::size_t>, 512> buckets;
            for (std::size_t i = 0; i < products.size(); ++i)
                buckets[Bucket(Mix(products[i]))].push_back(i);
            std::array<std::size_t, 512> order{};
            for (std::size_t b = 0; b < order.size(); ++b) order[b] = b;
            std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return buckets[a].size() > buckets[b].size();
            });
            std::vector<bool> taken(8192, false);
            bool placed = true;
            for (const std::size_t b : order) {
                bool found = false;
                for (std::uint32_t adjust = 0; adjust < 8192 && !found; ++adjust) {
                    std::vector<std::uint32_t> slots;
                    for (const std::size_t i : buckets[b]) {
                        const std::uint32_t slot = Probe(Mix(products[i])) ^ adjust;
                        if (taken[slot] ||
                            std::find(slots.begin(), slots.end(), slot) != slots.end())
                            break;
                        slots.push_back(slot);
                    }
                    if (slots.size() != buckets[b].size()) continue;
                    found = true;
                    adjust_[b] = static_cast<std::uint16_t>(adjust);
                    for (std::size_t k = 0; k < slots.size(); ++k) {
                        taken[slots[k]] = true;
                        values_[slots[k]] = ranks[buckets[b][k]];
                    }
                }
                if (!found) {
                    placed = false;
                    break;
                }
            }
            if (placed) return true;
        }
        return false;
    }

    std::array<std::uint32_t, 52> card_{};
    std::uint32_t constant_ = 0;
    alignas(64) std::array<std::uint16_t, 8192> flushes_{};
    alignas(64) std::array<std::uint16_t, 8192> unique5_{};
    alignas(64) std::array<std::uint16_t, 512> adjust_{};
    alignas(64) std::array<std::uint16_t, 8192> values_{};
};

}  // namespace bench
