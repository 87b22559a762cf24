#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "engine/scheduler/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/IInitializable.h"
#include "game/core/modules/SaveModule.h"
#include "game/tutorials/FarmTutorialReferences.h"
#include "game/tutorials/TutorialCore.h"

namespace Gameplay::Farm {
class Carton;
}

namespace Core::Modules {

// The farm tutorial: leads a new player from the first field through two production loops, the first
// upgrade, managers and the first porter, and answers the gates other parts read to keep features locked
// until the player has reached them.
class FarmTutorialModule : public Core::IInitializable, public TutorialCore {
public:
    static constexpr const char* kModuleName = "FarmTutorialModule";
    static constexpr const char* kProgressIndexKey = "farm_tutorial_progress_index_v2";
    static constexpr const char* kCompletedKey = "completed_farm_tutorial";
    static constexpr const char* kBoostersUnlockedKey = "boosters_unlocked";
    static constexpr const char* kMapUnlockedKey = "map_unlocked_v2";
    static constexpr const char* kOlderProgressIndexKey = "farm_tutorial_progress_index";
    static constexpr const char* kOldestProgressIndexKey = "tutorial_progress_index";
    // This location's tutorial has sent its completion; a tutorial standing on its last step without it
    // is resumed there.
    static constexpr const char* kEndedKey = "farm_tutorial_ended";
    static constexpr const char* kRoutineTag = "TutorialCoroutine";
    static constexpr int kSkippedIndex = 100;
    static constexpr int kStepCount = 14;
    static constexpr int kFarmIncomeStep = 6;

    FarmTutorialReferences references;

    FarmTutorialModule() = default;
    ~FarmTutorialModule() override;

    void Initialize() override;
    // At game ready and after every location change once the game is ready.
    void StartTutorial();

    // The current location's step; kSkippedIndex once skipped.
    static int ProgressIndex() { return SaveModule::LoadValue<int>(kProgressIndexKey, 0, false); }
    // The first location at prestige 0, where the longest tutorial runs.
    static bool IsFirstTutorial() { return SaveModule::IsFirstLocationAndPrestige(); }
    // Porters may be bought only from here on.
    static bool IsFinished() { return ProgressIndex() > 12; }
    // The fields' tap and swipe reminders.
    static bool EnableHints() { return ProgressIndex() > 9; }
    // The scene's shop gate (FarmTutorialShopGate) answers with this.
    static bool IsShopUnlocked() { return !IsFirstTutorial() || ProgressIndex() > 14; }
    static bool BoostersUnlocked();
    static bool IsMapUnlocked();
    // Set when the porter step ends, or by a skip.
    static bool CompletedTutorial() { return SaveModule::LoadGlobalValue<bool>(kCompletedKey, false); }
    // Whether the farm income counter may show: from its step on.
    static bool FarmIncomeRevealed() { return ProgressIndex() >= kFarmIncomeStep; }
    static bool HasEnded() { return SaveModule::LoadValue<bool>(kEndedKey, false, false); }

    const std::vector<TutorialStep>& StepsList() const override { return _steps; }
    void SetStepsList(std::vector<TutorialStep> steps) override { _steps = std::move(steps); }
    int TutorialProgressIndex() const override { return ProgressIndex(); }
    void SetTutorialProgressIndex(int index) override;
    std::string Section() const override { return "farm"; }

    bool IsFirstCoreLoop() const { return _isFirstCoreLoop; }
    // Followers of the managers and porters screens currently held (at most one each).
    int ScreenFollowers() const;

protected:
    void OnTutorialComplete() override;

private:
    void ResetState();
    void Skip();
    std::vector<TutorialStep> BuildSteps();
    void ShowStepObjects(int index);
    void SpawnInitialTrucksOnce();
    void ArmDiamondsBar();
    void RefreshSecondField();
    void Run(Engine::Routine routine);

    void FirstFieldPurchase();
    void TapFarmer();
    void WaitForVegetables();
    void BringTractorIn();
    void TapTractor();
    void WaitForCarton();
    void OpenFieldUpgrades();
    void PurchaseFieldUpgrade();
    void PurchaseManagers();
    void ShowFarmUpgrade();
    void PurchasePorter();

    Engine::Routine TapFarmerRoutine();
    Engine::Routine WaitForVegetablesRoutine();
    Engine::Routine WaitForCartonRoutine();
    Engine::Routine PurchaseManagersRoutine();
    Engine::Routine ShowFarmUpgradeRoutine();
    Engine::Routine PurchasePorterRoutine();

    Engine::Routine NextFrameThen(std::function<void()> then);
    void FollowManagersScreen(bool visible);
    void FollowPortersScreen(bool visible);
    Gameplay::Managers::ManagersCollection* SlotCollection(std::size_t index) const;
    bool AllSlotsTutorialComplete() const;
    bool AllSlotsStaffed() const;
    Engine::Ref<Engine::Node> Arrow(Interface::Buttons::Button2D* button, const std::string& place,
                                    bool isScreenArrow = false);
    std::optional<Engine::Vector3> ArrowPlace(const std::string& place) const;
    static bool AnyScreenOpen();
    int FirstFieldLevel() const;

    std::vector<TutorialStep> _steps;
    bool _isFirstCoreLoop = true;
    // Counts state resets: a callback of an earlier run can tell it is stale.
    int _generation = 0;
    bool _trucksSpawned = false;
    std::size_t _currentSlot = 0;
    std::optional<float> _tractorRestY;
    Engine::TweenHandle _dropIn;
    Engine::Ref<Gameplay::Farm::Carton> _firstCarton;
    Engine::Ref<Engine::Node> _stepArrow;
    Engine::Ref<Engine::Node> _screenArrow;
    Engine::Ref<Engine::Node> _boosterArrow;
    Engine::Subscription _stateReset;
    Engine::Subscription _locationChange;
    Engine::Subscription _fieldPurchase;
    Engine::Subscription _vegetableAdded;
    Engine::Subscription _managersScreen;
    Engine::Subscription _portersScreen;
    Engine::Subscription _boosterStateChange;
    Engine::Subscription _diamondsChange;
    Engine::Lifetime _life;
};

}  // namespace Core::Modules
