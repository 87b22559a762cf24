#pragma once

#include <functional>
#include <string>

namespace SDK {

// The one way the game shows a rewarded video; the caller's callback grants the reward.
class AdUtils {
public:
    // callback gets true when the video was rewarded, false when it was closed before that. It gets false
    // at once while another video plays, and when the scene has no ad service (the gap is logged).
    static void DisplayAd(const std::string& placement, std::function<void(bool)> callback);
};

}  // namespace SDK
