/*
 * Holds a field's purchase state, its vegetable and the two objects its economy runs on, the
 * managers collection and the math. Purchase state is read from the save under keys made from the
 * field's number. A config check builds the collection and then the math that reads it; until then
 * Level throws and the coin and diamond purchases do not go through. The three ways to buy differ
 * in payment and meet in Purchase, which saves, reports, shows the reveal and tells the listeners.
 */
#include "game/gameplay/farm/field/Field.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/SaveConverter.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/enums/ExperienceActivity.h"
#include "game/core/modules/AudioModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/core/modules/VegetableModule.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/gameplay/farm/field/VegetableSlot.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/UnlockFieldScreen.h"
#include "game/services/analytics/EventsManager.h"

namespace Gameplay::Farm {
namespace {

using Core::Modules::SaveModule;

}  // namespace

// Constructor and destructor are defined here because destroying the owned math and collection
// needs their full types, which this file includes.
Field::Field() = default;
Field::~Field() = default;

std::string Field::Key(const char* suffix) const {
    return "field_" + std::to_string(number) + suffix;
}

const Field::Keys& Field::CurrentKeys() const {
    // The names depend on the number alone and are built again only when it changes, which spares
    // frequent reads such as IsPurchased the string work.
    if (_keys.number != number) {
        _keys = {number, Key("_isPurchased"), Key("_ad_counter"), Key("_unlock_time")};
    }
    return _keys;
}

void Field::OnCreate() {
    _configChecked = SDK::RemoteConfig::OnConfigChecked.Subscribe([this] { BuildManagersAndMath(); });
    // Start-up raises no location change, so a returning player's free manager is also granted once the
    // game is ready, not only after the first travel.
    _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] { GrantFreeManager(); });
    _locationChange = Core::Game::OnLocationChange.Subscribe([this] {
        // A location change during start-up is passed over, since the ready handler above makes
        // the grant then.
        if (SDK::RemoteConfig::IsGameReady()) {
            GrantFreeManager();
        }
    });
}

void Field::OnRemove() {
    // A dead field's collection must leave Core::Game's list at once, not when the node is freed.
    _math.reset();
    _managers.reset();
}

// Each config check replaces both objects, so a pointer to the old math or collection must not be
// kept across one.
void Field::BuildManagersAndMath() {
    const bool canClaimFree =
        IsPurchased() && Core::SaveConverter::IsLocationPurchased(SaveModule::CurrentLocationId());
    // The math reads the collection, so the old math goes before the old collection.
    _math.reset();
    _managers = std::make_unique<Managers::ManagersCollection>(
        kCollectionKey, "field" + std::to_string(number) + "_manager", 1, -1, canClaimFree,
        Core::SaveConverter::ManagerCharacter(number));
    _math = std::make_unique<Core::Economy::FieldMath>(Engine::Ref<Field>(this));
    // The math gets a plain pointer and does not own the collection, which is why the collection
    // has to outlive it here and in OnRemove.
    _math->SetManagersCollection(_managers.get());
}

void Field::GrantFreeManager() {
    // There is no collection before the first config check; the one built then receives the same
    // claim through its constructor.
    if (_managers == nullptr) {
        return;
    }
    // Worked out anew each time, as both the field's and the location's purchase state can differ
    // after a location change.
    const bool canClaimFree =
        IsPurchased() && Core::SaveConverter::IsLocationPurchased(SaveModule::CurrentLocationId());
    _managers->SetOldSaveParams(canClaimFree, Core::SaveConverter::ManagerCharacter(number));
}

float Field::TractorParkingPosition() const {
    const Engine::Node* point = tractorParkingPosition.Get();
    // Falls back to the field's own height when the scene sets no parking point.
    return point != nullptr ? point->Position().y : GetNode().Position().y;
}

bool Field::IsPurchased() const {
    // The converter's answer is the default, so a field bought in an older save counts as bought
    // until a value is saved under the current key.
    return SaveModule::LoadValue<bool>(CurrentKeys().purchased, Core::SaveConverter::IsFieldPurchased(number),
                                       false);
}

int Field::AdCounter() const {
    return SaveModule::LoadValue<int>(CurrentKeys().adCounter, 0, false);
}

void Field::SetAdCounter(int count) {
    SaveModule::SaveValueAndSync<int>(CurrentKeys().adCounter, count, false);
}

Engine::DateTime Field::PurchaseTime() const {
    // A field with no saved unlock time gives the earliest date, so callers must not take the
    // result as proof of a purchase.
    return SaveModule::LoadValue<Engine::DateTime>(CurrentKeys().unlockTime, Engine::DateTime::Min(), false);
}

void Field::SetDetails(FieldDetails details) {
    _details = std::move(details);
    // Cleared first, so a name missing from the catalogue leaves null and not the previous
    // vegetable. The pointer found below leads into the module's own list and holds only while
    // that list stays unchanged.
    _vegetableDetails = nullptr;
    if (auto* vegetables = Core::Game::TryGet<Core::Modules::VegetableModule>()) {
        for (const auto& vegetable : vegetables->vegetables) {
            if (vegetable.name == _details.vegetable) {
                _vegetableDetails = &vegetable;
                break;
            }
        }
    }
}

