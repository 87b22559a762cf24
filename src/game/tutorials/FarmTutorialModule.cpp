/*
 * Drives the farm tutorial as a list of steps, where the saved progress index picks the one to
 * resume. StartTutorial decides whether to skip, builds the steps, shows the objects earned so far
 * and runs the current step's action. An action either finds its goal already met and calls
 * ProcessNextStep, or sets up arrows, subscriptions or a routine that wait for the player.
 * Routines go through Run under one tag, so ResetState can kill them together with the rest of the
 * old run. Farm objects are looked up again after waits, because they can vanish meanwhile.
 */
#include "game/tutorials/FarmTutorialModule.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scheduler/Wait.h"
#include "game/core/Game.h"
#include "game/core/SaveConverter.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/BoxConveyor.h"
#include "game/gameplay/farm/Carton.h"
#include "game/gameplay/farm/FarmTrucksManager.h"
#include "game/gameplay/farm/Worker.h"
#include "game/gameplay/farm/field/Case.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/gameplay/farm/field/Vegetable.h"
#include "game/gameplay/farm/field/VegetableSlot.h"
#include "game/gameplay/farm/tractor/Tractor.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/interface/buttons/Button2D.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Core::Modules {
namespace {

constexpr double kCartonWaitSeconds = 1.5;

// A node that is gone is passed over, so callers need no check of their own.
void SetNodeActive(const Engine::Ref<Engine::Node>& node, bool active) {
    if (Engine::Node* live = node.Get()) {
        live->SetActive(active);
    }
}

// Whether a screen left the stack, as opposed to being sent to the background under another.
bool IsClosed(const Interface::InterfaceScreen& screen) {
    // Without an interface module there is no stack to look in, so a hidden screen counts as
    // closed.
    const auto* interface = Game::TryGet<InterfaceModule>();
    return !screen.IsVisible() && (interface == nullptr || !interface->IsInStack(screen));
}

// False without an assigned manager, so a wait on it holds until one is assigned and active.
bool BoosterRuns(const Gameplay::Managers::ManagersCollection& collection) {
    const Gameplay::Managers::FarmManager* manager = collection.AssignedManager();
    return manager != nullptr && manager->IsActive();
}

}  // namespace

// The routines carry a token of _life and the drop tween's completion handler captures this, so
// both are ended before the members go.
FarmTutorialModule::~FarmTutorialModule() {
    _life.End();
    if (_dropIn) {
        _dropIn->Kill();
    }
}

// A stored flag decides, even when it is false; without one, completing the tutorial or an index
// of 16 or more opens the boosters.
bool FarmTutorialModule::BoostersUnlocked() {
    // The computed default is worked out at every read: the store would cache the first one it is handed.
    if (SaveModule::GlobalKeyExists(kBoostersUnlockedKey)) {
        return SaveModule::LoadGlobalValue<bool>(kBoostersUnlockedKey, false);
    }
    return CompletedTutorial() || ProgressIndex() > 15;
}

// Same rule as BoostersUnlocked with a later threshold: with no flag and no completion, index 17
// is still locked and 18 is open.
bool FarmTutorialModule::IsMapUnlocked() {
    if (SaveModule::GlobalKeyExists(kMapUnlockedKey)) {
        return SaveModule::LoadGlobalValue<bool>(kMapUnlockedKey, false);
    }
    return CompletedTutorial() || ProgressIndex() > 17;
}

void FarmTutorialModule::SetTutorialProgressIndex(int index) {
    // The autosave writes it: a step often ends with a purchase that syncs on its own.
    SaveModule::SaveValue<int>(kProgressIndexKey, index, false);
}

// Only arms the handlers and does not start the tutorial itself; from here StartTutorial runs on a
// location change, and only once the remote configuration is ready.
void FarmTutorialModule::Initialize() {
    _stateReset = Game::OnStateReset.Subscribe([this] { ResetState(); });
    // Below index 6 the player is still in the first pass from field to carton;
    // WaitForCartonRoutine reads this flag to bring in the trucks and then clears it.
    _isFirstCoreLoop = ProgressIndex() < 6;
    _locationChange = Game::OnLocationChange.Subscribe([this] {
        if (SDK::RemoteConfig::IsGameReady()) {
            _isFirstCoreLoop = ProgressIndex() < 6;
            StartTutorial();
        }
    });
}

