#pragma once

#include <string>

namespace Gameplay::Farm {

// The art of one look of the tractor; the driver wears his first head on the way out, the second on the
// way back.
struct TractorSprites {
    std::string front;
    std::string back;
    std::string farmerBody;
    std::string farmerHead;
    std::string farmerHead2;
};

}  // namespace Gameplay::Farm
