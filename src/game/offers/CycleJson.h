#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/offers/ViewSettings.h"

namespace Interface::ConfigurableComponents {

// Reads an offer view's cycle: a JSON list of window and module names.
class CycleJson {
public:
    // No value, with the reason in error, for a text that does not parse or has the wrong shape.
    static std::optional<std::vector<ViewSettings>> Parse(std::string_view text, std::string& error);
    // The cycle the key holds, else its compiled default, logged with the key; an empty list counts as
    // unusable, since the views pick from it by remainder.
    static std::vector<ViewSettings> Read(const std::string& key, const std::string& value,
                                          const std::string& defaultValue);
};

}  // namespace Interface::ConfigurableComponents
