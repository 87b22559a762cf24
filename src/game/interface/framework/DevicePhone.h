#pragma once

#include <string>
#include <vector>

namespace Interface {

// One phone model known to have a display notch: its brand token first, then the model's tokens.
class DevicePhone {
public:
    explicit DevicePhone(std::vector<std::string> nameParts) : _nameParts(std::move(nameParts)) {}

    const std::vector<std::string>& getNameParts() const { return _nameParts; }

private:
    std::vector<std::string> _nameParts;
};

}  // namespace Interface