std::string Field::VegetableName() const {
    return _vegetableDetails != nullptr ? _vegetableDetails->name : std::string();
}

// Lists the slots that hold a vegetable, in slot order, as a new vector on each call; changing it
// does not touch the field.
std::vector<VegetableSlot*> Field::Planted() const {
    std::vector<VegetableSlot*> planted;
    for (const auto& slot : slots) {
        if (VegetableSlot* own = slot.Get(); own != nullptr && own->Vegetable() != nullptr) {
            planted.push_back(own);
        }
    }
    return planted;
}

FieldView* Field::View() const {
    // Asked every frame for the vegetables' visibility: the lookup is done once.
    if (FieldView* view = _view.Get()) {
        return view;
    }
    _view = GetNode().GetComponent<FieldView>();
    return _view.Get();
}

bool Field::CanPurchaseForDiamonds() const {
    // Only the very first field, at location 0 before any prestige, cannot be bought with
    // diamonds.
    return SaveModule::CurrentLocationId() > 0 || number > 0 || SaveModule::CurrentLocationPrestige() > 0;
}

void Field::PurchaseForCoins() {
    auto* currency = Core::Game::Get<Core::Modules::CurrencyModule>();
    // Spend comes last in the condition because it takes the coins: an owned field or one without
    // math must fail before any are gone.
    if (!IsPurchased() && _math != nullptr && currency->Coins().Spend(_math->CoinsPurchasePrice())) {
        Purchase("SC");
        return;
    }
    SDK::EventsManager::NoMoneyTap("field_purchase");
}

void Field::PurchaseForDiamonds() {
    if (IsPurchased() || _math == nullptr) {
        return;
    }
    // Read once, so that the amount charged and the amount reported are the same.
    const double price = _math->DiamondsPurchasePrice();
    if (!Core::Game::Get<Core::Modules::CurrencyModule>()->SpendDiamonds(price)) {
        return;
    }
    SDK::EventsManager::SpendVirtualCurrency("field_" + VegetableName() + "_purchase",
                                             static_cast<int>(price), "HC");
    Purchase("HC");
}

// Spends nothing and does not look at AdCounter; calling it on an unbought field is the purchase.
void Field::PurchaseForAds() {
    if (!IsPurchased()) {
        Purchase("Ads");
    }
}

void Field::Purchase(const std::string& currency) {
    // One sync for both: a crash between two would leave an unlock time on a field never bought.
    SaveModule::SaveValue<Engine::DateTime>(CurrentKeys().unlockTime, Engine::DateTime::Now(), false);
    SaveModule::SaveValue<bool>(CurrentKeys().purchased, true, false);
    SaveModule::SyncMemoryFile();
    // Reported counting from 1, so field 0 goes out as 1; the window header numbers fields the
    // same way.
    SDK::EventsManager::FieldUnlocked(number + 1, VegetableName(), currency);
    if (auto* audio = Core::Game::TryGet<Core::Modules::AudioModule>()) {
        audio->Play(audio->slotUnlocked);
    }
    ShowUnlockScreen();
    if (auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>()) {
        experience->AddExperience(Enums::ExperienceActivity::FieldPurchase, 1);
    }
    // Raised after the save, so a listener that asks IsPurchased gets true.
    OnPurchase.Raise();
}

void Field::ShowUnlockScreen() {
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    Engine::Node* overlay = module != nullptr ? module->unlockFieldScreen.Get() : nullptr;
    // The screen is found through the interface module's node, and a gap anywhere on the way ends
    // in null; the purchase is already saved by then and stands without the reveal.
    auto* screen = overlay != nullptr ? overlay->GetComponent<Interface::UnlockFieldScreen>() : nullptr;
    if (screen == nullptr) {
        // Purchases are rare, so each one without the screen says so.
        Engine::Log::Warning("The field unlock screen is not in the scene; a purchase shows no reveal");
        return;
    }
    const auto* vegetables = Core::Game::TryGet<Core::Modules::VegetableModule>();
    screen->SetVegetableAndShow(*this,
                                vegetables != nullptr ? vegetables->GetUnlockIcon(VegetableName()) : "");
}

std::string Field::ManagersWindowHeader() const {
    const std::string vegetable = _vegetableDetails != nullptr ? _vegetableDetails->GetLocalizeName() : "";
    return std::to_string(number + 1) + ": " + vegetable + " - " +
           Core::Game::Localization().GetTranslation("manager");
}

int Field::Level() const {
    // Throws instead of returning a made-up level, so callers that may run before the config check
    // have to test for the math first, as Worker::CanPurchase does.
    if (_math == nullptr) {
        throw std::logic_error("Field " + std::to_string(number) + " has no math before the config check");
    }
    return _math->Level();
}

}  // namespace Gameplay::Farm
