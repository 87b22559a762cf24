#pragma once

namespace Core::Economy::Configuration {

// How many ads unlock a field, and after how many seconds its ad button shows.
struct FieldAdCounter {
    int adsToUnlock = 0;
    int secondsToShow = 0;

    friend bool operator==(const FieldAdCounter&, const FieldAdCounter&) = default;
};

}  // namespace Core::Economy::Configuration
