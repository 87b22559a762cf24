#pragma once

#include <functional>
#include <string>

namespace SDK {

// The one way the game shows a rewarded video; the caller's callback grants the reward.
class AdUtils {
public:
    // callback gets true when the video earned its reward or was watched to its end, false otherwise, and
    // exactly once per request shown. It gets false at once without an ad manager or internet checker,
    // and while another request is open. Offline or with no video ready the player sees a toast and the
    // callback never comes.
    static void DisplayAd(const std::string& placement, std::function<void(bool)> callback);

    // From a request shown until its result has been handed out.
    static bool IsWatchingAd() { return _isWatchingAd; }
    // A new ad manager starts with no request open.
    static void ResetWatching() { _isWatchingAd = false; }

private:
    static inline bool _isWatchingAd = false;
};

}  // namespace SDK
