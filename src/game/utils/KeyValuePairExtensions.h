#pragma once

#include <utility>

namespace Utils::Extensions {

// Tells the empty pair that "first match or empty" lookups of the booster tables return.
class KeyValuePairExtensions {
public:
    template <class Key, class Value>
    static bool IsNull(const std::pair<Key, Value>& pair) {
        return pair.first == Key{} && pair.second == Value{};
    }
};

}  // namespace Utils::Extensions
