#pragma once

#include <string_view>

namespace Engine {

// What the running back end does for the app on request: links, window size, quitting.
class AppHost {
public:
    virtual ~AppHost() = default;

    virtual void OpenUrl(std::string_view url) = 0;
    virtual void SetWindowedResolution(int width, int height) = 0;
    virtual void RequestQuit() = 0;
};

}  // namespace Engine