void FarmTutorialModule::ResetState() {
    // Raised before the tween is killed, so a drop-in handler from the old run finds another
    // number and does not advance the new one.
    ++_generation;
    if (Engine::App* app = Game::App()) {
        // Stops step routines that are still waiting; one left alive could later call
        // ProcessNextStep for a step that is no longer current.
        app->GetScheduler().Kill(kRoutineTag);
    }
    if (_dropIn) {
        _dropIn->Kill();
        _dropIn.reset();
    }
    // A tween killed halfway leaves the tractor in the air with its taps off, so both the taps and
    // the resting height are restored.
    if (auto* tractor = references.tractor.Get()) {
        tractor->SetTapEnabled(true);
        if (_tractorRestY) {
            Engine::Vector3 position = tractor->GetNode().LocalPosition();
            position.y = *_tractorRestY;
            tractor->GetNode().SetLocalPosition(position);
        }
    }
    _steps.clear();
    _fieldPurchase.Reset();
    _vegetableAdded.Reset();
    _managersScreen.Reset();
    _portersScreen.Reset();
    _boosterStateChange.Reset();
    _diamondsChange.Reset();
    _trucksSpawned = false;
    _currentSlot = 0;
    DestroyArrow(_stepArrow);
    DestroyArrow(_screenArrow);
    DestroyArrow(_boosterArrow);
    SetNodeActive(references.swipeHand, false);
}

// Takes over the routine and starts it with the shared tag, by which ResetState finds it, and a
// token of _life, which the destructor ends. Without an app nothing is scheduled.
void FarmTutorialModule::Run(Engine::Routine routine) {
    if (Engine::App* app = Game::App()) {
        app->GetScheduler().Start(std::move(routine), kRoutineTag, Engine::Segment::Update, _life.Token());
    }
}

// Between 0 and 2, one for each screen subscription still held.
int FarmTutorialModule::ScreenFollowers() const {
    return (_managersScreen.Active() ? 1 : 0) + (_portersScreen.Active() ? 1 : 0);
}

// Besides moving the index, this marks the collection of each slot complete, so that
// AllSlotsTutorialComplete holds and PurchaseManagers would pass straight on. Slots that yield no
// collection are left out.
void FarmTutorialModule::Skip() {
    SetTutorialProgressIndex(kSkippedIndex);
    for (const FarmTutorialManagerSlot& slot : references.managersSlots) {
        if (Gameplay::Managers::ManagersCollection* collection =
                slot.collection ? slot.collection() : nullptr) {
            collection->SetTutorialComplete(true);
        }
    }
    // A skipped player has nothing left to learn: the farm scrolls and the unlock gates default open.
    SaveModule::SaveGlobalValue<bool>(kCompletedKey, true);
}

// Can run again after a location change, so it rebuilds the steps and the visible objects from
// saved state. It needs two live fields; with fewer it returns before touching progress or
// objects.
void FarmTutorialModule::StartTutorial() {
    std::size_t fields = 0;
    for (const auto& field : references.fields) {
        fields += field ? 1 : 0;
    }
    if (fields < 2) {
        Engine::Log::Error("Farm tutorial: the farm has " + std::to_string(fields) +
                           " fields, two are needed; the tutorial does not run");
        return;
    }
    // The resting height is not read during a drop-in, when the tractor is somewhere on its way
    // down and that height would be remembered as the ground.
    if (auto* tractor = references.tractor.Get(); tractor != nullptr && (!_dropIn || !_dropIn->IsActive())) {
        _tractorRestY = tractor->GetNode().LocalPosition().y;
    }

    const int location = SaveModule::CurrentLocationId();
    // Three kinds of player skip: one SaveConverter calls old who owns this location and has no
    // prestige, one with progress under either older key, and, when the tutorial may run only
    // once, one who completed it and is not in the first tutorial.
    if (SaveConverter::IsOldPlayer() && SaveConverter::IsLocationPurchased(location) &&
        SaveModule::CurrentLocationPrestige() == 0) {
        Skip();
    } else if (SaveModule::LoadValue<int>(kOlderProgressIndexKey, 0, false) > 0 ||
               SaveModule::LoadValue<int>(kOldestProgressIndexKey, 0, false) > 0 ||
               (SDK::RemoteConfig::TutorialOnlyOnce.Value() && CompletedTutorial() && !IsFirstTutorial())) {
        Skip();
    }

    _steps = BuildSteps();
    // The first location's later steps are not in the game yet: what they would reveal shows at once.
    for (const auto& object : references.firstLocationObjects) {
        SetNodeActive(object, true);
    }
    // Read after the skip above, which may have just saved a new index.
    const int index = ProgressIndex();
    ShowStepObjects(index);
    // From index 5 on the first carton step is behind the player, so the trucks come now; before
    // that they are left to WaitForCartonRoutine.
    if (index > 4 || CompletedTutorial()) {
        SpawnInitialTrucksOnce();
    }
    ArmDiamondsBar();
    RefreshSecondField();

    const int count = static_cast<int>(_steps.size());
    // With 14 steps, indexes 0 to 12 run their action, 13 runs only while HasEnded is false, and
    // 14 or a negative index runs nothing.
    if (index >= 0 && (index + 1 < count || (index + 1 == count && !HasEnded()))) {
        // Copied out of the list, so the callable outlives a change to _steps made while it runs.
        if (std::function<void()> action = _steps[static_cast<std::size_t>(index)].Action) {
            action();
        }
    }
}

