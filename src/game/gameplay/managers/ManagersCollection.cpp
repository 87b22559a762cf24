/*
 * Keeps a workplace's managers in the save and turns the assigned one into a multiplier. Hiring
 * draws a record, appends it to the list and raises the counter that prices the next hire.
 * Assignment stores the manager's id under its own key and marks the record. Changes to the list
 * end in Save, which reorders it, so pointers and iterators taken before a Save must not be used
 * after it. A scheduled check compares the booster's running state with the last one seen and
 * announces the difference.
 */
#include "game/gameplay/managers/ManagersCollection.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/core/Game.h"
#include "game/core/SaveConverter.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/FarmersModule.h"
#include "game/core/modules/ManagersModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/services/analytics/EventsManager.h"

namespace Gameplay::Managers {
namespace {

using Core::Modules::SaveModule;

// Turns a failed lookup into an exception that names the table and the key. The result refers into
// the map, so the map must outlive it.
template <class Map>
const auto& Required(const Map& map, const std::string& key, const char* table) {
    const auto* value = Engine::Find(map, key);
    if (value == nullptr) {
        throw std::out_of_range(std::string(table) + " has no entry for the collection " + key);
    }
    return *value;
}

// Throws without an app, so drawing a manager or converting an assigned one needs a running app,
// while merely building a collection with nothing to convert does not.
Engine::Random& RandomSource() {
    Engine::App* app = Core::Game::App();
    if (app == nullptr) {
        throw std::logic_error("Managers are drawn with the app's random source");
    }
    return app->GetRandom();
}

// Empty text counts as blank, because all_of holds for an empty range. The cast to unsigned char
// is needed since isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
    // Ids are printable: most answers come from the first character.
    if (!text.empty() && text.front() > ' ' && text.front() < 0x7f) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// The slots take their keys from the members, because the parameters have been moved from by then.
// This works only while the key members are declared before the slots in the class.
ManagersCollection::ManagersCollection(std::string collectionKey, std::string assignedKey, int levelLock,
                                       int initialHiredCounter, bool canClaimFree, std::string freeCharacter)
    : _collectionKey(std::move(collectionKey)),
      _assignedKey(std::move(assignedKey)),
      _initialHiredCounter(initialHiredCounter),
      _canClaimFree(canClaimFree),
      _freeCharacter(std::move(freeCharacter)),
      _levelLock(levelLock),
      _list(_collectionKey, false),
      _assignedId(_assignedKey, false),
      _hiredCounter(Key("_hired_counter"), false) {
    const auto& economy = Core::Game::Economy();
    // The result is dropped on purpose: the call makes a collection without a price row fail here
    // instead of at its first HirePrice.
    Required(economy.Managers(), _collectionKey, "managers_prices");
    _possibleBoosters = Required(economy.ManagersBoosters(), _collectionKey, "managers_boosters");
    const auto& managers = *Core::Game::Get<Core::Modules::ManagersModule>();
    _boosterIcons = Required(managers.boostersIcons, _collectionKey, "The managers' booster icons");
    _boosterType = Required(managers.newSystemType, _collectionKey, "The managers' booster types");

    if (Engine::App* app = Core::Game::App()) {
        _stateCheck = app->GetScheduler().Every(
            kStateCheckSeconds, [this] { CheckState(); }, {}, _life.Token(), Engine::Segment::Slow);
    }
    Core::Game::AddManagerCollection(this);
    // The same keys lead to other saved values once the location changes, so both the assigned
    // manager and the booster state may differ without any call on this object.
    _locationChange = Core::Game::OnLocationChange.Subscribe([this] {
        OnAssignedManagerChange.Raise();
        OnManagerStateChange.Raise();
    });
    // Comes last because the conversion needs the booster type read above and may assign a
    // manager, which saves the list and raises events.
    ConvertBooster();
}

ManagersCollection::~ManagersCollection() {
    _stateCheck.Stop();
    Core::Game::RemoveManagerCollection(this);
}

std::shared_ptr<std::vector<FarmManager>> ManagersCollection::List() const {
    return _list.Shared();
}

std::string ManagersCollection::AssignedManagerId() const {
    return _assignedId.Get().value_or(std::string());
}

void ManagersCollection::SetAssignedManagerId(const std::string& id) {
    SaveModule::SaveValue<std::string>(_assignedKey, id, false);
}

// Looks at the saved id alone, so it can be true for an id that no record in the list carries,
// where AssignedManager returns null.
bool ManagersCollection::HasAssignedManager() const {
    const std::optional<std::string>& id = _assignedId.Get();
    return id && !IsBlank(*id);
}

FarmManager* ManagersCollection::AssignedManager() const {
    return AssignedIn(_list.Get());
}

// The pointer leads into the given list and is invalidated by an append, an erase or a sort.
// Comparing ids makes a stale hint harmless: if Save moves the manager from index 2 to 0, the id
// at 2 no longer matches, the search finds 0 and the hint becomes 0.
FarmManager* ManagersCollection::AssignedIn(std::vector<FarmManager>& list) const {
    const std::optional<std::string>& saved = _assignedId.Get();
    if (!saved || IsBlank(*saved)) {
        return nullptr;
    }
    const std::string& id = *saved;
    // Asked many times a second: the place it was found last is tried first, and checked like any other.
    if (_assignedHint < list.size() && list[_assignedHint].Id == id) {
        return &list[_assignedHint];
    }
    auto it = std::find_if(list.begin(), list.end(), [&](const FarmManager& m) { return m.Id == id; });
    if (it == list.end()) {
        return nullptr;
    }
    _assignedHint = static_cast<std::size_t>(it - list.begin());
    return &*it;
}

// Read with a default worked out now: the collection outlives prestiges and travels, and a counter fixed
// when it was built would price the first hire of a later location at basePrice / growthRate.
int ManagersCollection::HiredCounter() const {
    return _hiredCounter.GetOr([this] { return EnableTutorialPrices() ? _initialHiredCounter : 0; });
}

void ManagersCollection::SetHiredCounter(int count) {
    SaveModule::SaveValue<int>(Key("_hired_counter"), count, false);
}

bool ManagersCollection::TutorialComplete() const {
    return SaveModule::LoadValue<bool>(Key("_tutorial_complete"), false, false);
}

void ManagersCollection::SetTutorialComplete(bool complete) {
    SaveModule::SaveValue<bool>(Key("_tutorial_complete"), complete, false);
}

// Stored under the assigned key, unlike the tutorial flag, so workplaces that share one hired list
// are each converted once. The free claim is kept the same way.
bool ManagersCollection::ConvertedManager() const {
    return SaveModule::LoadValue<bool>(AssignedKeyOf("_converted"), false, false);
}

void ManagersCollection::SetConvertedManager(bool converted) {
    SaveModule::SaveValue<bool>(AssignedKeyOf("_converted"), converted, false);
}

bool ManagersCollection::ClaimedFreeManager() const {
    return SaveModule::LoadValue<bool>(AssignedKeyOf("_claimed_free"), false, false);
}

void ManagersCollection::SetClaimedFreeManager(bool claimed) {
    SaveModule::SaveValue<bool>(AssignedKeyOf("_claimed_free"), claimed, false);
}

bool ManagersCollection::EnableTutorialPrices() const {
    return SaveModule::IsFirstLocationAndPrestige();
}

// Grows geometrically with the counter: with basePrice 100 and growthRate 1.5, counters 0, 1 and 2
// give 100, 150 and 225. A negative counter under tutorial prices costs a flat 1, so an initial
// counter of -1 makes the first hire cost 1 and the second basePrice.
double ManagersCollection::HirePrice() const {
    const int counter = HiredCounter();
    if (counter < 0 && EnableTutorialPrices()) {
        return 1.0;
    }
    const auto& prices = Required(Core::Game::Economy().Managers(), _collectionKey, "managers_prices");
    return prices.basePrice * std::pow(prices.growthRate, counter);
}

FarmManager ManagersCollection::CreateManager(double purchasePrice,
                                              std::optional<std::string> characterName) {
    Engine::Random& random = RandomSource();
    FarmManager manager;
    manager.Quality = ManagerQuality::Common;
    // Each quality gets its own roll in table order and the first success wins, so a later chance
    // applies only if the earlier ones failed. With uniform rolls and Legendary 0.1 listed before
    // Rare 0.3, Rare comes out at 0.9 * 0.3 = 27% and Common keeps the remaining 63%.
    for (const auto& [quality, parameters] : Core::Game::Economy().ManagersQuality()) {
        if (random.Value() <= parameters.chance) {
            manager.Quality = quality;
            break;
        }
    }
    if (characterName) {
        manager.CharacterName = std::move(*characterName);
    } else {
        const auto& farmers = Core::Game::Get<Core::Modules::FarmersModule>()->farmers;
        // An empty catalogue leaves no valid index to draw. The indexing below also relies on
        // Range never returning its upper bound.
        if (farmers.empty()) {
            throw std::logic_error("The farmers catalogue has no character to hire");
        }
        manager.CharacterName =
            farmers[static_cast<std::size_t>(random.Range(0, static_cast<int>(farmers.size())))].name;
    }
    manager.Id = random.Guid();
    // Checked before the record leaves this method, so a missing booster row throws while the
    // hired list and counter are still unchanged.
    if (Engine::Find(_possibleBoosters, _boosterType) == nullptr) {
        throw std::out_of_range("managers_boosters of " + _collectionKey +
                                " lacks the collection's booster type");
    }
    manager.BoosterType = _boosterType;
    manager.Collection = _collectionKey;
    manager.PurchasePrice = purchasePrice;
    manager.IsAssigned = false;
    return manager;
}

// The price is taken before the counter rises, so the record keeps what this hire cost. A copy is
// returned because Save may move the stored record. The new manager is hired but not assigned.
FarmManager ManagersCollection::HireManager() {
    FarmManager manager = CreateManager(HirePrice());
    SDK::EventsManager::ManagerHire(manager, _collectionKey);
    List()->push_back(manager);
    SetHiredCounter(HiredCounter() + 1);
    Save();
    return manager;
}

void ManagersCollection::AssignManager(const std::string& id) {
    const auto find = [&id](std::vector<FarmManager>& list) {
        return std::find_if(list.begin(), list.end(), [&](const FarmManager& m) { return m.Id == id; });
    };
    // An unknown id must leave the current manager at work.
    if (auto list = List(); find(*list) == list->end()) {
        Engine::Log::Warning("No manager " + id + " to assign in " + _collectionKey);
        return;
    }
    // Unassigning saves and so may reorder the list, which is why the list and the record are
    // looked up again afterwards. When somebody was assigned, listeners hear two changes: first
    // nobody, then the new manager.
    UnassignManager();
    auto list = List();
    auto it = find(*list);
    SetAssignedManagerId(id);
    it->IsAssigned = true;
    // Must come before Save, whose sort can leave the iterator pointing at another manager.
    SDK::EventsManager::ManagerAssign(*it, _assignedKey);
    Save();
    OnAssignedManagerChange.Raise();
}

void ManagersCollection::AssignManager(FarmManager manager) {
    // The id is copied first because the record is moved into the list on the next step.
    const std::string id = manager.Id;
    List()->push_back(std::move(manager));
    AssignManager(id);
}

// Returns a copy with the assigned flag already cleared, taken before Save can shift the records.
// An empty saved id stands for nobody, and listeners are told only after it is stored.
std::optional<FarmManager> ManagersCollection::UnassignManager() {
    auto list = List();
    FarmManager* assigned = AssignedManager();
    if (assigned == nullptr) {
        return std::nullopt;
    }
    SDK::EventsManager::ManagerUnassign(*assigned, _assignedKey);
    assigned->IsAssigned = false;
    FarmManager unassigned = *assigned;
    SetAssignedManagerId(std::string());
    Save();
    OnAssignedManagerChange.Raise();
    return unassigned;
}

// The hire counter stays as it is, so removing a manager does not make the next hire cheaper.
void ManagersCollection::RemoveManager(const std::string& id) {
    Engine::Log::Info("Removed manager " + id);
    auto list = List();
    auto it = std::find_if(list->begin(), list->end(), [&](const FarmManager& m) { return m.Id == id; });
    if (it == list->end()) {
        return;
    }
    list->erase(it);
    Save();
}

void ManagersCollection::ActivateBooster() {
    auto list = List();
    FarmManager* assigned = AssignedManager();
    if (assigned == nullptr) {
        return;
    }
    // A booster of 10 minutes started at 12:00 ends at 12:10. No state event is raised here:
    // CheckState notices the change at its next run, about a tenth of a second later.
    if (assigned->CanActivate()) {
        assigned->boosterEndDate = Engine::DateTime::Now().AddMinutes(assigned->EffectDuration());
    }
    SDK::EventsManager::EnabledManagerBooster(*assigned, _assignedKey);
    Save();
}

float ManagersCollection::GetBoosterMultiplier(ManagerBoosterType type) const {
    const FarmManager* assigned = AssignedManager();
    if (assigned == nullptr || assigned->BoosterType != type || !assigned->IsActive()) {
        return 1.0f;
    }
    return assigned->BoosterMultiplier();
}

// Booster ends are capped before writing, so the save holds the corrected dates. The stable sort
// turns Common A, Legendary B, Common C into B, A, C, and repeated saves do not shuffle managers
// of equal quality.
void ManagersCollection::Save() {
    auto list = List();
    for (FarmManager& manager : *list) {
        manager.CapBoosterEnd();
    }
    std::stable_sort(list->begin(), list->end(),
                     [](const FarmManager& a, const FarmManager& b) { return a.Quality > b.Quality; });
    SaveModule::SaveValue(_collectionKey, *list, false);
}

// The free manager is claimed only through this call; the constructor just stores its two values.
void ManagersCollection::SetOldSaveParams(bool canClaimFree, std::string freeCharacter) {
    _canClaimFree = canClaimFree;
    _freeCharacter = std::move(freeCharacter);
    ClaimFreeManager();
}

void ManagersCollection::CheckState() {
    // A clock set back must not stretch a running booster: its end is held to its duration from now.
    const Engine::DateTime now = Engine::DateTime::Now();
    std::vector<FarmManager>& list = _list.Get();
    for (FarmManager& manager : list) {
        manager.CapBoosterEnd(now);
    }
    const FarmManager* assigned = AssignedIn(list);
    if (assigned == nullptr) {
        return;
    }
    // Uses the same moment as the capping above. As the last state starts out false, a booster
    // already running when the game loads is announced by the first check that finds it.
    const bool active = assigned->IsActive(now);
    if (active == _lastBoosterState) {
        return;
    }
    _lastBoosterState = active;
    Engine::Log::Info(std::string("Changed manager state: ") + (active ? "True" : "False"));
    OnManagerStateChange.Raise();
}

// Adds a replacement with a new id, the same quality and character and the collection's booster
// type, while the old record stays in the list unassigned. The hire counter is untouched, so
// prices do not move.
void ManagersCollection::ConvertBooster() {
    if (!ConvertedManager()) {
        auto list = List();
        if (const FarmManager* assigned = AssignedManager()) {
            FarmManager converted;
            converted.Id = RandomSource().Guid();
            converted.Quality = assigned->Quality;
            converted.CharacterName = assigned->CharacterName;
            converted.BoosterType = _boosterType;
            converted.Collection = _collectionKey;
            converted.PurchasePrice = 0.0;
            AssignManager(std::move(converted));
            Engine::Log::Info("converted");
        }
    }
    // Set even when nobody was assigned: managers created later already carry the collection's
    // booster type and must not be duplicated the next time a collection is built.
    SetConvertedManager(true);
}

void ManagersCollection::ClaimFreeManager() {
    if (!_canClaimFree || !Core::SaveConverter::IsOldPlayer() || ClaimedFreeManager() ||
        SaveModule::CurrentLocationPrestige() != 0) {
        return;
    }
    // Marked before the assignment raises its events, so a handler that leads back here stops at
    // the check above.
    SetClaimedFreeManager(true);
    FarmManager manager = CreateManager(kFreeManagerPrice, _freeCharacter == kNoCharacter
                                                               ? std::nullopt
                                                               : std::optional<std::string>(_freeCharacter));
    Engine::Log::Info("added " + manager.CharacterName);
    AssignManager(std::move(manager));
    // The gift counts as a hire: a counter of 0 becomes 1, and the next manager costs basePrice *
    // growthRate.
    SetHiredCounter(HiredCounter() + 1);
    Save();
}

}  // namespace Gameplay::Managers
