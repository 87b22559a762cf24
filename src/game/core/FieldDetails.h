#pragma once

#include <string>

namespace Gameplay {

// The set-up of one scene field at one location.
struct FieldDetails {
    int fieldType = 0;
    std::string fieldSprite;
    std::string vegetable;
};

}  // namespace Gameplay
