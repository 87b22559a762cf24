#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/json/OrderedMap.h"
#include "engine/scheduler/RoutineHandle.h"
#include "game/core/modules/SaveSlot.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/gameplay/managers/ManagerBoosterType.h"
#include "game/gameplay/managers/ManagerQuality.h"

namespace Gameplay::Managers {

// The managers hired for one kind of workplace and the one assigned to this workplace: hiring and its
// price, assignment, selling, the assigned manager's timed booster and the multiplier the gameplay reads.
//
// Every field of a location shares one hired list and hire counter ("fields_managers"); the farm has its
// own. All keys are of the current location, so one collection serves every location, and nothing but the
// last seen booster state lives in memory: the rest is read from the save on each access. The hired list is
// the save store's cached instance, so records handed out stay valid only until the next Save.
class ManagersCollection {
public:
    using BoosterRow = Engine::OrderedMap<ManagerBoosterType, Engine::OrderedMap<ManagerQuality, float>>;
    using BoosterSprites = Engine::OrderedMap<ManagerBoosterType, std::string>;

    static constexpr double kStateCheckSeconds = 0.1;
    static constexpr double kFreeManagerPrice = 100.0;
    static constexpr const char* kNoCharacter = "none";

    Engine::Event<> OnManagerStateChange;
    Engine::Event<> OnAssignedManagerChange;

    // Needs the balance tables and the managers module; a collection key either lacks is an error
    // (std::out_of_range). Registers itself with Core::Game until it dies.
    ManagersCollection(std::string collectionKey, std::string assignedKey, int levelLock,
                       int initialHiredCounter, bool canClaimFree, std::string freeCharacter);
    ~ManagersCollection();
    ManagersCollection(const ManagersCollection&) = delete;
    ManagersCollection& operator=(const ManagersCollection&) = delete;

    std::shared_ptr<std::vector<FarmManager>> List() const;
    const std::string& CollectionKey() const { return _collectionKey; }
    const std::string& AssignedKey() const { return _assignedKey; }
    const BoosterRow& PossibleBoosters() const { return _possibleBoosters; }
    const BoosterSprites& BoosterIcons() const { return _boosterIcons; }
    int LevelLock() const { return _levelLock; }

    std::string AssignedManagerId() const;
    void SetAssignedManagerId(const std::string& id);
    bool HasAssignedManager() const;
    // In the current list; none when nobody is assigned or the id is not in the list.
    FarmManager* AssignedManager() const;

    int HiredCounter() const;
    void SetHiredCounter(int count);
    bool TutorialComplete() const;
    void SetTutorialComplete(bool complete);
    bool ConvertedManager() const;
    void SetConvertedManager(bool converted);
    bool ClaimedFreeManager() const;
    void SetClaimedFreeManager(bool claimed);
    bool EnableTutorialPrices() const;

    double HirePrice() const;

    // A drawn candidate, not yet in the list; a random character when none is given.
    FarmManager CreateManager(double purchasePrice, std::optional<std::string> characterName = std::nullopt);
    // The caller has already spent HirePrice.
    FarmManager HireManager();
    // An id that is not in the list changes nothing.
    void AssignManager(const std::string& id);
    // Adds the record to the list, then assigns it.
    void AssignManager(FarmManager manager);
    std::optional<FarmManager> UnassignManager();
    void RemoveManager(const std::string& id);
    void ActivateBooster();
    // 1 unless the assigned manager carries that booster type and its booster runs.
    float GetBoosterMultiplier(ManagerBoosterType type) const;
    // Stores the list ordered from best to worst quality, keeping the order within a quality.
    void Save();
    void SetOldSaveParams(bool canClaimFree, std::string freeCharacter);

private:
    void CheckState();
    FarmManager* AssignedIn(std::vector<FarmManager>& list) const;
    void ConvertBooster();
    void ClaimFreeManager();
    std::string Key(const char* suffix) const { return _collectionKey + suffix; }
    std::string AssignedKeyOf(const char* suffix) const { return _assignedKey + suffix; }

    std::string _collectionKey;
    std::string _assignedKey;
    int _initialHiredCounter;
    bool _lastBoosterState = false;
    bool _canClaimFree;
    std::string _freeCharacter;
    BoosterRow _possibleBoosters;
    BoosterSprites _boosterIcons;
    ManagerBoosterType _boosterType = ManagerBoosterType::UpgradesDiscount;
    int _levelLock;
    // The hired list and the assigned id are read many times a second; these keep their cached objects.
    mutable Core::Modules::SaveSlot<std::vector<FarmManager>> _list;
    mutable Core::Modules::SaveSlot<std::optional<std::string>> _assignedId;
    mutable Core::Modules::SaveSlot<int> _hiredCounter;
    // Where the assigned manager stood in the list when last found; only a first guess.
    mutable std::size_t _assignedHint = 0;
    Engine::RoutineHandle _stateCheck;
    Engine::Subscription _locationChange;
    Engine::Lifetime _life;
};

}  // namespace Gameplay::Managers