// The position in the returned list is the saved progress index, so inserting, removing or
// reordering steps changes the meaning of existing saves and of the literal indexes compared
// elsewhere, such as 4, 5 and 6. Tractor, buttons and badges that are missing are left out of
// their step's objects.
std::vector<TutorialStep> FarmTutorialModule::BuildSteps() {
    std::vector<Engine::Ref<Engine::Node>> tractor;
    if (auto* live = references.tractor.Get()) {
        tractor.emplace_back(&live->GetNode());
    }
    std::vector<Engine::Ref<Engine::Node>> fieldUpgrade;
    if (auto* button = references.fieldUpgradeButton.Get()) {
        fieldUpgrade.emplace_back(&button->GetNode());
    }
    std::vector<Engine::Ref<Engine::Node>> farmUpgrade;
    for (const FarmTutorialManagerSlot& slot : references.managersSlots) {
        if (slot.badge) {
            farmUpgrade.push_back(slot.badge);
        }
    }
    if (auto* button = references.farmUpgradeButton.Get()) {
        farmUpgrade.emplace_back(&button->GetNode());
    }
    // The farm income counter has a rule of its own (ShowStepObjects), shared with the city bars.
    return {
        TutorialStep("first_field_purchase", {}, [this] { FirstFieldPurchase(); }),
        TutorialStep("tap_farmer", {}, [this] { TapFarmer(); }),
        TutorialStep("wait_for_vegetables", {}, [this] { WaitForVegetables(); }),
        TutorialStep("tap_tractor", std::move(tractor), [this] { TapTractor(); }),
        TutorialStep("wait_for_carton", {}, [this] { WaitForCarton(); }),
        TutorialStep("open_field_upgrades", std::move(fieldUpgrade), [this] { OpenFieldUpgrades(); }),
        TutorialStep("purchase_field_upgrade", {}, [this] { PurchaseFieldUpgrade(); }),
        TutorialStep("tap_farmer_2", {}, [this] { TapFarmer(); }),
        TutorialStep("wait_for_vegetables_2", {}, [this] { WaitForVegetables(); }),
        TutorialStep("tap_tractor_2", {}, [this] { TapTractor(); }),
        TutorialStep("wait_for_carton_2", {}, [this] { WaitForCarton(); }),
        TutorialStep("purchase_managers", {}, [this] { PurchaseManagers(); }),
        TutorialStep("show_farm_upgrade", std::move(farmUpgrade), [this] { ShowFarmUpgrade(); }),
        TutorialStep("purchase_porter", {}, [this] { PurchasePorter(); }),
    };
}

void FarmTutorialModule::ShowStepObjects(int index) {
    // At index 5 the objects of steps 0 to 5 are switched on and those of 6 to 13 off: the tractor
    // and the field upgrade button show, the farm upgrade button and the manager badges do not.
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        _steps[i].SetObjectsState(index >= static_cast<int>(i));
    }
    // The counter shows where the bars show it (never in the city view) and only from its step on.
    if (Engine::Node* bar = references.passiveIncomeBar.Get()) {
        bar->SetActive(index >= kFarmIncomeStep && !Game::IsCityActive());
    }
}

