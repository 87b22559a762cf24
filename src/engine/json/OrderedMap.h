#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonFieldError.h"
#include "engine/json/JsonRead.h"

namespace Engine {

// A dictionary read from a JSON object that keeps document order; tables are small, so lookups scan.
template <class K, class V>
using OrderedMap = std::vector<std::pair<K, V>>;

template <class K, class V, class Q>
const V* Find(const OrderedMap<K, V>& map, const Q& key) {
    for (const auto& [k, v] : map) {
        if (k == key) {
            return &v;
        }
    }
    return nullptr;
}

template <class K, class V, class Q>
V* Find(OrderedMap<K, V>& map, const Q& key) {
    return const_cast<V*>(Find(std::as_const(map), key));
}

// parseKey turns an object key into K or nullopt (ParseIntKey<int>, ParseDoubleKey, ...). A key that does
// not parse or a value of the wrong type throws JsonFieldError; a null object gives an empty map. A key
// that repeats (say "40" and "4.00e+01") keeps its first place and its last value.
template <class K, class V, class ParseKey>
OrderedMap<K, V> ReadOrderedMap(const Json& object, ParseKey parseKey) {
    OrderedMap<K, V> map;
    if (object.is_null()) {
        return map;
    }
    if (!object.is_object()) {
        throw JsonFieldError("", std::string("expected an object, found ") + object.type_name());
    }
    map.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) {
        std::optional<K> key = parseKey(std::string_view(it.key()));
        if (!key) {
            throw JsonFieldError(it.key(), "the key does not parse");
        }
        V value{};
        std::string problem;
        if (!JsonDetail::ConvertValue(it.value(), value, problem)) {
            throw JsonFieldError(it.key(), problem);
        }
        if (V* existing = Find(map, *key)) {
            *existing = std::move(value);
        } else {
            map.emplace_back(std::move(*key), std::move(value));
        }
    }
    return map;
}

template <class K, class V>
OrderedMap<K, V> ReadOrderedMap(const Json& object) {
    static_assert(std::is_same_v<K, std::string>, "give a key parser for keys that are not text");
    return ReadOrderedMap<K, V>(object, [](std::string_view key) { return std::optional<std::string>(key); });
}

}  // namespace Engine
