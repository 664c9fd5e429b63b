// The shuffle of a pack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace zandrel {

// Puts the items into a uniformly random order: each of the n! orders equally likely
// (Fisher-Yates). `below(k)` must give a whole number in [0, k).
template <typename T, typename Below>
void ShuffleUniformly(std::span<T> items, Below&& below) {
    for (std::size_t i = items.size(); i > 1; --i) {
        const std::size_t j = below(static_cast<std::uint32_t>(i));
        std::swap(items[i - 1], items[j]);
    }
}

}  // namespace zandrel
