/*
 * Ranks five card words by three lookups: a flush by its rank bits, five distinct ranks by the
 * same bits, and any other hand by its prime product's perfect-hash slot.
 */
#include "PrimeProductEvaluator.h"

namespace bench {

int PrimeProductEvaluator::Rank(std::uint32_t c0, std::uint32_t c1, std::uint32_t c2,
                                std::uint32_t c3, std::uint32_t c4) const {
    const std::uint32_t bits = (c0 | c1 | c2 | c3 | c4) >> 16;
    if ((c0 & c1 & c2 & c3 & c4 & 0xF000) != 0) return flushes_[bits];
    // Only hands of five distinct ranks fill this table, so a zero sends hands with a repeated
    // rank on to the product.
    if (const std::uint16_t rank = unique5_[bits]; rank != 0) return rank;
    const std::uint32_t product =
        (c0 & 0xFF) * (c1 & 0xFF) * (c2 & 0xFF) * (c3 & 0xFF) * (c4 & 0xFF);
    return values_[Slot(product)];
}

}  // namespace bench
