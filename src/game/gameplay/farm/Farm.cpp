/*
 * Keeps the farm's coins in the save and owns the managers collection and the level math, both
 * built anew whenever the config check is announced. The coin count has no copy here, so the label
 * is redrawn from the save after a write or a location change. Level needs the math and throws
 * until it is built.
 */
#include "game/gameplay/farm/Farm.h"

#include <stdexcept>

#include "game/core/Game.h"
#include "game/core/SaveConverter.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FarmMath.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/utils/CalcUtils.h"

namespace Gameplay::Farm {
namespace {

using Core::Modules::SaveModule;

constexpr const char* kCoinsKey = "farm_coins";

}  // namespace

// Defined here because the header only declares FarmMath, and unique_ptr needs the complete type
// to delete it.
Farm::Farm() = default;
Farm::~Farm() = default;

void Farm::OnCreate() {
    _configChecked = SDK::RemoteConfig::OnConfigChecked.Subscribe([this] { BuildManagersAndMath(); });
    _locationChange = Core::Game::OnLocationChange.Subscribe([this] { RefreshText(); });
    RefreshText();
}

void Farm::OnRemove() {
    // A dead farm's collection must leave Core::Game's list at once, not when the node is freed.
    _math.reset();
    _managers.reset();
}

// A repeated check replaces both objects, so a pointer from MathParams must not be kept across
// one.
void Farm::BuildManagersAndMath() {
    // The math reads the collection, so the old math goes before the old collection.
    _math.reset();
    _managers = std::make_unique<Managers::ManagersCollection>(
        kCollectionKey, kAssignedManagerKey, 0, -1,
        Core::SaveConverter::IsLocationPurchased(SaveModule::CurrentLocationId()), "none");
    _math = std::make_unique<Core::Economy::FarmMath>();
    // The math gets a bare pointer and the farm keeps ownership, so the collection must outlive
    // it.
    _math->SetManagersCollection(_managers.get());
}

double Farm::Coins() const {
    return SaveModule::LoadValue<double>(kCoinsKey, 0.0, false);
}

void Farm::SetCoins(double value) {
    SaveModule::SaveValue<double>(kCoinsKey, value, false);
    RefreshText();
}

void Farm::RefreshText() {
    if (Engine::TextRenderer* text = coinsDisplay.Get()) {
        text->text = "<sprite=0>" + Utils::CalcUtils::FormatNumber(Coins(), false);
    }
}

std::string Farm::ManagersWindowHeader() const {
    return Core::Game::Localization().GetTranslation("farm_manager");
}

int Farm::Level() const {
    if (_math == nullptr) {
        throw std::logic_error("The farm has no math before the config check");
    }
    return _math->Level();
}

}  // namespace Gameplay::Farm
