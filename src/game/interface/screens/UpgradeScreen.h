#pragma once

#include <type_traits>

#include "game/core/economy/UpgradableElementMath.h"
#include "game/interface/screens/UpgradeScreenBase.h"

namespace Interface::Screens {

// An upgrade screen over one kind of element math.
template <class T>
class UpgradeScreen : public UpgradeScreenBase {
    static_assert(std::is_base_of_v<Core::Economy::UpgradableElementMath, T>);

public:
    // The math of the element shown; null while none is chosen.
    virtual T* MathParams() const = 0;

    Core::Economy::UpgradableElementMath* ElementMath() const final { return MathParams(); }
};

}  // namespace Interface::Screens
