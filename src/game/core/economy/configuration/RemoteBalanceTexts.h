#pragma once

#include <string>
#include <string_view>

#include "game/core/economy/configuration/IBalanceTexts.h"

namespace Core::Economy::Configuration {

// The balance texts of the live remote values: each key's current value and its compiled default.
class RemoteBalanceTexts : public IBalanceTexts {
public:
    // Both throw std::logic_error for a key whose remote value was never made.
    std::string Current(std::string_view key) const override;
    std::string Default(std::string_view key) const override;
};

}  // namespace Core::Economy::Configuration
