/*
 * Maps sorting layer names to draw orders and back through one table, where a name's index is its
 * order. Lookups scan the table linearly.
 */
#include "engine/scene/SortingLayer.h"

#include <array>
#include <string>

#include "engine/log/Log.h"

namespace Engine {
namespace {

// Reordering entries changes what draws on top; a new one needs kCount raised too.
constexpr std::array<std::string_view, SortingLayer::kCount> kNames{
    "Default",    "Background", "Locations", "Field", "Conveyors",     "Boxes",
    "Characters", "MapUI",      "UI",        "TopUI", "GlobalEffects",
};

}  // namespace

int SortingLayer::Find(std::string_view name) {
    for (int i = 0; i < kCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

int SortingLayer::Order(std::string_view name) {
    const int order = Find(name);
    return order < 0 ? 0 : order;
}

// Goes through Find, not Order, because Order's 0 cannot tell an unknown name from "Default".
int SortingLayer::Resolve(std::string_view name) {
    const int order = Find(name);
    if (order < 0) {
        Log::Warning("Unknown sorting layer \"" + std::string(name) + "\"; sorting it as Default");
        return 0;
    }
    return order;
}

std::string_view SortingLayer::Name(int order) {
    if (order < 0 || order >= kCount) {
        return {};
    }
    return kNames[static_cast<std::size_t>(order)];
}

}  // namespace Engine
