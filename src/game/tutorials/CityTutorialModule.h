#pragma once

#include "engine/scene/Ref.h"
#include "game/core/IInitializable.h"

namespace Gameplay::City {
class ShopSlot;
}

namespace Core::Modules {

// The city tutorial and the gates the city and its buttons read from its saved progress.
class CityTutorialModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "CityTutorialModule";
    static constexpr const char* kProgressIndexKey = "city_tutorial_index";
    static constexpr int kStepsCount = 7;

    // The slot the tutorial works on: the first one.
    Engine::Ref<Gameplay::City::ShopSlot> tutorialSlot;

    void Initialize() override {}

    static int TutorialProgressIndex();
    static bool Unlocked() { return TutorialProgressIndex() > 0; }
    // The last step has been reached.
    static bool IsFinished() { return TutorialProgressIndex() + 1 >= kStepsCount; }
    // Away from the first location, after a prestige, or once the field that opens the city is bought.
    static bool IsCityUnlocked();
    Gameplay::City::ShopSlot* TutorialSlot() const { return tutorialSlot.Get(); }
};

}  // namespace Core::Modules
