#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/scheduler/RoutineHandle.h"
#include "game/interface/framework/SlidingBar.h"
#include "game/interface/screens/StatisticsView.h"

namespace Gameplay::City {
class Product;
class Shop;
}  // namespace Gameplay::City

namespace Interface {
class InterfaceScreen;
}

namespace Interface::Screens {

// One product of the shop on its upgrade screen: income and raw materials now and after the press, and
// the live raw-material bar; or the level that unlocks it, or its locked look.
class ProductView : public Engine::Component {
public:
    static constexpr float kBarEmptyX = -9.0f;
    static constexpr float kRefreshSeconds = 0.2f;

    Engine::Ref<StatisticsView> income;
    Engine::Ref<StatisticsView> materials;
    Engine::Ref<Engine::TextRenderer> materialsProgress;
    Engine::Ref<Engine::Node> progressBar;
    // The bar's visible fill, sized to follow progressBar (the desktop cannot mask).
    Engine::Ref<Engine::SpriteRenderer> progressFill;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> productIcons;
    Engine::Ref<Engine::SpriteRenderer> lockedIcon;
    Engine::Ref<Engine::TextRenderer> unlockLevel;
    Engine::Ref<Engine::Node> noMaterialsBar;
    Engine::Ref<Engine::Node> lockedContainer;
    Engine::Ref<Engine::Node> unlockLevelContainer;
    Engine::Ref<Engine::Node> unlockedContainer;
    // The screen whose visibility the periodic refresh follows.
    Engine::Ref<InterfaceScreen> screen;

    Engine::Node* LockedContainer() const { return lockedContainer.Get(); }
    Engine::Node* UnlockLevelContainer() const { return unlockLevelContainer.Get(); }
    Engine::Node* UnlockedContainer() const { return unlockedContainer.Get(); }

    void SetProduct(Gameplay::City::Shop& shop, std::size_t product, int nextLevel);
    void RefreshProgress();
    // The bar's target: Lerp(-9, 0, materials / need), empty for a need of 0 or less.
    static float BarTarget(float materials, float need);

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    const Gameplay::City::Product* Assigned() const;

    Engine::Ref<Gameplay::City::Shop> _assignedShop;
    std::size_t _assignedProduct = 0;
    Engine::RoutineHandle _refresh;
    SlidingBar _bar{progressBar, progressFill, kBarEmptyX};
};

}  // namespace Interface::Screens
