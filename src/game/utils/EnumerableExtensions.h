#pragma once

#include <cstddef>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "engine/random/Random.h"

namespace Utils::Extensions {

// Picks from sequences: random vegetable slots, random manager characters.
class EnumerableExtensions {
public:
    // A copy of the element at an index drawn uniformly in [0, size) with one random.Range(0, size).
    // Throws std::out_of_range on an empty sequence.
    template <std::ranges::input_range Sequence>
    static std::ranges::range_value_t<Sequence> RandomElement(Sequence&& sequence, Engine::Random& random) {
        using Element = std::ranges::range_value_t<Sequence>;
        if constexpr (std::ranges::random_access_range<Sequence> && std::ranges::sized_range<Sequence>) {
            const auto first = std::ranges::begin(sequence);
            const auto index = PickIndex(std::ranges::size(sequence), random);
            return Element(first[static_cast<std::ranges::range_difference_t<Sequence>>(index)]);
        } else {
            std::vector<Element> items;
            for (auto&& item : sequence) {
                items.push_back(item);
            }
            return items[PickIndex(items.size(), random)];
        }
    }

private:
    static std::size_t PickIndex(std::size_t size, Engine::Random& random) {
        if (size == 0) {
            throw std::out_of_range("RandomElement of an empty sequence");
        }
        return static_cast<std::size_t>(random.Range(0, static_cast<int>(size)));
    }
};

}  // namespace Utils::Extensions
