#pragma once

#include <string>

namespace Gameplay::Farm {

// One character of the manager catalogue: its name (the identity), localization key, icon and body parts.
struct ManagerCharacter {
    std::string name;
    std::string i2Key;
    std::string icon;
    std::string head01;
    std::string head02;
    std::string body;
    std::string handL;
    std::string handR;
};

}  // namespace Gameplay::Farm
