#pragma once

namespace Headless {

// A windowed resolution the game asked the device for.
struct ResolutionRequest {
    int width = 0;
    int height = 0;

    bool operator==(const ResolutionRequest&) const = default;
};

}  // namespace Headless
