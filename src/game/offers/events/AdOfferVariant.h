#pragma once

namespace Interface::ConfigurableComponents::Events {

// The choices an offer reports: what the player took, or that it was declined or closed.
struct AdOfferVariant {
    static constexpr const char* Free = "free";
    static constexpr const char* Rewarded = "ad";
    static constexpr const char* Diamonds = "HC";
    static constexpr const char* Iap = "IAP";
    static constexpr const char* Close = "close";
    static constexpr const char* Cancel = "cancel";
};

}  // namespace Interface::ConfigurableComponents::Events
