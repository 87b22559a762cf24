/*
 * Keeps a crate's coins and vegetable count in the save and shows them as sprites and a text.
 * Nothing is cached here but the key names, so each getter reads the current location's record and
 * a location change needs only a conversion and a redraw. Harvested vegetables enter through
 * AddVegetable, and Subtract takes coins out with their share of vegetables.
 */
#include "game/gameplay/farm/field/Case.h"

#include <string>

#include "game/core/Game.h"
#include "game/core/modules/PoolModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/VegetableSet.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/Vegetable.h"
#include "game/utils/CalcUtils.h"

namespace Gameplay::Farm {
namespace {

using Core::Modules::SaveModule;

std::string Key(int number, const char* suffix) {
    return "case_" + std::to_string(number) + suffix;
}

}  // namespace

int Case::Number() const {
    const Field* owner = field.Get();
    return owner != nullptr ? owner->number : 0;
}

const Case::Keys& Case::CurrentKeys() const {
    const int number = Number();
    // The stored number starts at -1 and a crate without a field uses 0, so the first call builds
    // the names; field 2 gets "case_2_coins".
    if (_keys.number != number) {
        _keys = {number, Key(number, "_coins"), Key(number, "_vegetables_number")};
    }
    return _keys;
}

double Case::Coins() const {
    return SaveModule::LoadValue<double>(CurrentKeys().coins, 0.0, false);
}

void Case::SetCoins(double value) {
    SaveModule::SaveValue<double>(CurrentKeys().coins, value, false);
    RefreshVisibility();
}

double Case::Vegetables() const {
    return SaveModule::LoadValue<double>(CurrentKeys().vegetables, 0.0, false);
}

void Case::SetVegetables(double value) {
    SaveModule::SaveValue<double>(CurrentKeys().vegetables, value, false);
}

void Case::OnStart() {
    ConvertOldRecord();
    if (const Engine::SpriteRenderer* sprite = caseSpriteRenderer.Get()) {
        _vegetableEnterPosition = sprite->WorldBounds().max.x;
    }
    // A location reached in this session may still hold its older record, so convert there too.
    _locationChange = Core::Game::OnLocationChange.Subscribe([this] {
        ConvertOldRecord();
        RefreshSprites();
        RefreshVisibility();
    });
    RefreshSprites();
    RefreshVisibility();
}

void Case::ConvertOldRecord() {
    const int number = Number();
    // The coins key marks the conversion as done. SetCoins below writes it even when the old
    // record is empty, so later calls stop here and cannot overwrite newer amounts.
    if (SaveModule::LocalKeyExists(CurrentKeys().coins)) {
        return;
    }
    const VegetableSet old = SaveModule::LoadValue<VegetableSet>(Key(number, "_vegetables"), {}, false);
    SetCoins(old.coins);
    SetVegetables(old.amount);
}

void Case::AddVegetable(Vegetable& vegetable) {
    const double vegetables = Vegetables() + 1.0;
    SetVegetables(vegetables);
    // Saved without SetCoins' refresh: the crate is shown once, below, after the listeners and the pool.
    SaveModule::SaveValue<double>(CurrentKeys().coins, Coins() + vegetable.Coins(), false);
    // Marked and announced while the vegetable still belongs to the crate; once returned, the pool
    // may hand it out again, so nothing may use it after that.
    vegetable.SetInCase(true);
    OnVegetableAdded.Raise(vegetables);
    if (auto* pools = Core::Game::TryGet<Core::Modules::PoolModule>()) {
        pools->VegetablesPool().ReturnObject(&vegetable);
    }
    RefreshVisibility();
}

void Case::Subtract(double coinsToSubtract) {
    const double current = Coins();
    VegetableSet set{current, Vegetables()};
    set.Subtract(coinsToSubtract);
    // The count goes first because SetCoins redraws the crate, and the sprites must see the
    // reduced number.
    SetVegetables(set.amount);
    SetCoins(set.coins);
}

void Case::RefreshSprites() {
    const Field* owner = field.Get();
    _vegetableDetails = owner != nullptr ? owner->VegetableDetails() : nullptr;
    if (_vegetableDetails == nullptr) {
        return;
    }
    for (auto& renderer : vegetablesRenderers) {
        if (Engine::SpriteRenderer* sprite = renderer.Get()) {
            sprite->sprite = _vegetableDetails->grownSprite;
        }
    }
}

void Case::RefreshVisibility() {
    const double vegetables = Vegetables();
    for (std::size_t i = 0; i < vegetablesRenderers.size(); ++i) {
        if (Engine::SpriteRenderer* sprite = vegetablesRenderers[i].Get()) {
            // The count is a double, so a part of a vegetable still shows one: 2.5 lights
            // renderers 0, 1 and 2, and 0 hides them all.
            sprite->GetNode().SetActive(vegetables > static_cast<double>(i));
        }
    }
    RefreshCoinsText();
}

void Case::RefreshCoinsText() {
    if (Engine::TextRenderer* text = coins.Get()) {
        text->text = "<sprite=0>" + Utils::CalcUtils::FormatNumber(Coins(), false);
    }
}

}  // namespace Gameplay::Farm