// The flag is set only when a trucks manager is there, so an early call without one does not use
// up the single spawn. ResetState clears it for the next run.
void FarmTutorialModule::SpawnInitialTrucksOnce() {
    if (_trucksSpawned) {
        return;
    }
    if (auto* trucks = references.trucksManager.Get()) {
        _trucksSpawned = true;
        trucks->SpawnInitialTrucks();
    }
}

void FarmTutorialModule::ArmDiamondsBar() {
    Engine::Node* bar = references.diamondsBar.Get();
    if (bar == nullptr || bar->ActiveFlag()) {
        return;
    }
    const auto* currencies = Game::TryGet<CurrencyModule>();
    // A first player with nothing to show meets the counter with the first diamonds; anyone else at once.
    if (!IsFirstTutorial() || (currencies != nullptr && currencies->CurrentDiamonds() > 0.0)) {
        bar->SetActive(true);
        return;
    }
    // The first change of the displayed diamonds shows the bar and ends the subscription, so later
    // changes cost nothing here.
    if (auto* live = Game::TryGet<CurrencyModule>()) {
        _diamondsChange = live->OnDisplayedDiamondsChanged.Subscribe([this] {
            SetNodeActive(references.diamondsBar, true);
            _diamondsChange.Reset();
        });
    }
}

void FarmTutorialModule::RefreshSecondField() {
    if (auto* view = references.secondFarmView.Get()) {
        view->Refresh();
    }
}

