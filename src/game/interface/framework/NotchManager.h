#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/framework/DevicePhone.h"

namespace Interface {

// The phones with a display notch, for systems too old to report their cutouts.
class NotchManager {
public:
    // Built once, on first use.
    static const std::vector<DevicePhone>& Phones();

    // True when every token of some row is found in the model string (case-insensitive), each token
    // taking away the characters it matched, longest tokens first.
    static bool DeviceWithNotch(std::string_view baseName);

    // Longest first; tokens of equal length keep their order.
    static std::vector<std::string> SortByLength(std::vector<std::string> stringList);
};

}  // namespace Interface
