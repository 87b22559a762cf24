#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace Headless {

// How many entries each recorder of the headless back end keeps; more than any test looks back over.
inline constexpr std::size_t kDefaultRecordLimit = std::size_t{1} << 16;

// Holds a recorder's list within its limit: past it the older entries go, down to half the limit, so a
// long run's memory stays flat while the newest records, the ones a check looks at, stay in order.
template <class T>
void KeepWithinLimit(std::vector<T>& records, std::size_t limit) {
    if (records.size() > limit) {
        const auto drop = static_cast<std::ptrdiff_t>(records.size() - limit / 2);
        records.erase(records.begin(), std::next(records.begin(), drop));
    }
}

}  // namespace Headless