// A place without an entry gives an empty optional, which Arrow passes on to SetArrow, rather than
// an error.
std::optional<Engine::Vector3> FarmTutorialModule::ArrowPlace(const std::string& place) const {
    const auto found = references.arrowPlaces.find(place);
    if (found == references.arrowPlaces.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Accepts a null button and then returns an empty Ref, so callers can pass the result of Get()
// unchecked. Callers that must remove the arrow themselves store the returned Ref.
Engine::Ref<Engine::Node> FarmTutorialModule::Arrow(Interface::Buttons::Button2D* button,
                                                    const std::string& place, bool isScreenArrow) {
    if (button == nullptr) {
        return {};
    }
    return SetArrow(*button, ArrowPlace(place), isScreenArrow);
}

// Without an interface module no screen counts as open, so waits for closed screens pass instead
// of hanging.
bool FarmTutorialModule::AnyScreenOpen() {
    const auto* interface = Game::TryGet<InterfaceModule>();
    return interface != nullptr && interface->IsAnyScreenOpened();
}

// Returns 0 while the field or its math parameters are missing, so the tests for a level above 1
// fail until the field is ready.
int FarmTutorialModule::FirstFieldLevel() const {
    const Gameplay::Farm::Field* field = references.firstField.Get();
    return field != nullptr && field->MathParams() != nullptr ? field->Level() : 0;
}

// Null for an index past the list, a slot without a getter or a getter that finds nothing.
// PurchaseManagersRoutine asks again after a wait instead of keeping the pointer, because the
// collection may be gone by then.
Gameplay::Managers::ManagersCollection* FarmTutorialModule::SlotCollection(std::size_t index) const {
    if (index >= references.managersSlots.size() || !references.managersSlots[index].collection) {
        return nullptr;
    }
    return references.managersSlots[index].collection();
}

// Slots without a collection do not hold the step back, and an empty list counts as complete.
bool FarmTutorialModule::AllSlotsTutorialComplete() const {
    return std::all_of(references.managersSlots.begin(), references.managersSlots.end(),
                       [](const auto& slot) {
                           const Gameplay::Managers::ManagersCollection* collection =
                               slot.collection ? slot.collection() : nullptr;
                           return collection == nullptr || collection->TutorialComplete();
                       });
}

// Unlike AllSlotsTutorialComplete, this looks at whether a manager is assigned now, not at the
// tutorial mark; slots without a collection count as staffed.
bool FarmTutorialModule::AllSlotsStaffed() const {
    return std::all_of(references.managersSlots.begin(), references.managersSlots.end(),
                       [](const auto& slot) {
                           const Gameplay::Managers::ManagersCollection* collection =
                               slot.collection ? slot.collection() : nullptr;
                           return collection == nullptr || collection->HasAssignedManager();
                       });
}

// Synced at once, where SetTutorialProgressIndex leaves its write to the autosave.
void FarmTutorialModule::OnTutorialComplete() {
    SaveModule::SaveValueAndSync<bool>(kEndedKey, true, false);
}

// Step 0: the first field.
void FarmTutorialModule::FirstFieldPurchase() {
    Gameplay::Farm::Field* field = references.firstField.Get();
    if (field == nullptr) {
        return;
    }
    // The handler below would miss a purchase made before it subscribed, so a field already owned
    // moves on at once.
    if (field->IsPurchased()) {
        ProcessNextStep();
        return;
    }
    _stepArrow = Arrow(references.purchaseFieldButton.Get(), "first_field_purchase");
    _fieldPurchase = field->OnPurchase.Subscribe([this] {
        _fieldPurchase.Reset();
        DestroyArrow(_stepArrow);
        ProcessNextStep();
    });
}

void FarmTutorialModule::TapFarmer() {
    Run(TapFarmerRoutine());
}

// Serves steps 1 and 7. On the second pass the earlier crop may still be in the ground, so the
// arrow waits until nothing is planted; a missing field passes this wait.
Engine::Routine FarmTutorialModule::TapFarmerRoutine() {
    co_await Engine::Wait::Until([this] {
        const Gameplay::Farm::Field* field = references.firstField.Get();
        return field == nullptr || field->Planted().empty();
    });
    co_await Engine::Wait::Until([] { return !AnyScreenOpen(); });
    // When the farmer is gone the routine ends without an arrow and the step stays current.
    if (auto* farmer = references.firstFarmer.Get()) {
        Arrow(farmer, "tap_farmer");
        SetProcessAction(*farmer, nullptr);
    }
}

void FarmTutorialModule::WaitForVegetables() {
    Run(WaitForVegetablesRoutine());
}

// Serves steps 2 and 8. One collectable vegetable on the first field is enough to show the swipe
// hand; a missing field keeps the wait going, unlike in TapFarmerRoutine.
Engine::Routine FarmTutorialModule::WaitForVegetablesRoutine() {
    co_await Engine::Wait::Until([this] {
        const Gameplay::Farm::Field* field = references.firstField.Get();
        if (field == nullptr) {
            return false;
        }
        for (const auto* slot : field->Planted()) {
            const Gameplay::Farm::Vegetable* vegetable = slot->Vegetable();
            if (vegetable != nullptr && vegetable->CanCollect()) {
                return true;
            }
        }
        return false;
    });
    SetNodeActive(references.swipeHand, true);
    Gameplay::Farm::Case* crate = references.firstCase.Get();
    if (crate == nullptr) {
        co_return;
    }
    // An addition hides the hand, but only a count that reaches the required number ends the step:
    // with 3 required, 1 and 2 return early and 3 goes on.
    _vegetableAdded = crate->OnVegetableAdded.Subscribe([this](double count) {
        SetNodeActive(references.swipeHand, false);
        if (count < static_cast<double>(SDK::RemoteConfig::FtuxRequiredVegetables.Value())) {
            return;
        }
        _vegetableAdded.Reset();
        // Step 8 goes straight on, since the tractor came in during the first pass; step 2 has it
        // drop in first.
        if (ProgressIndex() > 5) {
            ProcessNextStep();
        } else {
            BringTractorIn();
        }
    });
}

// Ends the first vegetable step with the tractor's arrival. Without a tractor or an app there is
// nothing to animate and the tutorial moves on at once.
void FarmTutorialModule::BringTractorIn() {
    Gameplay::Farm::Tractor* tractor = references.tractor.Get();
    Engine::App* app = Game::App();
    if (tractor == nullptr || app == nullptr) {
        ProcessNextStep();
        return;
    }
    Engine::Node& node = tractor->GetNode();
    // The remembered height is preferred over the current one, so a tractor caught above the
    // ground does not get a higher resting place. With a rest of 1 and a drop height of 5 it
    // starts at 6 and lands at 1.
    const float rest = _tractorRestY.value_or(node.LocalPosition().y);
    _tractorRestY = rest;
    Engine::Vector3 start = node.LocalPosition();
    start.y = rest + references.tractorDropHeight;
    node.SetLocalPosition(start);
    // Taps are off before the node shows, so the player cannot use the tractor while it falls; the
    // completion handler or ResetState turns them on again.
    tractor->SetTapEnabled(false);
    node.SetActive(true);
    const int generation = _generation;
    _dropIn = app->Tweens().MoveLocalY(node, rest, references.tractorDropSeconds);
    _dropIn->OnComplete([this, generation] {
        _dropIn.reset();
        if (auto* landed = references.tractor.Get()) {
            landed->SetTapEnabled(true);
        }
        // Only the run that dropped the tractor in moves on.
        if (generation == _generation) {
            ProcessNextStep();
        }
    });
}

void FarmTutorialModule::TapTractor() {
    if (auto* tractor = references.tractor.Get()) {
        // Step 9 or a resumed game can arrive here without a drop-in, so the node is activated
        // again.
        tractor->GetNode().SetActive(true);
        Arrow(tractor, "tap_tractor");
        SetProcessAction(*tractor, nullptr);
    }
}

void FarmTutorialModule::WaitForCarton() {
    Run(WaitForCartonRoutine());
}

// Serves steps 4 and 10. The carton is kept in _firstCarton across the delay and checked anew
// afterwards, because in that time it can be taken, loaded or removed.
Engine::Routine FarmTutorialModule::WaitForCartonRoutine() {
    // In the first pass StartTutorial may have held the trucks back, as it spawns them only from
    // index 5 or after completion; a repeated call does nothing.
    if (_isFirstCoreLoop) {
        SpawnInitialTrucksOnce();
    }
    // The conveyor is looked up at each call, so a belt that does not exist yet merely lengthens
    // the wait. Cartons that are gone or inactive in the tree are passed over.
    const auto firstOnBelt = []() -> Gameplay::Farm::Carton* {
        auto* conveyor =
            ReferenceModule::ComponentOn<Gameplay::Farm::BoxConveyor>(&ReferenceModule::boxConveyor);
        if (conveyor == nullptr) {
            return nullptr;
        }
        for (const auto& carton : conveyor->cases) {
            Gameplay::Farm::Carton* live = carton.Get();
            if (live != nullptr && live->GetNode().ActiveInTree()) {
                return live;
            }
        }
        return nullptr;
    };
    co_await Engine::Wait::Until([firstOnBelt] { return firstOnBelt() != nullptr; });
    _firstCarton = firstOnBelt();
    co_await Engine::Wait::Seconds(kCartonWaitSeconds);
    _isFirstCoreLoop = false;
    Gameplay::Farm::Carton* carton = _firstCarton.Get();
    // A carton already dealt with needs no tap, so the step counts as done and no arrow is set.
    if (carton == nullptr || carton->IsTaken() || carton->loadedOn || !carton->GetNode().ActiveInTree()) {
        ProcessNextStep();
        co_return;
    }
    Arrow(carton, "wait_for_carton");
    SetProcessAction(*carton, nullptr);
}

void FarmTutorialModule::OpenFieldUpgrades() {
    // Level 2 or more means an upgrade was bought already, so this step and PurchaseFieldUpgrade
    // both pass on by themselves.
    if (FirstFieldLevel() > 1) {
        ProcessNextStep();
        return;
    }
    if (auto* button = references.fieldUpgradeButton.Get()) {
        button->GetNode().SetActive(true);
        Arrow(button, "open_field_upgrades");
        SetProcessAction(*button, nullptr);
    }
}

void FarmTutorialModule::PurchaseFieldUpgrade() {
    // From this step on the farm income counter is shown, wherever the bars show it.
    if (Engine::Node* bar = references.passiveIncomeBar.Get()) {
        bar->SetActive(!Game::IsCityActive());
    }
    if (FirstFieldLevel() > 1) {
        ProcessNextStep();
        return;
    }
    auto* buy = references.fieldPurchaseUpgradeButton.Get();
    auto* exit = references.fieldUpgradesExitButton.Get();
    // Without a buy button the step sets no arrow and stays current.
    if (buy == nullptr) {
        return;
    }
    Arrow(buy, "purchase_field_upgrade", true);
    // With an exit button the two are tied together, exit as the partner of buying and buy as the
    // partner of cancelling; without one only the buy button is set up.
    if (exit != nullptr) {
        SetProcessAction(*buy, exit);
        SetCancelAction(*exit, *buy);
    } else {
        SetProcessAction(*buy, nullptr);
    }
}

void FarmTutorialModule::PurchaseManagers() {
    if (AllSlotsTutorialComplete()) {
        ProcessNextStep();
        return;
    }
    Run(PurchaseManagersRoutine());
}

// Moves the arrows as the managers screen shows and hides during PurchaseManagersRoutine.
// _currentSlot is shared with that routine's loop; once it is past the last slot there is no badge
// to point at, so only the old screen arrow is removed.
void FarmTutorialModule::FollowManagersScreen(bool visible) {
    DestroyArrow(_screenArrow);
    auto* screen = references.managersScreen.Get();
    if (screen == nullptr || _currentSlot >= references.managersSlots.size()) {
        return;
    }
    const FarmTutorialManagerSlot& slot = references.managersSlots[_currentSlot];
    // The collection the screen reports comes first; that of the slot the routine is at stands in
    // when it reports none.
    Gameplay::Managers::ManagersCollection* shown =
        references.managersScreenCollection ? references.managersScreenCollection() : nullptr;
    if (shown == nullptr && slot.collection) {
        shown = slot.collection();
    }
    // No new arrow when a manager is already assigned, or when the tutorial runs only once and has
    // been completed.
    if ((shown != nullptr && shown->HasAssignedManager()) ||
        (CompletedTutorial() && SDK::RemoteConfig::TutorialOnlyOnce.Value())) {
        return;
    }
    if (visible) {
        _screenArrow = Arrow(references.hireManagerButton.Get(), "hire_manager", true);
        return;
    }
    // The stack has settled by the next frame: only then does a hidden screen tell a close from the
    // background.
    const std::size_t at = _currentSlot;
    // The slot index is captured by value, since the routine may move _currentSlot on before the
    // next frame.
    Run(NextFrameThen([this, at] {
        auto* live = references.managersScreen.Get();
        if (live != nullptr && IsClosed(*live) && at < references.managersSlots.size()) {
            // In place of the badge's arrow, which may still stand: one arrow on the badge however often
            // the list closes.
            DestroyArrow(_stepArrow);
            _stepArrow = Arrow(references.managersSlots[at].openButton.Get(), "open_managers");
        }
    }));
}

// Takes the function by value, so that it lives in the coroutine's own frame across the wait; a
// reference could dangle by then.
Engine::Routine FarmTutorialModule::NextFrameThen(std::function<void()> then) {
    co_await Engine::Wait::NextFrame();
    then();
}

// Walks the slots in order and holds at each until its manager is hired and, where asked for, its
// booster runs. Collections already marked complete only get their badge shown.
Engine::Routine FarmTutorialModule::PurchaseManagersRoutine() {
    co_await Engine::Wait::Until([this] {
        return FirstFieldLevel() >= SDK::RemoteConfig::UnlockManagersLevelFtux.Value() && !AnyScreenOpen();
    });
    // One follower per run of the step, whatever ran before it.
    _managersScreen.Reset();
    if (auto* screen = references.managersScreen.Get()) {
        _managersScreen =
            screen->OnVisibilityChange.Subscribe([this](bool visible) { FollowManagersScreen(visible); });
    }
    // The badges by index, with nothing held across a wait: a badge's objects are looked up afresh.
    for (_currentSlot = 0; _currentSlot < references.managersSlots.size(); ++_currentSlot) {
        const std::size_t at = _currentSlot;
        SetNodeActive(references.managersSlots[at].badge, true);
        if (SlotCollection(at) != nullptr && !SlotCollection(at)->TutorialComplete()) {
            if (!SlotCollection(at)->HasAssignedManager()) {
                DestroyArrow(_stepArrow);
                _stepArrow = Arrow(references.managersSlots[at].openButton.Get(), "open_managers");
                // A collection that disappears also ends the wait; otherwise the routine would
                // hang on a slot that can no longer be staffed.
                co_await Engine::Wait::Until([this, at] {
                    const auto* live = SlotCollection(at);
                    return live == nullptr || live->HasAssignedManager();
                });
                DestroyArrow(_stepArrow);
                co_await Engine::Wait::Until([] { return !AnyScreenOpen(); });
            }
            // The booster lesson needs both the remote setting and a first tutorial; without
            // either the collection goes straight to being marked complete.
            if (SlotCollection(at) != nullptr && SDK::RemoteConfig::ManagersBoostersFtuxTap.Value() &&
                IsFirstTutorial()) {
                // A booster that is already running gets no arrow, and the wait below then passes.
                if (!BoosterRuns(*SlotCollection(at))) {
                    _boosterArrow =
                        Arrow(references.managersSlots[at].boosterButton.Get(), "manager_booster");
                    // A state change takes the arrow away whatever the new state is, but the
                    // routine goes on only once the booster runs.
                    _boosterStateChange = SlotCollection(at)->OnManagerStateChange.Subscribe([this] {
                        _boosterStateChange.Reset();
                        DestroyArrow(_boosterArrow);
                    });
                }
                co_await Engine::Wait::Until([this, at] {
                    const auto* live = SlotCollection(at);
                    return live == nullptr || BoosterRuns(*live);
                });
                // Cleared here too, for a wait that ended without a state change, such as when the
                // collection went away.
                _boosterStateChange.Reset();
                DestroyArrow(_boosterArrow);
            }
            if (Gameplay::Managers::ManagersCollection* collection = SlotCollection(at)) {
                collection->SetTutorialComplete(true);
            }
        }
    }
    if (AllSlotsTutorialComplete()) {
        _managersScreen.Reset();
        DestroyArrow(_screenArrow);
        ProcessNextStep();
    }
}

void FarmTutorialModule::ShowFarmUpgrade() {
    if (Engine::Node* bar = references.passiveIncomeBar.Get()) {
        bar->SetActive(!Game::IsCityActive());
    }
    if (auto* button = references.farmUpgradeButton.Get()) {
        button->GetNode().SetActive(true);
    }
    Run(ShowFarmUpgradeRoutine());
}

// Waits for an assigned manager in each slot that has a collection; if they are all staffed
// already, the step passes without the player doing anything.
Engine::Routine FarmTutorialModule::ShowFarmUpgradeRoutine() {
    co_await Engine::Wait::Until([this] { return AllSlotsStaffed(); });
    ProcessNextStep();
}

void FarmTutorialModule::PurchasePorter() {
    Run(PurchasePorterRoutine());
}

// Showing the screen changes nothing here; hiding it brings back the porter arrow, but only if the
// screen has really closed and the porter is still unbought. The check waits a frame, as in
// FollowManagersScreen, for the stack to settle.
void FarmTutorialModule::FollowPortersScreen(bool visible) {
    if (visible) {
        return;
    }
    Run(NextFrameThen([this] {
        auto* screen = references.portersScreen.Get();
        Gameplay::Farm::Worker* porter = references.firstPorter.Get();
        if (screen == nullptr || porter == nullptr || porter->IsPurchased() || !IsClosed(*screen)) {
            return;
        }
        // Removed first, so that repeated closing does not leave two arrows on the porter.
        DestroyArrow(_stepArrow);
        _stepArrow = Arrow(porter, "first_porter");
    }));
}

// Waits for the porter level, then guides the purchase. A missing porter ends the routine without
// completing the tutorial; one already bought skips the arrows and goes to the closing steps.
Engine::Routine FarmTutorialModule::PurchasePorterRoutine() {
    co_await Engine::Wait::Until(
        [this] { return FirstFieldLevel() >= SDK::RemoteConfig::PortersUnlockLevel.Value(); });
    co_await Engine::Wait::Until([] { return !AnyScreenOpen(); });
    Gameplay::Farm::Worker* porter = references.firstPorter.Get();
    if (porter == nullptr) {
        co_return;
    }
    if (!porter->IsPurchased()) {
        if (Engine::Node* locked = porter->LockedContainer(); locked != nullptr && porter->CanPurchase()) {
            locked->SetActive(true);
        }
        // Both arrows are set from the start: one on the porter in the farm, the other on the
        // purchase button of the screen.
        _stepArrow = Arrow(porter, "first_porter");
        _screenArrow = Arrow(references.purchasePorter.Get(), "purchase_porter", true);
        // A follower from an earlier run goes first, so none is left even if the screen is missing
        // now.
        _portersScreen.Reset();
        if (auto* screen = references.portersScreen.Get()) {
            _portersScreen =
                screen->OnVisibilityChange.Subscribe([this](bool visible) { FollowPortersScreen(visible); });
        }
        // A porter that disappears ends the wait as well, and the tutorial is then completed as if
        // it had been bought.
        co_await Engine::Wait::Until([this] {
            const Gameplay::Farm::Worker* live = references.firstPorter.Get();
            return live == nullptr || live->IsPurchased();
        });
    }
    _portersScreen.Reset();
    DestroyArrow(_stepArrow);
    DestroyArrow(_screenArrow);
    // Completion is saved before the second field refreshes, so a view that reads it finds the
    // tutorial done.
    SaveModule::SaveValueAndSync<bool>(kCompletedKey, true, true);
    RefreshSecondField();
    ProcessNextStep();
}

}  // namespace Core::Modules
