#pragma once

#include <memory>

namespace Services {
class Haptics;
}

namespace Scenes {

// The phone services the back end hands the game; a missing one makes the game act as on a device
// without it.
struct GameServices {
    std::shared_ptr<Services::Haptics> haptics;
};

}  // namespace Scenes
