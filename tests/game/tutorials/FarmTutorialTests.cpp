/*
 * Plays the farm tutorial in a full game session and checks which step is current, what it shows,
 * and how it survives relaunches, trips and repeated runs. A test starts a session from a prepared
 * save, drives it with taps, swipes and passing time, then reads the progress index, the visible
 * arrows and the recorded analytics events. Progress is saved per location, so changing location
 * also changes the index that is read. The long test near the end lets a simulated player follow
 * the arrows through all fourteen steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/GameSession.h"
#include "game/ManagerRecords.h"
#include "game/RevealPlayer.h"
#include "game/TutorialState.h"
#include "game/core/Game.h"
#include "game/core/SaveConverter.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/BoxConveyor.h"
#include "game/gameplay/farm/Carton.h"
#include "game/gameplay/farm/Farm.h"
#include "game/gameplay/farm/FarmTrucksManager.h"
#include "game/gameplay/farm/Truck.h"
#include "game/gameplay/farm/Worker.h"
#include "game/gameplay/farm/field/Case.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldTapDetector.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/gameplay/farm/field/Vegetable.h"
#include "game/gameplay/farm/field/VegetableSlot.h"
#include "game/gameplay/farm/tractor/Tractor.h"
#include "game/gameplay/managers/ManagerGameplayView.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/OpenFarmUpgradesButton.h"
#include "game/interface/buttons/OpenFieldUpgradesButton.h"
#include "game/interface/buttons/OpenManagersScreenButton.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/cards/FarmerCardDisplay.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/FieldUpgradeScreen.h"
#include "game/interface/screens/ManagersScreen.h"
#include "game/interface/screens/PortersScreen.h"
#include "game/interface/screens/SelectFarmerScreen.h"
#include "game/interface/scroll/StageScroll.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/tutorials/FarmTutorialModule.h"
#include "game/tutorials/TutorialArrow.h"

namespace TutorialTests {
namespace {

using Core::Game;
using Core::Modules::FarmTutorialModule;
using Core::Modules::SaveModule;
using Gameplay::Farm::Field;

// The position in this list is the progress index: entry 0 is the first field's purchase, entry 6
// the field upgrade, entry 11 the managers and entry 13 the porter. The event checks compare
// against it in order, so a step that is added or moved must be changed here as well.
const std::vector<std::string> kStepNames = {
    "first_field_purchase",  "tap_farmer",          "wait_for_vegetables",    "tap_tractor",
    "wait_for_carton",       "open_field_upgrades", "purchase_field_upgrade", "tap_farmer_2",
    "wait_for_vegetables_2", "tap_tractor_2",       "wait_for_carton_2",      "purchase_managers",
    "show_farm_upgrade",     "purchase_porter"};

// These helpers look their object up again at each call and need a started game. A reference kept
// from one session must not be used after the session has been replaced.
FarmTutorialModule& Tutorial() {
    return *Game::Get<FarmTutorialModule>();
}
// Reads the index of the location the player is in. After a trip it gives the other location's
// progress, and the first location's value has to be read from the save.
int Index() {
    return FarmTutorialModule::ProgressIndex();
}
Field& FieldAt(std::size_t i) {
    return *Game::References()->fields.at(i).Get();
}
Gameplay::Farm::Tractor& TheTractor() {
    return *Game::References()->tractor->GetComponent<Gameplay::Farm::Tractor>();
}
Gameplay::Farm::Farm& TheFarm() {
    return *Game::References()->farm->GetComponent<Gameplay::Farm::Farm>();
}
Gameplay::Farm::Worker& FirstPorter() {
    return *Game::References()->workers.front()->GetComponent<Gameplay::Farm::Worker>();
}
Gameplay::Farm::FarmTrucksManager& Road() {
    return *Game::References()->farmTrucksManager->GetComponent<Gameplay::Farm::FarmTrucksManager>();
}
Core::Modules::InterfaceModule& Interface() {
    return *Game::Get<Core::Modules::InterfaceModule>();
}
// The button is hidden until its step, so the search has to find inactive nodes too; the tests
// then ask whether it is shown.
Engine::Node& FieldUpgradeButton() {
    return FieldAt(0).GetNode().FindInChildren<Interface::Buttons::OpenFieldUpgradesButton>(true)->GetNode();
}
Engine::Node& FarmUpgradeButton() {
    return Game::References()
        ->farm->FindInChildren<Interface::Buttons::OpenFarmUpgradesButton>(true)
        ->GetNode();
}
Interface::Screens::FieldUpgradeScreen& UpgradeScreen() {
    return *Interface().Get<Interface::Screens::FieldUpgradeScreen>();
}
Interface::PortersScreen& PortersScreen() {
    return *Interface().Get<Interface::PortersScreen>();
}
Interface::ManagersScreen& ManagersList() {
    return *Interface().Get<Interface::ManagersScreen>();
}
Interface::SelectFarmerScreen& Draw() {
    return *Interface().Get<Interface::SelectFarmerScreen>();
}
// The manager badge of a field or the farm, and the list button beside it.
Gameplay::Managers::ManagerGameplayView& BadgeOf(const Engine::Component& workplace) {
    return *workplace.GetNode().FindInChildren<Gameplay::Managers::ManagerGameplayView>(true);
}
Engine::Node& BadgeButton(const Engine::Component& workplace) {
    return BadgeOf(workplace).openManagersScreenButton->GetNode();
}
Engine::Node& ListButtonOf(const Engine::Component& workplace) {
    return workplace.GetNode().FindInChildren<Interface::Buttons::OpenManagersScreenButton>(true)->GetNode();
}

// The trucks standing on the road.
int TrucksOnRoad() {
    int count = 0;
    for (auto* truck : Game::App()->GetScene().FindAll<Gameplay::Farm::Truck>(false)) {
        // Counts a truck only when it and all its parents are active, so trucks that exist in the
        // scene but are put away are left out.
        count += truck->GetNode().ActiveInTree() ? 1 : 0;
    }
    return count;
}

// The arrows a player sees: shown, and not inside a screen sent to the background or closed.
std::vector<Core::Modules::TutorialArrow*> Arrows() {
    std::vector<Core::Modules::TutorialArrow*> shown;
    for (auto* arrow : Game::App()->GetScene().FindAll<Core::Modules::TutorialArrow>(false)) {
        // Being active is not enough, because a screen out of view can keep its nodes active while
        // it is scaled down to almost nothing. The scale over the whole chain of parents tells the
        // two apart.
        if (arrow->GetNode().ActiveInTree() && arrow->GetNode().LossyScale().x > 0.01f) {
            shown.push_back(arrow);
        }
    }
    return shown;
}

// The arrows on a button: the arrows whose parent it is.
int ArrowsOn(const Engine::Node& target) {
    int count = 0;
    for (auto* arrow : Arrows()) {
        // Compares node addresses and looks at the direct parent alone. An arrow placed deeper
        // under the button would not be counted.
        count += arrow->GetNode().Parent() == &target ? 1 : 0;
    }
    return count;
}
bool ArrowOn(const Engine::Node& target) {
    return ArrowsOn(target) > 0;
}

// The step names of the back end's step events, in order.
std::vector<std::string> StepEvents(const Platform::AnalyticsCallRecord& record) {
    std::vector<std::string> steps;
    for (const auto& call : record.Calls()) {
        // The record mixes calls to several services, so the back end's copy is picked out to keep
        // a step from being listed more than once. An event without a step parameter adds nothing
        // to the list.
        if (call.service == "backend" && call.IsEvent() && call.name == "tutorial_step_complete") {
            for (const auto& param : call.params) {
                if (param.name == "step") {
                    steps.push_back(std::get<std::string>(param.value));
                }
            }
        }
    }
    return steps;
}

int BackEndEvents(const Platform::AnalyticsCallRecord& record, const std::string& name) {
    int count = 0;
    for (const auto& call : record.Calls()) {
        // The conditional operator binds more loosely than the three joined tests, so 1 is added
        // when all of them hold.
        count += call.service == "backend" && call.IsEvent() && call.name == name ? 1 : 0;
    }
    return count;
}

void GiveCoins(double amount) {
    Game::Get<Core::Modules::CurrencyModule>()->Coins().Add(amount, true);
}

// Sets the level without buying it, so no coins are spent and no upgrade screen is involved. The
// change event is raised by hand afterwards, when listeners can already read the new level.
void SetFirstFieldLevel(int level) {
    FieldAt(0).MathParams()->SetLevel(level);
    FieldAt(0).MathParams()->OnLevelChange.Raise();
}

struct FarmTutorialTest : ::testing::Test {
    // Held by pointer so that a test can prepare its save before the session exists, and can end
    // one session and start another.
    std::unique_ptr<GameTests::GameSession> game;

    // The run-once setting and the city flag are static and outlive the session. Several tests
    // turn the setting off, so both are put back here for the test that runs next.
    ~FarmTutorialTest() override {
        SDK::RemoteConfig::TutorialOnlyOnce.SetValue(true);
        Game::SetCityActive(false);
    }

    // The consent values are written before prepare runs, which lets a test override them, and the
    // sync comes last so that prepare's own writes are in the file too.
    void Start(const std::function<void()>& prepare = [] {}) {
        // The new session is fully built before the assignment destroys the old one. A test that
        // starts twice therefore calls game.reset() first, so that two sessions never exist side
        // by side.
        game = std::make_unique<GameTests::GameSession>([&] {
            SaveModule::SaveValueAndSync<bool>("gdpr_configured", true, true);
            SaveModule::SaveValueAndSync<bool>(SDK::AnalyticsManager::kConsentKey, true, true);
            prepare();
            SaveModule::SyncMemoryFile();
        });
        ASSERT_TRUE(game->RunUntilReady());
        game->Platform().Frames(2);
    }
    // The save is synced before the launch, so this is an orderly restart that keeps the progress.
    // References to fields, buttons or screens taken before it must be fetched again.
    void Relaunch() {
        SaveModule::SyncMemoryFile();
        game->Launch();
        ASSERT_TRUE(game->RunUntilReady());
        game->Platform().Frames(2);
    }
    Headless::HeadlessPlatform& Platform() { return game->Platform(); }

    // Buys field 0 with its button and passes the reveal.
    void BuyFirstField() {
        // Ten coins cover the first field's price. The purchase opens a reveal, which has to be
        // passed before the next step's arrow can be reached.
        GiveCoins(10.0);
        Platform().Tap(FieldAt(0).View()->purchaseButton->GetNode());
        Platform().Frames(2);
        GameTests::PassRevealAndRankUp(Platform());
    }
    // Taps the field's tap area, waits for the vegetables and swipes them in until the crate holds n.
    void HarvestUntil(double vegetables) {
        Field& field = FieldAt(0);
        // Each round does one of three things: swipe the ripe vegetables, tap the field if nothing
        // is planted, or just wait while they grow. It gives up after 40 rounds, which is at least
        // 20 seconds of game time, so a caller has to check the count or its effect itself.
        for (int round = 0; round < 40 && field.VegetableCase()->Vegetables() < vegetables; ++round) {
            std::vector<const Engine::Node*> ready;
            for (auto* slot : field.Planted()) {
                auto* vegetable = slot->Vegetable();
                // A planted slot may hold no vegetable, one still growing, or one already
                // collected; the swipe takes none of these.
                if (vegetable != nullptr && vegetable->CanCollect() && !vegetable->IsCollected()) {
                    ready.push_back(&vegetable->GetNode());
                }
            }
            if (!ready.empty()) {
                Platform().SwipeOver(ready, 0.4);
            } else if (field.Planted().empty()) {
                Platform().Tap(field.GetNode().FindInChildren<Gameplay::Farm::FieldTapDetector>()->GetNode());
            }
            Platform().Advance(0.5);
        }
    }
};

// --- Skips -----------------------------------------------------------------------------------------------

TEST_F(FarmTutorialTest, AReturningPlayerOfTheOlderVersionSkipsAndCountsAsCompleted) {
    Start([] {
        Core::SaveConverter::OldSave().SaveValue<int>("time_elapsed", 500);
        // The older save is a separate store, and Start syncs only the current one, so it needs
        // its own sync here.
        Core::SaveConverter::OldSave().SyncMemoryFile();
    });
    EXPECT_EQ(Index(), FarmTutorialModule::kSkippedIndex);
    EXPECT_TRUE(FieldAt(0).ManagersCollection().TutorialComplete());
    EXPECT_TRUE(TheFarm().ManagersCollection().TutorialComplete());
    // The skip counts as completed: the farm scrolls and field 1 offers its price once field 0 is bought.
    EXPECT_TRUE(FarmTutorialModule::CompletedTutorial());
    EXPECT_TRUE(Interface().stageScroll->isUnlocked());
    EXPECT_TRUE(FarmTutorialModule::BoostersUnlocked());
    EXPECT_TRUE(FarmTutorialModule::IsMapUnlocked());
    EXPECT_TRUE(Arrows().empty());
    EXPECT_TRUE(TheTractor().GetNode().ActiveFlag());
}

TEST_F(FarmTutorialTest, AnOlderIndexKeySkips) {
    Start([] { SaveModule::SaveNLocationValue<int>(0, FarmTutorialModule::kOlderProgressIndexKey, 1); });
    EXPECT_EQ(Index(), FarmTutorialModule::kSkippedIndex);
    EXPECT_TRUE(FarmTutorialModule::CompletedTutorial());
}

TEST_F(FarmTutorialTest, ACompletedTutorialSkipsOtherLocationsOnlyWhenItRunsOnce) {
    // Location 0 is completed in both rows and the trip goes to location 1. With the run-once
    // setting on, that tutorial is skipped; with it off, it starts from index 0.
    struct Row {
        bool onlyOnce;
        int expected;
    };
    for (const Row row : {Row{true, FarmTutorialModule::kSkippedIndex}, Row{false, 0}}) {
        SCOPED_TRACE(row.onlyOnce);
        Start([] { GameTests::SavePastFarmTutorial(0); });
        // Set after the start but before the trip, because it is the arrival in the new location
        // that decides whether to skip.
        SDK::RemoteConfig::TutorialOnlyOnce.SetValue(row.onlyOnce);
        Game::ChangeLocation(1);
        Platform().Frames(2);
        EXPECT_EQ(Index(), row.expected);
        if (!row.onlyOnce) {
            // Steps 0 to 13 run there: the first one points at field 0's price.
            EXPECT_EQ(Tutorial().StepsList().size(), 14u);
            EXPECT_TRUE(ArrowOn(FieldAt(0).View()->purchaseButton->GetNode()));
        }
        game.reset();
    }
}

TEST_F(FarmTutorialTest, AfterAPrestigeACompletedTutorialSkipsTheFirstLocationToo) {
    Start([] { GameTests::SavePastFarmTutorial(0); });
    // A prestige restarts location 0 itself, so this shows that the skip depends on the completion
    // and not on being in a different location.
    Game::SetLocationPrestige(0);
    Platform().Frames(2);
    EXPECT_FALSE(FarmTutorialModule::IsFirstTutorial());
    EXPECT_EQ(Index(), FarmTutorialModule::kSkippedIndex);
}

// --- Gates and what each index shows -------------------------------------------------------------------

TEST_F(FarmTutorialTest, TheGatesAndTheShownObjectsFollowTheIndex) {
    struct Row {
        int index;
        bool tractor, fieldUpgrade, income, farmUpgrade;
    };
    // Each object stays visible once its step is reached: the tractor is there at 3, the field
    // upgrade at 5, the income counter at 6 and the farm upgrade at 12. Index 100 stands for a
    // player far beyond the last step.
    const Row rows[] = {
        {0, false, false, false, false}, {3, true, false, false, false}, {5, true, true, false, false},
        {6, true, true, true, false},    {9, true, true, true, false},   {10, true, true, true, false},
        {12, true, true, true, true},    {13, true, true, true, true},   {100, true, true, true, true},
    };
    for (const Row& row : rows) {
        // Every index is checked twice: at location 0 as the first tutorial, and at location 1
        // after a trip, where it no longer counts as the first. The shop is the gate that differs
        // between the two.
        for (const bool relaunch : {true, false}) {
            SCOPED_TRACE("index " + std::to_string(row.index) + (relaunch ? " relaunch" : " travel"));
            if (relaunch) {
                Start([&] { GameTests::SaveFarmTutorialAt(row.index, 0); });
            } else {
                Start([&] {
                    // The index is saved for location 1 while the game starts in location 0, so it
                    // is the trip below that makes the tutorial pick it up.
                    GameTests::SaveFarmTutorialAt(row.index, 1);
                    SaveModule::SaveGlobalValue<int>("current_location", 0);
                });
                // With the setting on, a completed tutorial would replace the saved index with the
                // skipped one.
                SDK::RemoteConfig::TutorialOnlyOnce.SetValue(false);
                Game::ChangeLocation(1);
                Platform().Frames(2);
            }
            const bool first = relaunch;
            EXPECT_EQ(Index(), row.index);
            EXPECT_EQ(FarmTutorialModule::IsFirstTutorial(), first);
            // The rows sit on both sides of the first two limits: 9 and 10 for the hints, 12 and
            // 13 for the finish. The limits for the shop, the boosters and the map lie above 13,
            // so in the first tutorial index 100 alone passes them.
            EXPECT_EQ(FarmTutorialModule::EnableHints(), row.index > 9);
            EXPECT_EQ(FarmTutorialModule::IsFinished(), row.index > 12);
            EXPECT_EQ(FarmTutorialModule::IsShopUnlocked(), !first || row.index > 14);
            EXPECT_EQ(Interface().services.shopGate->IsShopUnlocked(), !first || row.index > 14);
            EXPECT_EQ(FarmTutorialModule::BoostersUnlocked(), row.index > 15);
            EXPECT_EQ(FarmTutorialModule::IsMapUnlocked(), row.index > 17);
            EXPECT_EQ(TheTractor().GetNode().ActiveFlag(), row.tractor);
            EXPECT_EQ(FieldUpgradeButton().ActiveFlag(), row.fieldUpgrade);
            EXPECT_EQ(Interface().farmPassiveIncome->ActiveFlag(), row.income);
            EXPECT_EQ(FarmUpgradeButton().ActiveFlag(), row.farmUpgrade);
            // The unlock gates turn at once with the completion, and their keys win over the defaults.
            SaveModule::SaveGlobalValue<bool>(FarmTutorialModule::kCompletedKey, true);
            EXPECT_TRUE(FarmTutorialModule::BoostersUnlocked());
            EXPECT_TRUE(FarmTutorialModule::IsMapUnlocked());
            SaveModule::SaveGlobalValue<bool>(FarmTutorialModule::kBoostersUnlockedKey, false);
            SaveModule::SaveGlobalValue<bool>(FarmTutorialModule::kMapUnlockedKey, false);
            EXPECT_FALSE(FarmTutorialModule::BoostersUnlocked());
            EXPECT_FALSE(FarmTutorialModule::IsMapUnlocked());
            game.reset();
        }
    }
}

TEST_F(FarmTutorialTest, TheCityBarsNeverShowTheFarmIncomeBeforeItsStep) {
    Start();
    Interface().SetBars(false, true);
    EXPECT_FALSE(Interface().farmPassiveIncome->ActiveFlag());
    game.reset();
    Start([] { GameTests::SaveFarmTutorialAt(6); });
    // At index 6 the counter is allowed, so here the first argument decides: true hides it and
    // false brings it back. At index 0, in the first half, it stays hidden in either case.
    Interface().SetBars(true, false);
    EXPECT_FALSE(Interface().farmPassiveIncome->ActiveFlag());
    Interface().SetBars(false, false);
    EXPECT_TRUE(Interface().farmPassiveIncome->ActiveFlag());
}

// --- Steps ---------------------------------------------------------------------------------------------

TEST_F(FarmTutorialTest, TheFirstLoopTakesTheFieldTheFarmerTheVegetablesTheTractorAndACarton) {
    Start();
    EXPECT_EQ(Index(), 0);
    EXPECT_FALSE(TheTractor().GetNode().ActiveFlag());
    EXPECT_EQ(TrucksOnRoad(), 0);
    EXPECT_TRUE(ArrowOn(FieldAt(0).View()->purchaseButton->GetNode()));
    BuyFirstField();
    EXPECT_EQ(Index(), 1);

    auto& farmer = FieldAt(0).GetNode().FindInChildren<Gameplay::Farm::FieldTapDetector>()->GetNode();
    // The arrow does not have to be there in the same frame as the step, so the test gives it up
    // to two seconds before tapping.
    ASSERT_TRUE(Platform().RunUntil([&] { return ArrowOn(farmer); }, 2.0));
    Platform().Tap(farmer);
    // The index is read right after the tap with no frame in between: the tap itself finishes the
    // step.
    EXPECT_EQ(Index(), 2);

    // The tractor waits for the required vegetables, not one fewer.
    const int required = SDK::RemoteConfig::FtuxRequiredVegetables.Value();
    // Stopping one short shows the lower side of the limit. With a requirement of 10, for
    // instance, 9 vegetables must leave the tractor hidden and the tenth must bring it.
    HarvestUntil(required - 1);
    ASSERT_LT(FieldAt(0).VegetableCase()->Vegetables(), required);
    EXPECT_FALSE(TheTractor().GetNode().ActiveFlag());
    HarvestUntil(required);
    ASSERT_GE(FieldAt(0).VegetableCase()->Vegetables(), required);
    EXPECT_TRUE(TheTractor().GetNode().ActiveFlag());
    // The tractor is visible before it can be tapped, because it first drops in. After 2.1 seconds
    // the drop is over and step 3 can point at it.
    EXPECT_FALSE(TheTractor().TapEnabled());
    Platform().Advance(2.1);
    EXPECT_TRUE(TheTractor().TapEnabled());
    EXPECT_EQ(Index(), 3);
    EXPECT_TRUE(ArrowOn(TheTractor().GetNode()));

    Platform().Tap(TheTractor().GetNode());
    EXPECT_EQ(Index(), 4);
    // The load has to travel by tractor and belt before a carton can be tapped, so up to 60
    // seconds are allowed. The empty arrow list before that is part of step 4, and the first arrow
    // to appear marks the carton.
    ASSERT_TRUE(Platform().RunUntil([] { return !Arrows().empty(); }, 60.0));
    Platform().Advance(1.0);
    EXPECT_EQ(TrucksOnRoad(), 2);
    ASSERT_EQ(Arrows().size(), 1u);
    // The carton is found through the arrow, because which one gets marked depends on play. The
    // null check confirms that the arrow stands on a carton and not on some button.
    auto* carton = Arrows().front()->GetNode().Parent()->GetComponent<Gameplay::Farm::Carton>();
    ASSERT_NE(carton, nullptr);
    Platform().Tap(carton->GetNode());
    EXPECT_EQ(Index(), 5);
    EXPECT_TRUE(FieldUpgradeButton().ActiveFlag());
    EXPECT_TRUE(ArrowOn(FieldUpgradeButton()));

    // The upgrade, bought inside its screen, reveals the farm income counter.
    GiveCoins(100.0);
    // Coins alone must not reveal the counter, so it is checked once more before the upgrade is
    // bought.
    EXPECT_FALSE(Interface().farmPassiveIncome->ActiveFlag());
    Platform().Tap(FieldUpgradeButton());
    Platform().Advance(0.5);
    EXPECT_EQ(Index(), 6);
    EXPECT_TRUE(ArrowOn(UpgradeScreen().upgradeButton->GetNode()));
    Platform().Tap(UpgradeScreen().upgradeButton->GetNode());
    Platform().Frames(2);
    EXPECT_EQ(Index(), 7);
    Interface().CloseAllScreens();
    Platform().Advance(0.5);
    EXPECT_TRUE(Interface().farmPassiveIncome->ActiveFlag());
    // Index 7 is now the current step and not a finished one, so the record holds the names at 0
    // to 6 and nothing more.
    EXPECT_EQ(StepEvents(game->Analytics().record),
              std::vector<std::string>(kStepNames.begin(), kStepNames.begin() + 7));
}

TEST_F(FarmTutorialTest, TheUpgradeStepResumesAfterARelaunchAndItsExitStepsBack) {
    Start([] { GameTests::SaveFarmTutorialAt(6); });
    GiveCoins(1000.0);
    // Bought by a direct call and not with the button, since the purchase is only preparation
    // here. The relaunch that follows lets step 6 start with a field that is already owned.
    FieldAt(0).PurchaseForCoins();
    GameTests::PassRevealAndRankUp(Platform());
    Relaunch();
    EXPECT_EQ(Index(), 6);
    // The index survives the relaunch but the screen does not reopen by itself, so the player has
    // to get back in through the upgrade button.
    Platform().Tap(FieldUpgradeButton());
    Platform().Advance(0.5);
    ASSERT_TRUE(UpgradeScreen().IsVisible());
    EXPECT_TRUE(ArrowOn(UpgradeScreen().upgradeButton->GetNode()));
    // The exit steps back to the upgrade button.
    Platform().Tap(UpgradeScreen().exitButton->GetNode());
    Platform().Advance(0.5);
    // Step 6 points at a button inside the screen, so leaving without buying would strand the
    // player. The index goes back to 5, whose arrow leads to the screen again.
    EXPECT_EQ(Index(), 5);
    EXPECT_TRUE(ArrowOn(FieldUpgradeButton()));
    Platform().Tap(FieldUpgradeButton());
    Platform().Advance(0.5);
    EXPECT_EQ(Index(), 6);
    Platform().Tap(UpgradeScreen().upgradeButton->GetNode());
    Platform().Frames(2);
    EXPECT_EQ(Index(), 7);
    EXPECT_GT(FieldAt(0).Level(), 1);
    EXPECT_TRUE(Interface().farmPassiveIncome->ActiveFlag());
}

TEST_F(FarmTutorialTest, AFirstFieldAlreadyPastLevelOnePassesTheUpgradeStepsAtOnce) {
    Start([] { GameTests::SaveFarmTutorialAt(5); });
    GiveCoins(10.0);
    FieldAt(0).PurchaseForCoins();
    GameTests::PassRevealAndRankUp(Platform());
    // The level is raised before the relaunch, so the step meets it at its start. Both the opening
    // step 5 and the buying step 6 are passed, and the index lands on 7.
    SetFirstFieldLevel(2);
    Relaunch();
    EXPECT_EQ(Index(), 7);
}

TEST_F(FarmTutorialTest, TheManagersStepWaitsForTheLevelThenStaffsFieldThenFarmWithTheirBoosters) {
    Start([] { GameTests::SaveFarmTutorialAt(11); });
    GiveCoins(10.0);
    FieldAt(0).PurchaseForCoins();
    GameTests::PassRevealAndRankUp(Platform());
    auto& fieldManagers = FieldAt(0).ManagersCollection();
    auto& farmManagers = TheFarm().ManagersCollection();
    // The field is still below the manager level, so a whole second has to pass without the step
    // moving.
    Platform().Advance(1.0);
    EXPECT_EQ(Index(), 11);
    SetFirstFieldLevel(SDK::RemoteConfig::UnlockManagersLevelFtux.Value());
    // The farm's manager first does not finish the field's turn.
    farmManagers.AssignManager(GameTests::ManagerRecord(
        "driver", "tractor_managers", Gameplay::Managers::ManagerBoosterType::IncreaseDrivingSpeed));
    Platform().Advance(1.0);
    EXPECT_FALSE(farmManagers.TutorialComplete());
    fieldManagers.AssignManager(GameTests::ManagerRecord(
        "grower", "fields_managers", Gameplay::Managers::ManagerBoosterType::IncreaseWorkSpeed));
    Platform().Advance(1.0);
    // In the first tutorial the booster has to run before the badge is done.
    EXPECT_FALSE(fieldManagers.TutorialComplete());
    fieldManagers.ActivateBooster();
    Platform().Advance(0.5);
    // The field's turn ends with its booster. The farm already has its manager from the early
    // assignment above, so all it still needs is a booster of its own.
    EXPECT_TRUE(fieldManagers.TutorialComplete());
    EXPECT_FALSE(farmManagers.TutorialComplete());
    EXPECT_EQ(Index(), 11);
    farmManagers.ActivateBooster();
    Platform().Advance(0.5);
    EXPECT_TRUE(farmManagers.TutorialComplete());
    // Both staffed: step 12 shows the farm upgrade button and moves on to the porter.
    EXPECT_EQ(Index(), 13);
    EXPECT_TRUE(FarmUpgradeButton().ActiveFlag());
}

TEST_F(FarmTutorialTest, ThePorterStepWaitsForLevelTwelveAndItsPurchaseCompletesTheTutorial) {
    Start([] { GameTests::SaveFarmTutorialAt(13); });
    GiveCoins(1e6);
    FieldAt(0).PurchaseForCoins();
    GameTests::PassRevealAndRankUp(Platform());
    // Eleven is one level short of the limit, so no arrow may appear on the porter, however many
    // coins the player has.
    SetFirstFieldLevel(11);
    Platform().Advance(1.0);
    EXPECT_FALSE(ArrowOn(FirstPorter().GetNode()));
    // Relaunched while it waits: the step resumes though it is the last one.
    Relaunch();
    SetFirstFieldLevel(12);
    ASSERT_TRUE(Platform().RunUntil([] { return ArrowOn(FirstPorter().GetNode()); }, 2.0));
    EXPECT_TRUE(FirstPorter().LockedContainer()->ActiveInTree());
    // Clears the record after the relaunch, so the two event checks below see nothing but what the
    // purchase causes.
    game->Analytics().record.Clear();
    Platform().Tap(FirstPorter().GetNode());
    Platform().Advance(0.5);
    ASSERT_TRUE(PortersScreen().IsVisible());
    auto& price = PortersScreen().slots.front()->coinsPurchaseButton->GetNode();
    EXPECT_TRUE(ArrowOn(price));
    Platform().Tap(price);
    Platform().Advance(0.5);
    EXPECT_TRUE(FirstPorter().IsPurchased());
    EXPECT_TRUE(FarmTutorialModule::CompletedTutorial());
    EXPECT_TRUE(FarmTutorialModule::HasEnded());
    // The end is marked by the completion and not by a further index: the last step is 13 and the
    // value stays there.
    EXPECT_EQ(Index(), 13);
    EXPECT_EQ(StepEvents(game->Analytics().record), std::vector<std::string>{"purchase_porter"});
    EXPECT_EQ(BackEndEvents(game->Analytics().record, "farm_tutorial_complete"), 1);
    Interface().CloseAllScreens();
    Platform().Advance(0.5);
    EXPECT_TRUE(Arrows().empty());
    // Relaunched after the end, nothing runs again.
    Relaunch();
    Platform().Advance(1.0);
    EXPECT_TRUE(Arrows().empty());
    EXPECT_TRUE(Interface().stageScroll->isUnlocked());
}

// --- The whole lesson through real input ----------------------------------------------------------------

// A new player who taps what an arrow points at (in the open screen first), reopens the screen an arrow
// waits in, and otherwise plays: swipes grown vegetables, starts the field, sends the tractor, taps cartons
// at the belt's end, buys field levels when the tutorial waits for one, picks a card and claims in the
// manager draw. At the farm's badge this player looks at the farm's managers list first and hires there.
struct NewPlayer {
    // Refers to the fixture and not to the session, so the same player can carry on after a
    // relaunch. The three counters record which way the managers were hired and started, for the
    // checks at the end.
    FarmTutorialTest& test;
    int claims = 0;
    int listHires = 0;
    int boosterTaps = 0;

    // Returns pointers into the current scene, so the list is meant for the swipe that follows
    // directly and not for keeping.
    static std::vector<const Engine::Node*> Harvestable() {
        std::vector<const Engine::Node*> nodes;
        for (auto* slot : FieldAt(0).Planted()) {
            auto* vegetable = slot->Vegetable();
            if (vegetable != nullptr && vegetable->CanCollect() && !vegetable->IsCollected()) {
                nodes.push_back(&vegetable->GetNode());
            }
        }
        return nodes;
    }

    // A node outside any screen gives false, and so does one whose screen exists but is not
    // showing.
    static bool InOpenScreen(const Engine::Node& node) {
        const auto* screen = node.GetComponentInParent<Interface::InterfaceScreen>();
        return screen != nullptr && screen->IsVisible();
    }

    // The arrow to follow: while a screen is open only one inside it.
    static const Engine::Node* ArrowTarget() {
        // An open screen covers the farm, so an arrow out there cannot be followed until the
        // screen is closed. A null result means that nothing points the way and the player falls
        // back on ordinary play.
        const bool screenOpen = Interface().IsAnyScreenOpened();
        for (auto* arrow : Arrows()) {
            const Engine::Node* target = arrow->GetNode().Parent();
            if (!screenOpen || InOpenScreen(*target)) {
                return target;
            }
        }
        return nullptr;
    }

    void TapArrowTarget(const Engine::Node& target) {
        // Counted by the button's address before the tap, because the tap may close the screen or
        // move the arrow on.
        if (&target == &ManagersList().hireButton->GetNode()) {
            ++listHires;
        }
        if (&target == &BadgeOf(FieldAt(0)).activateBoosterButton->GetNode() ||
            &target == &BadgeOf(TheFarm()).activateBoosterButton->GetNode()) {
            ++boosterTaps;
        }
        test.Platform().Tap(target);
    }

    // Makes one decision per call, in order of priority, and leaves it to the caller to let time
    // pass before the next. Overlays come first, then arrows, then screens, then work on the farm.
    // Nearly all branches return after their input; the tap on the field is the exception and may
    // be followed by a tractor tap in the same call.
    void PlayOnce() {
        auto& platform = test.Platform();
        if (GameTests::UnlockScreen().IsActive()) {
            GameTests::PassRevealAndRankUp(platform);
            return;
        }
        // A closed screen's backdrop takes taps until it has faded out.
        if (!Interface().IsAnyScreenOpened() && Interface().backdrop->IsActive()) {
            return;
        }
        const int index = Index();
        // Has to come before the arrow is followed, or the player would tap the badge as shown and
        // never open the list. It applies once the field's managers are done and while the farm
        // still has none.
        if (index == 11 && !Interface().IsAnyScreenOpened() &&
            FieldAt(0).ManagersCollection().TutorialComplete() &&
            !TheFarm().ManagersCollection().HasAssignedManager() && ArrowOn(BadgeButton(TheFarm()))) {
            platform.Tap(ListButtonOf(TheFarm()));
            return;
        }
        if (const Engine::Node* target = ArrowTarget()) {
            TapArrowTarget(*target);
            return;
        }
        if (Draw().IsVisible()) {
            PlayDraw();
            return;
        }
        // Two steps wait for a field level and show no arrow meanwhile: 4 for the managers and 12
        // for the porter. If these numbers were lower than the tutorial's own limits, the player
        // would stop buying levels too early and the lesson would stall.
        const bool waitsForLevel =
            (index == 11 && FieldAt(0).Level() < 4) || (index == 13 && FieldAt(0).Level() < 12);
        if (UpgradeScreen().IsVisible()) {
            auto& buy = *UpgradeScreen().upgradeButton;
            // Buys while the price can be paid, and otherwise leaves the screen, because coins are
            // earned outside it.
            if (waitsForLevel && FieldAt(0).MathParams()->GetUpgradePrice(FieldAt(0).Level()) <= Coins()) {
                platform.Tap(buy.GetNode());
            } else {
                platform.Tap(UpgradeScreen().exitButton->GetNode());
            }
            return;
        }
        if (Interface().IsAnyScreenOpened()) {
            Interface().CloseAllScreens();
            return;
        }
        // At index 6 the arrow waits inside a closed screen, as after a relaunch, so the player
        // reopens it. For a level purchase the price is checked first; without that check the
        // screen would be opened and closed again and again without earning anything.
        if (index == 6 || (waitsForLevel && FieldUpgradeButton().ActiveInTree() &&
                           FieldAt(0).MathParams()->GetUpgradePrice(FieldAt(0).Level()) <= Coins())) {
            platform.Tap(FieldUpgradeButton());
            return;
        }
        // Ripe vegetables are taken before anything new is started, which keeps the crate filling
        // and the field free to be planted again.
        if (const auto nodes = Harvestable(); !nodes.empty()) {
            platform.SwipeOver(nodes, 0.4);
            return;
        }
        auto& tap = FieldAt(0).GetNode().FindInChildren<Gameplay::Farm::FieldTapDetector>()->GetNode();
        if (FieldAt(0).IsPurchased() && FieldAt(0).Planted().empty() && tap.ActiveInTree()) {
            platform.Tap(tap);
        }
        // The tractor is sent when it is idle and the crate holds something of value, so it makes
        // no empty trips.
        if (TheTractor().GetNode().ActiveInTree() && !TheTractor().IsActive() &&
            FieldAt(0).VegetableCase()->Coins() > 0.0) {
            platform.Tap(TheTractor().GetNode());
            return;
        }
        for (auto* carton : Game::App()->GetScene().FindAll<Gameplay::Farm::Carton>(false)) {
            // Takes a single carton per call, and only one that is not yet taken or loaded and for
            // which the road has room.
            if (carton->GetNode().ActiveInTree() && !carton->IsTaken() && !carton->loadedOn &&
                !carton->CanTraverse() && Road().CanLoad()) {
                platform.Tap(carton->GetNode());
                return;
            }
        }
    }

    // The first card face down, then the claim once the pick has turned.
    void PlayDraw() {
        auto& platform = test.Platform();
        // The draw needs two separate looks at least: one picks the first active card, and a later
        // one claims. Between them the claim button is still hidden and the call does nothing.
        if (!Draw().IsPicked()) {
            for (const auto& card : Draw().cards) {
                if (card->GetNode().ActiveInTree()) {
                    platform.Tap(card->button->GetNode());
                    return;
                }
            }
            return;
        }
        if (Draw().claimButton->GetNode().ActiveInTree()) {
            ++claims;
            platform.Tap(Draw().claimButton->GetNode());
        }
    }

    static double Coins() { return Game::Get<Core::Modules::CurrencyModule>()->Coins().Current(); }
};

TEST_F(FarmTutorialTest, ANewPlayerIsLedFromTheFirstFieldToThePorterThroughRealInput) {
    Start();
    NewPlayer player{*this};
    // Holds the index at the start and then each change seen after a look, so the same value never
    // stands twice in a row.
    std::vector<int> indices{Index()};
    // The step events of every launch, in order.
    std::vector<std::string> steps;
    // Has to be called once per launch, before a relaunch or at the very end. A second call within
    // the same launch would append the same steps again and break the comparison with the full
    // list.
    const auto keepSteps = [&] {
        for (const std::string& step : StepEvents(game->Analytics().record)) {
            steps.push_back(step);
        }
    };
    EXPECT_FALSE(FieldAt(1).View()->ShowInactiveField());
    bool relaunchedAtUpgrade = false;
    bool relaunchedAtPorter = false;
    // Thirty minutes of play, however many launches they span.
    for (double played = 0.0; played < 30.0 * 60.0 && !FarmTutorialModule::HasEnded(); played += 0.25) {
        // At a quarter of a second per round the loop makes at most 7200 decisions, and it ends as
        // soon as the tutorial has ended.
        player.PlayOnce();
        Platform().Advance(0.25);
        if (Index() != indices.back()) {
            indices.push_back(Index());
        }
        // Restarts once, with the upgrade screen open. The index must still be 6 afterwards, and
        // the player's own branch for index 6 then opens the screen again.
        if (!relaunchedAtUpgrade && Index() == 6 && UpgradeScreen().IsVisible()) {
            relaunchedAtUpgrade = true;
            keepSteps();
            Relaunch();
            EXPECT_EQ(Index(), 6);
        }
        // The second restart falls into the wait for level 12, where the last step is current but
        // shows no arrow yet.
        if (!relaunchedAtPorter && Index() == 13 && FieldAt(0).Level() < 12) {
            relaunchedAtPorter = true;
            keepSteps();
            Relaunch();
            EXPECT_EQ(Index(), 13);
        }
        // Trucks may arrive later than step 4 begins, so zero is let through; once there are some,
        // there have to be exactly two.
        if (Index() == 4 && indices.back() == 4 && TrucksOnRoad() > 0) {
            EXPECT_EQ(TrucksOnRoad(), 2);
        }
    }
    ASSERT_TRUE(FarmTutorialModule::HasEnded()) << "stopped at step " << Index();
    keepSteps();
    // An exact comparison across all launches: a step reported again after a restart, left out or
    // out of order would fail it.
    EXPECT_EQ(steps, kStepNames);
    EXPECT_EQ(BackEndEvents(game->Analytics().record, "farm_tutorial_complete"), 1);
    EXPECT_TRUE(relaunchedAtUpgrade);
    EXPECT_TRUE(relaunchedAtPorter);
    // The index only moves on, from the first step to the last (step 12 may pass within one look).
    EXPECT_EQ(indices.front(), 0);
    EXPECT_EQ(indices.back(), 13);
    // As equal neighbours are never stored, a sorted list means that the index rose each time. A
    // step back from 6 to 5 would show up here.
    EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end()));
    EXPECT_TRUE(FarmTutorialModule::CompletedTutorial());
    EXPECT_TRUE(FirstPorter().IsPurchased());
    // Field 0's manager came from the draw, the farm's from its list; each started its booster by the arrow.
    EXPECT_GE(player.claims, 1);
    EXPECT_EQ(FieldAt(0).ManagersCollection().List()->size(), 1u);
    EXPECT_GE(player.listHires, 1);
    EXPECT_EQ(TheFarm().ManagersCollection().List()->size(), 1u);
    // One tap for the field's badge and one for the farm's, so neither booster was started without
    // its arrow and neither needed a second tap.
    EXPECT_EQ(player.boosterTaps, 2);
    Interface().CloseAllScreens();
    Platform().Advance(1.0);
    EXPECT_TRUE(Arrows().empty());
    // The farm scrolls now: a drag up over the ground between the first two fields takes the camera down,
    // and field 1 offers its price.
    const float top = Game::References()->scrollCamera->GetNode().LocalPosition().y;
    // The drag runs from y 435 to y 660 at x 540, which is 225 units upwards in 0.3 seconds. The
    // camera then has to end more than one unit lower than before.
    Platform().Drag({540.0f, 960.0f - 7.0f * 75.0f}, {540.0f, 960.0f - 4.0f * 75.0f}, 0.3);
    Platform().Advance(1.0);
    EXPECT_LT(Game::References()->scrollCamera->GetNode().LocalPosition().y, top - 1.0f);
    EXPECT_TRUE(FieldAt(1).View()->ShowInactiveField());
    EXPECT_TRUE(FieldAt(1).View()->inactiveContainer->ActiveInTree());
}

// --- Mends ---------------------------------------------------------------------------------------------

TEST_F(FarmTutorialTest, ACompletedPlayerRunningTheFirstLoopElsewhereGetsTwoTrucks) {
    Start([] {
        // Location 0 is completed while location 1 stands in the middle of its first loop, at the
        // carton step. The setting is turned off below so that the trip resumes this step and does
        // not skip it.
        GameTests::SavePastFarmTutorial(0);
        GameTests::SaveFarmTutorialAt(4, 1);
    });
    SDK::RemoteConfig::TutorialOnlyOnce.SetValue(false);
    Game::ChangeLocation(1);
    Platform().Frames(2);
    ASSERT_EQ(Index(), 4);
    // The start brought the trucks; the step's first loop brings none of its own.
    Platform().Advance(3.0);
    EXPECT_EQ(TrucksOnRoad(), 2);
    // And a road that is filled again gives its trucks back first.
    Road().SpawnInitialTrucks();
    // If the earlier trucks stayed on the road, the second filling would make four of them.
    Platform().Advance(1.0);
    EXPECT_EQ(TrucksOnRoad(), 2);
}

TEST_F(FarmTutorialTest, PortersScreenFollowersDoNotPileUpOverRunsOfTheStep) {
    Start([] { GameTests::SaveFarmTutorialAt(13); });
    GiveCoins(1e6);
    FieldAt(0).PurchaseForCoins();
    GameTests::PassRevealAndRankUp(Platform());
    SetFirstFieldLevel(12);
    for (int run = 0; run < 3; ++run) {
        // Changing to the location the player is already in starts it again, and the waiting step
        // with it. After three rounds a follower left behind by each run would show as a count
        // above 1.
        Game::ChangeLocation(0);
        ASSERT_TRUE(Platform().RunUntil([] { return ArrowOn(FirstPorter().GetNode()); }, 3.0))
            << "index " << Index() << " level " << FieldAt(0).Level() << " screen "
            << Interface().IsAnyScreenOpened();
    }
    EXPECT_EQ(Tutorial().ScreenFollowers(), 1);
    // Opening and closing the screen makes its followers act. If there were several, each could
    // put an arrow back on the porter, so the count is taken after the round trip.
    Platform().Tap(FirstPorter().GetNode());
    Platform().Advance(0.5);
    ASSERT_TRUE(PortersScreen().IsVisible());
    Interface().CloseAllScreens();
    Platform().Advance(0.5);
    int onPorter = 0;
    for (auto* arrow : Arrows()) {
        onPorter += arrow->GetNode().Parent() == &FirstPorter().GetNode() ? 1 : 0;
    }
    EXPECT_EQ(onPorter, 1);
}

TEST_F(FarmTutorialTest, ManagersScreenFollowersDoNotPileUpOverRunsOfTheStep) {
    Start([] { GameTests::SaveFarmTutorialAt(11); });
    GiveCoins(10.0);
    FieldAt(0).PurchaseForCoins();
    GameTests::PassRevealAndRankUp(Platform());
    SetFirstFieldLevel(SDK::RemoteConfig::UnlockManagersLevelFtux.Value());
    for (int run = 0; run < 3; ++run) {
        // Runs the managers step three more times in place, with the level already high enough for
        // the arrow to appear at once.
        Game::ChangeLocation(0);
        ASSERT_TRUE(Platform().RunUntil([] { return ArrowOn(BadgeButton(FieldAt(0))); }, 3.0));
    }
    EXPECT_EQ(Tutorial().ScreenFollowers(), 1);
    EXPECT_EQ(ArrowsOn(BadgeButton(FieldAt(0))), 1);
    Platform().Tap(ListButtonOf(FieldAt(0)));
    Platform().Advance(0.5);
    ASSERT_TRUE(ManagersList().IsVisible());
    // While the list is open the arrow belongs to its hire button, and one follower puts exactly
    // one there.
    EXPECT_EQ(ArrowsOn(ManagersList().hireButton->GetNode()), 1);
    // Closed without a hire: one arrow on the badge again, not one more beside the first.
    Platform().PressKey(Engine::Key::Escape);
    Platform().Advance(0.5);
    ASSERT_FALSE(ManagersList().IsVisible());
    EXPECT_EQ(ArrowsOn(BadgeButton(FieldAt(0))), 1);
    EXPECT_EQ(Arrows().size(), 1u);
    // Reopened, the hire there staffs the field; with the list closed the arrow moves to the booster.
    Platform().Tap(ListButtonOf(FieldAt(0)));
    Platform().Advance(0.5);
    ASSERT_EQ(ArrowsOn(ManagersList().hireButton->GetNode()), 1);
    Platform().Tap(ManagersList().hireButton->GetNode());
    Platform().Advance(0.5);
    // The hire alone does not finish the field's turn. The booster still has to run, so the next
    // arrow is expected on the booster button.
    EXPECT_TRUE(FieldAt(0).ManagersCollection().HasAssignedManager());
    Platform().PressKey(Engine::Key::Escape);
    ASSERT_TRUE(Platform().RunUntil(
        [] { return ArrowOn(BadgeOf(FieldAt(0)).activateBoosterButton->GetNode()); }, 2.0));
    EXPECT_EQ(Arrows().size(), 1u);
}

TEST_F(FarmTutorialTest, ATripDuringTheTractorsDropInLeavesItTappableAndTheOtherIndexAlone) {
    Start([] { GameTests::SaveFarmTutorialAt(2); });
    GiveCoins(10.0);
    FieldAt(0).PurchaseForCoins();
    GameTests::PassRevealAndRankUp(Platform());
    // The field was bought after the session had started at step 2, so the relaunch lets that step
    // begin with an owned field.
    Relaunch();
    HarvestUntil(SDK::RemoteConfig::FtuxRequiredVegetables.Value());
    ASSERT_FALSE(TheTractor().TapEnabled());
    // One second is about half of the drop, so the trip interrupts it on purpose. Three more
    // seconds are enough for an unfinished drop to end in the other location.
    Platform().Advance(1.0);
    Game::ChangeLocation(1);
    Platform().Advance(3.0);
    EXPECT_TRUE(TheTractor().TapEnabled());
    EXPECT_EQ(Index(), 0);
    // Location 0 keeps its 2 and location 1 stays at 0, so the interrupted drop has advanced
    // neither. The default of -1 would reveal a missing value, which a default of 0 could not.
    EXPECT_EQ(SaveModule::LoadNLocationValue<int>(0, FarmTutorialModule::kProgressIndexKey, -1), 2);
}

TEST_F(FarmTutorialTest, ATripAtTheFirstStepThenTheFieldsPurchaseMovesTheIndexByOne) {
    Start();
    Game::ChangeLocation(1);
    Platform().Frames(2);
    // The return starts step 0 a second time. If the first run were still listening, the one
    // purchase would be counted twice and the index would reach 2.
    Game::ChangeLocation(0);
    Platform().Frames(2);
    BuyFirstField();
    EXPECT_EQ(Index(), 1);
}

TEST_F(FarmTutorialTest, ARelaunchWithDiamondsShowsTheDiamondsCounterAtStart) {
    Start();
    // Hides the counter by hand, so the check at the end can be met only by what the relaunch does
    // with the saved diamonds.
    Interface().diamondsDisplay->SetActive(false);
    Game::Get<Core::Modules::CurrencyModule>()->AddDiamonds("test", 5.0, false, true);
    Relaunch();
    EXPECT_TRUE(Interface().diamondsDisplay->ActiveFlag());
}

TEST_F(FarmTutorialTest, WithFewerThanTwoFieldsTheTutorialRunsNothing) {
    Start();
    // The list is shortened after the start, and the trip then makes the tutorial set itself up
    // again with a single field. It must build no steps at all, since they would refer to fields
    // that are not there.
    Tutorial().references.fields.resize(1);
    Game::ChangeLocation(1);
    Platform().Frames(2);
    EXPECT_TRUE(Tutorial().StepsList().empty());
}

}  // namespace
}  // namespace TutorialTests
