/*
 * Decides what a city slot shows and puts its shop there. The assigned shop's key lives in the
 * save under the slot's index. OnGameReady spawns the saved shop, while AssignShop saves a new
 * key, spawns the shop and gives it its build ordinal before setting it up. Refresh derives the
 * visible parts from the obstacle, the assignment and the gate, and runs again whenever the
 * obstacle is removed or the gate finishes.
 */
#include "game/gameplay/city/ShopSlot.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/Game.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/city/CityManager.h"
#include "game/gameplay/city/ICityScreens.h"
#include "game/gameplay/city/Obstacle.h"
#include "game/gameplay/city/Shop.h"
#include "game/gameplay/city/ShopKind.h"
#include "game/gameplay/city/SlotProgressGate.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Gameplay::City {
namespace {

using Core::Modules::SaveModule;

CityManager* City() {
    return Core::Modules::ReferenceModule::ComponentOn<CityManager>(
        &Core::Modules::ReferenceModule::cityManager);
}

// An empty text counts as blank too, since all_of is true on an empty range. The unsigned char
// parameter matters because isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

template <class T>
void RaiseAll(Engine::Node& node, int offset) {
    if (T* own = node.GetComponent<T>()) {
        own->sortingOrder += offset;
    }
    for (Engine::Node* child : node.Children()) {
        RaiseAll<T>(*child, offset);
    }
}

}  // namespace

// Slot 3 uses the key "3_assigned_shop"; with nothing saved the result is kNoShop.
std::string ShopSlot::AssignedShopId() const {
    return SaveModule::LoadGlobalStringValue(std::to_string(index) + "_assigned_shop", std::string(kNoShop))
        .value_or(std::string(kNoShop));
}

// This asks only whether a key is saved, not whether the catalogue knows it, so a slot with an
// unknown shop does not offer its empty-slot button.
bool ShopSlot::HasAssignedShop() const {
    const std::string key = AssignedShopId();
    return key != kNoShop && !IsBlank(key);
}

// Shifts the whole subtree so that slots draw in the order of their index. The offset is added to
// the present order, so a second call on the same node would shift it twice.
void ShopSlot::RaiseSorting(Engine::Node& node, int slotIndex) {
    const int offset = slotIndex * kSortingStep;
    RaiseAll<Engine::SpriteRenderer>(node, offset);
    RaiseAll<Engine::TextRenderer>(node, offset);
}

void ShopSlot::OnCreate() {
    // This happens before any shop is spawned; Spawn raises the new shop's node by itself, so both
    // get the offset once.
    RaiseSorting(GetNode(), index);
    if (auto* button = emptySlot.Get()) {
        _subscriptions.push_back(button->onTap.Subscribe([this] {
            auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
            auto* screen = module != nullptr ? module->Get<IShopPurchaseScreen>() : nullptr;
            if (screen == nullptr) {
                Engine::Log::Warning("ShopSlot: the shop purchase screen is not in the scene");
                return;
            }
            screen->ShowForSlot(*this);
        }));
    }
    if (auto* gate = gating.Get()) {
        _subscriptions.push_back(gate->OnFinish.Subscribe([this] { Refresh(); }));
    }
    if (auto* blocker = obstacle.Get()) {
        _subscriptions.push_back(blocker->OnRemove.Subscribe([this] { Refresh(); }));
    }
}

void ShopSlot::OnGameReady() {
    if (HasAssignedShop()) {
        Spawn(AssignedShopId());
    }
    if (auto* gate = gating.Get()) {
        gate->Resume();
    }
    if (auto* blocker = obstacle.Get()) {
        blocker->OnGameReady();
    }
    // Comes last so that it sees the spawned shop and the resumed gate.
    Refresh();
}

