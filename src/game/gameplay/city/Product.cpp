/*
 * Turns the saved state of one farm field into a supply rate for a shop shelf. InitializeMath
 * searches the locations for the field that grows the vegetable and builds its save keys;
 * RefreshRate then combines the field's level, its purchase flag and its manager's booster into
 * VegetablesPerSecond. Until a field is found, the rate stays 0.
 */
#include "game/gameplay/city/Product.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/Location.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/managers/FarmManager.h"

namespace Gameplay::City {
namespace {

using Core::Modules::SaveModule;

}  // namespace

bool Product::InitializeMath(const Core::Economy::FieldMath& rates) {
    _rates = &rates;
    _location = -1;
    _field = -1;
    const auto& locations = Core::Game::Locations();
    // The outer condition ends the search at the first match, so if two fields grow the vegetable,
    // the one in the lower location wins, then the lower field.
    for (std::size_t l = 0; l < locations.size() && _location < 0; ++l) {
        const auto& fields = locations[l]->fields;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (fields[f].vegetable == vegetable) {
                _location = static_cast<int>(l);
                _field = static_cast<int>(f);
                break;
            }
        }
    }
    if (_location < 0) {
        if (!_missingLogged) {
            _missingLogged = true;
            Engine::Log::Error("City product \"" + vegetable + "\" is grown by no field; it never sells");
        }
        VegetablesPerSecond = 0.0f;
        return false;
    }
    const std::string number = std::to_string(_field);
    _managerKey = SaveModule::LocationKey(_location, "field" + number + "_manager");
    _managersKey = SaveModule::LocationKey(_location, "fields_managers");
    _purchasedKey = SaveModule::LocationKey(_location, "field_" + number + "_isPurchased");
    _levelKey = SaveModule::LocationKey(_location, "field_" + number + "_level");
    RefreshRate();
    IsInitialized = true;
    return true;
}

void Product::RefreshRate() {
    if (_rates == nullptr || _location < 0) {
        VegetablesPerSecond = 0.0f;
        return;
    }
    auto& save = SaveModule::SaveFile();
    const std::string id = save.LoadStringValue(_managerKey, std::nullopt).value_or(std::string());
    float multiplier = 1.0f;
    if (!id.empty()) {
        const auto managers = save.LoadShared<std::vector<Managers::FarmManager>>(_managersKey);
        if (managers) {
            const auto found = std::find_if(managers->begin(), managers->end(),
                                            [&id](const Managers::FarmManager& m) { return m.Id == id; });
            // The booster counts only if the assigned manager is in the location's list, speeds up
            // work and is active now; otherwise the multiplier stays 1.
            if (found != managers->end() &&
                found->BoosterType == Managers::ManagerBoosterType::IncreaseWorkSpeed && found->IsActive()) {
                try {
                    multiplier = found->BoosterMultiplier();
                } catch (const std::exception& error) {
                    Engine::Log::Warning(std::string("City product: no booster multiplier: ") + error.what());
                }
            }
        }
    }
    // An unpurchased field supplies nothing, whatever its manager or level.
    if (!save.LoadValue<bool>(_purchasedKey, false)) {
        VegetablesPerSecond = 0.0f;
        return;
    }
    const int level = save.LoadValue<int>(_levelKey, 1);
    // A level rate of 2 with a multiplier of 3 gives 6 per second. A rate that is not finite
    // becomes 0, because a NaN added to Materials would never reach the need and the shelf would
    // stay stuck.
    const float rate = _rates->GetVegetablesPerSecond(level) * multiplier;
    VegetablesPerSecond = std::isfinite(rate) ? rate : 0.0f;
}

}  // namespace Gameplay::City
