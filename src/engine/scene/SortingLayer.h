#pragma once

#include <string_view>

namespace Engine {

// The fixed table of sorting layers, bottom to top; a higher order draws later (on top).
class SortingLayer {
public:
    static constexpr int kCount = 11;

    // -1 for a name not in the table.
    static int Find(std::string_view name);
    // The draw order of a layer; an unknown name sorts as "Default" (0).
    static int Order(std::string_view name);
    // Order() for a renderer's setter: an unknown name logs a warning.
    static int Resolve(std::string_view name);
    // "" for an order outside the table.
    static std::string_view Name(int order);
};

}  // namespace Engine