void ShopSlot::Refresh() {
    const Obstacle* blocker = obstacle.Get();
    // A slot without an obstacle counts as cleared, and one without a gate as finished. A cleared
    // slot then shows the empty-slot button with no shop, the gate while its shop is being built,
    // and the shop container afterwards.
    const bool removed = blocker == nullptr || blocker->IsRemoved();
    const bool assigned = HasAssignedShop();
    const SlotProgressGate* gate = gating.Get();
    const bool finished = gate == nullptr || gate->IsFinished();
    if (blocker != nullptr) {
        blocker->GetNode().SetActive(!removed);
    }
    if (auto* button = emptySlot.Get()) {
        button->GetNode().SetActive(removed && !assigned);
    }
    for (const auto& road : roads) {
        if (Engine::Node* piece = road.Get()) {
            // Without a shop a road stays as it is: nothing is switched on.
            piece->SetActive(assigned || piece->ActiveInTree());
        }
    }
    if (gate != nullptr) {
        gate->GetNode().SetActive(assigned && !finished);
    }
    if (Engine::Node* container = shopContainer.Get()) {
        container->SetActive(assigned && finished);
    }
}

void ShopSlot::AssignShop(const ShopKind& kind) {
    // Saved before BuildIndex is asked, because that counts the slots with a shop, this one
    // included: with two shops already standing, the new one gets ordinal 2.
    SaveModule::SaveValueAndSync<std::string>(std::to_string(index) + "_assigned_shop", kind.i2Key, true);
    Shop* shop = Spawn(kind.i2Key);
    CityManager* city = City();
    if (shop != nullptr && city != nullptr) {
        // The ordinal must be in place before SetUpShop, as the shop's math is built from it. A
        // kind that already has one keeps it.
        shop->SetIndex(city->BuildIndex());
        city->SetUpShop(*shop);
    }
    if (auto* gate = gating.Get()) {
        // The gate reads its parameters at the shop's ordinal, so it must start after SetIndex.
        gate->StartBuilding();
    }
    Refresh();
}

Shop* ShopSlot::Spawn(const std::string& key) {
    CityManager* city = City();
    Engine::Node* container = shopContainer.Get();
    if (city == nullptr || container == nullptr) {
        return nullptr;
    }
    const ShopKind* kind = city->FindKind(key);
    if (kind == nullptr || !kind->nodeTemplate) {
        // The key stays as saved: a later catalogue that has the kind again shows the shop.
        Engine::Log::Error("Slot " + std::to_string(index) + " has the shop \"" + key +
                           "\", which the catalogue does not have; it shows no shop");
        return nullptr;
    }
    Engine::Node& node = GetScene().Spawn(kind->nodeTemplate, container);
    node.SetLocalPosition({0.0f, 0.0f, 0.0f});
    Shop* shop = node.GetComponent<Shop>();
    if (shop == nullptr) {
        Engine::Log::Error("The template of shop \"" + key + "\" has no shop");
        return nullptr;
    }
    // Handed over before any set-up, because production and profit both stay at nothing until the
    // shop can see a finished gate.
    shop->SlotGate = gating;
    Engine::Ref<Shop> spawned(shop);
    // The action holds a Ref, so a tap that arrives after the shop is gone finds null and does
    // nothing.
    shop->SetTapAction([spawned] {
        Shop* live = spawned.Get();
        auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
        auto* screen = module != nullptr ? module->Get<IShopUpgradeScreen>() : nullptr;
        if (live == nullptr) {
            return;
        }
        if (screen == nullptr) {
            Engine::Log::Warning("Shop: the shop upgrade screen is not in the scene");
            return;
        }
        screen->ShowForShop(*live);
    });
    RaiseSorting(node, index);
    AssignedShop = spawned;
    // A shop restored from the save already has its ordinal and is set up here. A kind built for
    // the first time still has -1, so AssignShop sets it up after SetIndex.
    if (HasAssignedShop() && shop->Index() >= 0) {
        city->SetUpShop(*shop);
    }
    return shop;
}

}  // namespace Gameplay::City
