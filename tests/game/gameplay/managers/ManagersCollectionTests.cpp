/*
 * Tests how a collection of managers prices, draws, saves, assigns and boosts them, along with the
 * records it holds. Fields of a location share one list and one hire counter, while each workplace
 * keeps its own assignment under its own key. The main fixture first destroys the scene's fields
 * and farm, then scripts the random draws and records the events sent to the backend, and its
 * tests build collections by hand. Time is simulated, and a booster's change of state is noticed
 * by a check that runs while the platform advances. Tests about the game's own start or the farm's
 * loading times use a plain session instead.
 */
#include "game/gameplay/managers/ManagersCollection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/random/ScriptedRandom.h"
#include "engine/random/SeededRandom.h"
#include "engine/storage/KeyValueFile.h"
#include "engine/time/TimeSpan.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/SaveConverter.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FarmMath.h"
#include "game/core/modules/FarmersModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/Farm.h"
#include "game/services/analytics/EventsManager.h"

namespace Gameplay::Managers {
namespace {

using Core::Game;
using Core::Modules::SaveModule;

// One analytics event for the backend service, with the parameters that OwnParams returns for its
// call.
struct SentEvent {
    std::string name;
    std::vector<Platform::AnalyticsParameter> params;
};

struct ManagersTest : ::testing::Test {
    GameTests::GameSession game{true};
    std::vector<SentEvent> events;
    // Points into the source owned by the app, so that tests can queue draws. It must not be used
    // after a test hands the app another source.
    Engine::ScriptedRandom* random = nullptr;

    void SetUp() override {
        ASSERT_TRUE(game.RunUntilReady());
        // These tests build collections of their own under the fields' and the farm's keys; the scene's
        // go first.
        for (auto& field : Core::Game::References()->fields) {
            // A reference may be empty, so it is checked before its node is used.
            if (field) {
                game.App().GetScene().Destroy(field->GetNode());
            }
        }
        if (Engine::Node* farm = Core::Game::References()->farm.Get()) {
            game.App().GetScene().Destroy(*farm);
        }
        // One frame lets the destruction finish before new collections are built under the same
        // keys.
        game.Platform().Frames(1);
        // Field 0 already looked for an older manager to convert at the config check; start it afresh.
        SaveModule::SaveValue<bool>("field0_manager_converted", false, false);
        auto scripted = std::make_unique<Engine::ScriptedRandom>(7);
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        random = scripted.get();
        game.App().SetRandom(std::move(scripted));
        // Hooked up last, so events from the start of the game are not recorded. Keeping a single
        // service makes an event that goes to several of them count once.
        game.Analytics().record.onAdd = [this](const Platform::AnalyticsCall& call) {
            if (call.IsEvent() && call.service == "backend") {
                events.push_back({call.name, GameTests::AnalyticsBed::OwnParams(call)});
            }
        };
    }

    // Each call builds a new object over the same saved data. Fields(0) and Fields(3) share the
    // list under fields_managers but keep their assignments under field0_manager and
    // field3_manager.
    static std::unique_ptr<ManagersCollection> Fields(int number = 0) {
        return std::make_unique<ManagersCollection>(
            "fields_managers", "field" + std::to_string(number) + "_manager", 1, -1, false, "none");
    }
    static std::unique_ptr<ManagersCollection> Farm() {
        return std::make_unique<ManagersCollection>("tractor_managers", "farm_manager", 0, -1, false, "none");
    }
    // Makes a record without a random draw, a price or an end date, so its booster is idle until a
    // test starts it.
    static FarmManager Record(std::string id, ManagerQuality quality,
                              ManagerBoosterType type = ManagerBoosterType::IncreaseWorkSpeed) {
        FarmManager manager;
        manager.Id = std::move(id);
        manager.Quality = quality;
        manager.BoosterType = type;
        manager.Collection = "fields_managers";
        manager.CharacterName = "ada";
        return manager;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : events) {
            names.push_back(event.name);
        }
        return names;
    }
    // Reads the memory file and not the shared list, so it shows what was really saved. A missing
    // key gives an empty list.
    static std::vector<FarmManager> Saved(const std::string& key) {
        return SaveModule::SaveFile().MemoryFile().Load<std::vector<FarmManager>>(key).value_or(
            std::vector<FarmManager>{});
    }
};

TEST_F(ManagersTest, HirePricesStartAtOneCoinOnlyOnTheFirstLocationBeforeAnyPrestige) {
    auto fields = Fields();
    auto farm = Farm();
    // After the tutorial price of 1 a field's hires cost 100 and then 4.5 times more each: 450,
    // 2025. The farm has a counter of its own and goes from 300 to 2400, a factor of 8.
    const double fieldPrices[] = {1.0, 100.0, 450.0, 2025.0};
    for (double price : fieldPrices) {
        EXPECT_DOUBLE_EQ(fields->HirePrice(), price);
        fields->HireManager();
    }
    const double farmPrices[] = {1.0, 300.0, 2400.0};
    for (double price : farmPrices) {
        EXPECT_DOUBLE_EQ(farm->HirePrice(), price);
        farm->HireManager();
    }
    // Another field of the location shares the counter.
    EXPECT_DOUBLE_EQ(Fields(3)->HirePrice(), 100.0 * 4.5 * 4.5 * 4.5);
}

TEST_F(ManagersTest, AfterAPrestigeOrATravelInTheSameSessionTheFirstHireCostsTheBasePrice) {
    auto fields = Fields();
    auto farm = Farm();
    // The collections were built before the prestige and are not rebuilt, so the price has to be
    // worked out anew at each call. The one-coin hire is gone and the first hire costs the base
    // price.
    Game::SetLocationPrestige(0);
    EXPECT_DOUBLE_EQ(fields->HirePrice(), 100.0);
    EXPECT_DOUBLE_EQ(farm->HirePrice(), 300.0);
    fields->HireManager();
    EXPECT_DOUBLE_EQ(fields->HirePrice(), 450.0);

    // The new location counts its own hires, so the price falls from 450 back to 100. The one-coin
    // price does not return, as it belongs to the first location.
    Game::ChangeLocation(1);
    EXPECT_DOUBLE_EQ(fields->HirePrice(), 100.0);
}

TEST_F(ManagersTest, ACollectionBuiltElsewhereStillGivesTheTutorialPriceOnTheFirstLocation) {
    // The collection is built at location 2 and asked again at location 0. A tutorial price
    // decided in the constructor would be wrong for one of the two.
    Game::ChangeLocation(2);
    auto fields = Fields();
    EXPECT_DOUBLE_EQ(fields->HirePrice(), 100.0);
    Game::ChangeLocation(0);
    EXPECT_DOUBLE_EQ(fields->HirePrice(), 1.0);
}

TEST_F(ManagersTest, AHireIsDrawnPricedSavedAndReported) {
    auto fields = Fields();
    // Queued draws must be pushed in the order the hire uses them: two floats for the quality, an
    // index for the character, then the id. The pushed 1 therefore selects farmers[1].
    random->PushFloat(0.9f);   // not common
    random->PushFloat(0.25f);  // rare
    random->PushInt(1);
    random->PushGuid("0123456789abcdef0123456789abcdef");
    const FarmManager hired = fields->HireManager();
    EXPECT_EQ(hired.Quality, ManagerQuality::Rare);
    EXPECT_EQ(hired.CharacterName, Game::Get<Core::Modules::FarmersModule>()->farmers[1].name);
    EXPECT_EQ(hired.Id, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(hired.BoosterType, ManagerBoosterType::IncreaseWorkSpeed);
    EXPECT_EQ(hired.Collection, "fields_managers");
    EXPECT_EQ(hired.PurchasePrice, 1.0);
    EXPECT_FALSE(hired.IsAssigned);
    // The counter reads 0 and not 1 after the first hire, so the next one costs the plain base
    // price of 100.
    EXPECT_EQ(fields->HiredCounter(), 0);
    // The list is saved under a key with the location in front, here L_0.
    ASSERT_EQ(Saved("L_0fields_managers").size(), 1u);

    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "manager_hire");
    const std::vector<Platform::AnalyticsParameter> expected{
        {"booster", std::string("GrowingSpeed")},
        {"quality", std::string("Rare")},
        {"place", std::string("fields_managers")},
        {"location", std::string("0")},
    };
    // The comparison covers order and type as well: the location number is sent as a string.
    EXPECT_EQ(events[0].params, expected);
}

// Ids must stay unique across launches, or assigning and removing act on the first record with the id.
TEST(ManagersAcrossSessions, TwoSessionsOnOneDataFolderHireDifferentIds) {
    GameTests::GameSession game;
    ASSERT_TRUE(game.RunUntilReady());
    // The collection lives just for the call, so the second hire starts from what the session and
    // the data folder hold.
    const auto hire = [] {
        ManagersCollection fields("fields_managers", "field5_manager", 1, -1, false, "none");
        return fields.HireManager().Id;
    };
    const std::string first = hire();
    // Launches again on the same data folder. An id source that began at the same point on each
    // launch would repeat the first id here.
    game.Launch();
    ASSERT_TRUE(game.RunUntilReady());
    const std::string second = hire();
    EXPECT_NE(first, second);
}

// A farm manager's booster must speed something the farm runs: loading the tractor, the cartons and trucks.
TEST(FarmManagers, AHiredFarmManagersBoosterSpeedsTheLoading) {
    GameTests::GameSession game;
    ASSERT_TRUE(game.RunUntilReady());
    auto* farm = Core::Game::References()->farm->GetComponent<Gameplay::Farm::Farm>();
    ASSERT_NE(farm, nullptr);
    ManagersCollection& managers = farm->ManagersCollection();
    FarmManager hired = managers.CreateManager(0.0, "ada");
    EXPECT_EQ(hired.BoosterType, ManagerBoosterType::FasterLoading);
    // The quality is drawn at random, so it is fixed to common, whose multiplier is the 1.5
    // expected below.
    hired.Quality = ManagerQuality::Common;
    // An end date ahead of now makes the booster run without a call to ActivateBooster.
    hired.boosterEndDate = Engine::DateTime::Now().AddMinutes(10);
    managers.AssignManager(hired);

    const Core::Economy::FarmMath& math = *farm->MathParams();
    EXPECT_GE(math.LoadingMultiplier(), 1.5f);
    EXPECT_LT(math.LoadingTime(), SDK::RemoteConfig::TractorLoadingTime.Value());
    EXPECT_LT(math.CartonLoadingTime(), SDK::RemoteConfig::CartonLoadingTime.Value());
}

TEST_F(ManagersTest, QualitiesAreDrawnAboutSeventyEightFifteenAndSevenPercent) {
    // Replaces the scripted source, so random is of no use in this test. The fixed seed makes the
    // counts the same on each run.
    game.App().SetRandom(std::make_unique<Engine::SeededRandom>(12345));
    auto fields = Fields();
    int counts[3] = {};
    // With 20000 draws the share of common managers has a standard deviation of about 0.003, so
    // the tolerance of 0.015 is some five times that. A much smaller number of draws would need
    // wider limits.
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        // The quality's value is used as the index, so the enum must stay within 0 to 2.
        ++counts[static_cast<int>(fields->CreateManager(0.0, "ada").Quality)];
    }
    EXPECT_NEAR(counts[0] / double(draws), 0.78, 0.015);
    EXPECT_NEAR(counts[1] / double(draws), 0.15, 0.01);
    EXPECT_NEAR(counts[2] / double(draws), 0.07, 0.01);
    // CreateManager draws a record without adding it to the list; hiring or assigning does that.
    EXPECT_TRUE(fields->List()->empty());
}

TEST_F(ManagersTest, TheListIsSavedFromBestToWorstKeepingTheOrderWithinAQuality) {
    auto fields = Fields();
    // List hands out the shared list itself, so records pushed here are what Save writes.
    auto list = fields->List();
    list->push_back(Record("legendary", ManagerQuality::Legendary));
    list->push_back(Record("common-1", ManagerQuality::Common));
    list->push_back(Record("rare", ManagerQuality::Rare));
    list->push_back(Record("common-2", ManagerQuality::Common));
    fields->Save();
    std::vector<std::string> ids;
    for (const auto& manager : Saved("L_0fields_managers")) {
        ids.push_back(manager.Id);
    }
    // The sort has to be stable: common-1 was added before common-2 and must stay ahead of it.
    EXPECT_EQ(ids, (std::vector<std::string>{"legendary", "rare", "common-1", "common-2"}));
}

TEST_F(ManagersTest, ARecordIsStoredWithItsMembersInOrder) {
    FarmManager manager = Record("abc", ManagerQuality::Rare, ManagerBoosterType::MoreCrops);
    manager.boosterEndDate = Engine::DateTime(2026, 5, 1, 12, 0, 0);
    manager.PurchasePrice = 450.0;
    manager.IsAssigned = true;
    // ordered_json keeps the order in which members are written, while plain json would sort the
    // keys and hide a change of order.
    const nlohmann::ordered_json json = manager;
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"boosterEndDate", "Id", "Quality", "BoosterType", "Collection",
                                              "Name", "CharacterName", "PurchasePrice", "IsAssigned"}));
    const FarmManager back = json.get<FarmManager>();
    EXPECT_EQ(back.boosterEndDate, manager.boosterEndDate);
    EXPECT_EQ(back.Quality, ManagerQuality::Rare);
    EXPECT_EQ(back.BoosterType, ManagerBoosterType::MoreCrops);
    EXPECT_EQ(back.PurchasePrice, 450.0);
    EXPECT_TRUE(back.IsAssigned);
}

TEST_F(ManagersTest, AssigningASecondManagerUnassignsTheFirst) {
    auto fields = Fields();
    int changes = 0;
    fields->OnAssignedManagerChange.Add([&] { ++changes; });
    fields->AssignManager(Record("first", ManagerQuality::Common));
    fields->AssignManager(Record("second", ManagerQuality::Rare));
    EXPECT_EQ(changes, 3);  // the first assignment, then the unassignment and the assignment
    EXPECT_EQ(fields->AssignedManagerId(), "second");
    ASSERT_NE(fields->AssignedManager(), nullptr);
    EXPECT_TRUE(fields->AssignedManager()->IsAssigned);
    // The flag on the records and the assigned id say the same thing in two places and must agree:
    // one record is flagged, the one with that id.
    for (const auto& manager : *fields->List()) {
        EXPECT_EQ(manager.IsAssigned, manager.Id == "second") << manager.Id;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"manager_assign", "manager_unassign", "manager_assign"}));
    // The third parameter of the unassign event holds the workplace's own key, unlike the hire
    // event, whose third parameter is the key of the list.
    EXPECT_EQ(std::get<std::string>(events[1].params[2].value), "field0_manager");

    // The other fields share the list but keep their own assignment.
    EXPECT_FALSE(Fields(1)->HasAssignedManager());
    EXPECT_EQ(Fields(1)->List()->size(), 2u);
}

TEST_F(ManagersTest, AssigningAnUnknownIdLeavesTheManagerAtWork) {
    auto fields = Fields();
    fields->AssignManager(Record("working", ManagerQuality::Rare));
    int changes = 0;
    fields->OnAssignedManagerChange.Add([&] { ++changes; });
    // Cleared so that the events of the first assignment are not taken for events of the failed
    // one.
    events.clear();
    // The id has to be looked up before the present manager is unassigned, or a wrong id would
    // leave the workplace without anyone.
    fields->AssignManager("nobody");
    EXPECT_EQ(fields->AssignedManagerId(), "working");
    ASSERT_NE(fields->AssignedManager(), nullptr);
    EXPECT_TRUE(fields->AssignedManager()->IsAssigned);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(game.Platform().HasLogLine("No manager nobody to assign in fields_managers"));
}

// The assigned manager is remembered where it was found; the list moves under it (sorted on save,
// shared with the other fields, changed in place) and every read must still find it or nobody.
TEST_F(ManagersTest, TheAssignedManagerIsFoundWhereverTheListMovesIt) {
    auto fields = Fields();
    fields->AssignManager(Record("mine", ManagerQuality::Common));
    ASSERT_NE(fields->AssignedManager(), nullptr);
    auto list = fields->List();
    list->push_back(Record("best", ManagerQuality::Legendary));
    list->push_back(Record("good", ManagerQuality::Rare));
    // Saving sorts the shared list in place: best, good, mine. The assigned manager moves from
    // index 0 to index 2.
    fields->Save();
    ASSERT_EQ(list->back().Id, "mine");
    ASSERT_NE(fields->AssignedManager(), nullptr);
    EXPECT_EQ(fields->AssignedManager()->Id, "mine");

    // Another manager now stands where it was found.
    list->insert(list->begin() + 2, Record("other", ManagerQuality::Rare));
    // The assigned manager has moved on to index 3. A lookup that trusted the remembered index
    // without comparing ids would return the other manager.
    ASSERT_EQ((*list)[2].Id, "other");
    ASSERT_NE(fields->AssignedManager(), nullptr);
    EXPECT_EQ(fields->AssignedManager()->Id, "mine");

    // The removal goes through another field's collection, so this one is not told and has to
    // notice on its next read that the id is gone.
    Fields(1)->RemoveManager("mine");
    EXPECT_EQ(fields->AssignedManager(), nullptr);
}

// The clock set back a week: the state check holds every hired manager's booster to its length, and
// leaves one within its length as it is.
TEST_F(ManagersTest, TheStateCheckHoldsEveryHiredBoosterToItsLength) {
    auto fields = Fields();
    const Engine::DateTime start = game.Platform().Now();
    auto list = fields->List();
    list->push_back(Record("far", ManagerQuality::Common));
    list->back().boosterEndDate = start + Engine::TimeSpan::FromDays(7);
    list->push_back(Record("near", ManagerQuality::Common));
    list->back().boosterEndDate = start.AddMinutes(0.5);
    // A quarter of a second is enough for the state check to run.
    game.Platform().Advance(0.25);
    const double duration = (*list)[0].EffectDuration();
    // The end date must lie between start + duration and now + duration, because the check cut it
    // to the length counted from the moment it ran. For a common manager that is 2 minutes in
    // place of 7 days. The 1e-6 allows for rounding.
    EXPECT_LE(((*list)[0].boosterEndDate - game.Platform().Now()).TotalMinutes(), duration + 1e-6);
    EXPECT_GE(((*list)[0].boosterEndDate - start).TotalMinutes(), duration);
    // Half a minute is within the 2 minutes, so this date must come through unchanged to the tick.
    EXPECT_EQ((*list)[1].boosterEndDate, start.AddMinutes(0.5));
}

TEST_F(ManagersTest, UnassigningSellingAndUnknownIds) {
    auto fields = Fields();
    // With nobody assigned the result is an empty optional, so callers have to check it before
    // use.
    EXPECT_FALSE(fields->UnassignManager().has_value());
    fields->AssignManager("nobody");
    EXPECT_FALSE(fields->HasAssignedManager());

    fields->AssignManager(Record("kept", ManagerQuality::Common));
    // The returned record already has its flag cleared. The manager stays in the list, which is
    // why the id alone can assign it again below.
    const auto unassigned = fields->UnassignManager();
    ASSERT_TRUE(unassigned.has_value());
    EXPECT_EQ(unassigned->Id, "kept");
    EXPECT_FALSE(unassigned->IsAssigned);
    EXPECT_FALSE(fields->HasAssignedManager());

    fields->AssignManager("kept");
    // Removing an unknown id leaves the list as it is.
    fields->RemoveManager("nobody");
    EXPECT_EQ(fields->List()->size(), 1u);
    fields->RemoveManager("kept");
    EXPECT_TRUE(Saved("L_0fields_managers").empty());
    EXPECT_TRUE(game.Platform().HasLogLine("Removed manager kept"));
    // Selling leaves the assignment keys alone.
    EXPECT_EQ(fields->AssignedManagerId(), "kept");
    // The id is still stored but leads to no record. Whether somebody is at work has to be judged
    // by this pointer, not by the id.
    EXPECT_EQ(fields->AssignedManager(), nullptr);
}

// A common manager: 2 minutes of booster, 1 of cooldown, x1.5 growing speed.
TEST_F(ManagersTest, ABoosterRunsCoolsDownAndCanStartAgain) {
    auto& platform = game.Platform();
    auto fields = Fields();
    int stateChanges = 0;
    fields->OnManagerStateChange.Add([&] { ++stateChanges; });
    // The multiplier is the neutral 1 without a manager, and also with one whose booster is idle
    // or of another type.
    EXPECT_EQ(fields->GetBoosterMultiplier(ManagerBoosterType::IncreaseWorkSpeed), 1.0f);

    fields->AssignManager(Record("m", ManagerQuality::Common));
    EXPECT_EQ(fields->GetBoosterMultiplier(ManagerBoosterType::IncreaseWorkSpeed), 1.0f);
    EXPECT_TRUE(fields->AssignedManager()->CanActivate());

    const Engine::DateTime start = platform.Now();
    fields->ActivateBooster();
    EXPECT_EQ(fields->AssignedManager()->boosterEndDate, start.AddMinutes(2));
    EXPECT_EQ(Saved("L_0fields_managers").front().boosterEndDate, start.AddMinutes(2));
    EXPECT_EQ(fields->GetBoosterMultiplier(ManagerBoosterType::IncreaseWorkSpeed), 1.5f);
    EXPECT_EQ(fields->GetBoosterMultiplier(ManagerBoosterType::MoreCrops), 1.0f);
    // Starting the booster raises no event by itself. The state check does so on its next run,
    // which the 0.12 seconds below leave time for.
    EXPECT_EQ(stateChanges, 0);
    platform.Advance(0.12);
    EXPECT_EQ(stateChanges, 1);
    EXPECT_TRUE(platform.HasLogLine("Changed manager state: True"));
    // The event comes once for a change, not once for each check, so a further second adds
    // nothing.
    platform.Advance(1.0);
    EXPECT_EQ(stateChanges, 1);

    // The clock jumps to 0.2 seconds before the end. After 0.15 seconds the booster has 0.05 left
    // and still runs; the next 0.2 seconds carry it past the end and raise the second event.
    platform.SetNow(start.AddMinutes(2).AddSeconds(-0.2));
    platform.Advance(0.15);
    EXPECT_EQ(stateChanges, 1);
    EXPECT_GT(fields->AssignedManager()->BoosterProgress(), 0.0f);
    platform.Advance(0.2);
    EXPECT_EQ(stateChanges, 2);
    EXPECT_TRUE(platform.HasLogLine("Changed manager state: False"));
    EXPECT_EQ(fields->GetBoosterMultiplier(ManagerBoosterType::IncreaseWorkSpeed), 1.0f);

    // The cooldown fills the third minute after the start. The booster is over by then, but the
    // manager cannot be activated yet.
    const FarmManager& cooling = *fields->AssignedManager();
    EXPECT_TRUE(cooling.HasCooldown());
    EXPECT_FALSE(cooling.CanActivate());
    events.clear();
    // An attempt during the cooldown must not move the end date, though it still sends its event.
    fields->ActivateBooster();
    EXPECT_EQ(fields->AssignedManager()->boosterEndDate, start.AddMinutes(2));
    EXPECT_EQ(Names(), (std::vector<std::string>{"enabled_manager_booster"}));

    // One second after the third minute the cooldown is over. This shows in the manager's own
    // answers and raises no state event, so the count below stays at 2.
    platform.SetNow(start.AddMinutes(3).AddSeconds(1));
    EXPECT_FALSE(fields->AssignedManager()->HasCooldown());
    EXPECT_TRUE(fields->AssignedManager()->CanActivate());
    EXPECT_FLOAT_EQ(fields->AssignedManager()->CooldownProgress(), 1.0f);
    platform.Advance(1.0);
    EXPECT_EQ(stateChanges, 2);
}

TEST_F(ManagersTest, ABoosterSurvivesARelaunch) {
    {
        // The inner block destroys the collection before the relaunch, and the sync writes the
        // memory file out so that the next launch can read the end date.
        auto fields = Fields();
        fields->AssignManager(Record("m", ManagerQuality::Legendary));
        fields->ActivateBooster();
        SaveModule::SyncMemoryFile();
    }
    game.Launch();
    ASSERT_TRUE(game.RunUntilReady());
    auto fields = Fields();
    // The factor of 4 belongs to a legendary manager, so quality, assignment and end date have all
    // come back.
    EXPECT_EQ(fields->GetBoosterMultiplier(ManagerBoosterType::IncreaseWorkSpeed), 4.0f);
}

TEST_F(ManagersTest, ALocationChangeRaisesBothEventsInOrder) {
    auto fields = Fields();
    std::vector<std::string> raised;
    fields->OnAssignedManagerChange.Add([&] { raised.push_back("assigned"); });
    fields->OnManagerStateChange.Add([&] { raised.push_back("state"); });
    // The other location has its own assignment, so both the manager and its state may differ. The
    // assignment event comes first.
    Game::ChangeLocation(1);
    EXPECT_EQ(raised, (std::vector<std::string>{"assigned", "state"}));
}

TEST_F(ManagersTest, DescriptionsFillTheNumberIntoTheirText) {
    FarmManager discount = Record("d", ManagerQuality::Common, ManagerBoosterType::UpgradesDiscount);
    EXPECT_EQ(discount.Description(), "Upgrades 20% cheaper");
    FarmManager speed = Record("s", ManagerQuality::Common, ManagerBoosterType::IncreaseWorkSpeed);
    EXPECT_EQ(speed.Description(), "x1.5 growing speed");
    // A value outside the enum's named types gives a fixed text and does not throw.
    FarmManager broken = Record("b", ManagerQuality::Common, static_cast<ManagerBoosterType>(9));
    EXPECT_EQ(broken.Description(), "Error");
    EXPECT_EQ(speed.LocalizedName(), Game::Localization().GetTranslation("farmer_ada"));
    EXPECT_FALSE(speed.LocalizedName().empty());

    struct Case {
        ManagerBoosterType type;
        float multiplier;
        double number;
    };
    // A discount is shown as the percentage taken off, rounded to a whole number: (1 - 0.6) * 100
    // = 40. The other types show the multiplier itself.
    const Case cases[] = {
        {ManagerBoosterType::UpgradesDiscount, 0.6f, 40.0},
        {ManagerBoosterType::UpgradesDiscount, 0.3f, 70.0},
        {ManagerBoosterType::UpgradesDiscount, 0.875f, 12.0},  // 12.5: halves go to even
        {ManagerBoosterType::UpgradesDiscount, 0.625f, 38.0},  // 37.5
        {ManagerBoosterType::FasterLoading, 1.1f, 1.1},
        {ManagerBoosterType::IncreaseDrivingSpeed, 4.0f, 4.0},
    };
    for (const Case& c : cases) {
        // The comparison is exact. 1.1f widened to double is about 1.10000002, so the number has
        // to be rounded before it can equal 1.1.
        EXPECT_EQ(FarmManager::DescriptionNumber(c.type, c.multiplier), c.number) << c.multiplier;
    }
}

TEST_F(ManagersTest, AnOldAssignedManagerIsConvertedOncePerWorkplace) {
    {
        // The old state must be in place before the collection is built, because the constructor
        // does the conversion: a record flagged as assigned, and its id under the workplace's key.
        auto list = SaveModule::LoadShared<std::vector<FarmManager>>("fields_managers", false);
        list->push_back(Record("old", ManagerQuality::Rare, ManagerBoosterType::UpgradesDiscount));
        list->back().IsAssigned = true;
        SaveModule::SaveValue("fields_managers", *list, false);
        SaveModule::SaveValue<std::string>("field0_manager", "old", false);
    }
    random->PushGuid("ffffffffffffffffffffffffffffffff");
    auto fields = Fields();
    // The old record stays in the list and the converted one joins it. Quality and character carry
    // over, the booster becomes one that speeds up a field's work, and the price is 0.
    ASSERT_EQ(fields->List()->size(), 2u);
    const FarmManager* converted = fields->AssignedManager();
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->Id, "ffffffffffffffffffffffffffffffff");
    EXPECT_EQ(converted->Quality, ManagerQuality::Rare);
    EXPECT_EQ(converted->CharacterName, "ada");
    EXPECT_EQ(converted->BoosterType, ManagerBoosterType::IncreaseWorkSpeed);
    EXPECT_EQ(converted->PurchasePrice, 0.0);
    EXPECT_TRUE(fields->ConvertedManager());
    EXPECT_TRUE(game.Platform().HasLogLine("converted"));
    // A conversion counts as a change of assignment, not as a hire.
    EXPECT_EQ(Names(), (std::vector<std::string>{"manager_unassign", "manager_assign"}));

    events.clear();
    // The first collection is gone before the second is built, so only the saved mark can stop
    // another conversion.
    fields.reset();
    auto again = Fields();
    EXPECT_EQ(again->List()->size(), 2u);
    EXPECT_TRUE(events.empty());
    // A workplace with nothing to convert is marked too.
    EXPECT_TRUE(Fields(4)->ConvertedManager());
}

// Sets up a player who has an older save: a key-value file named farm in the game's folder,
// holding some elapsed time.
struct ReturningPlayerTest : ManagersTest {
    void SetUp() override {
        ManagersTest::SetUp();
        Engine::KeyValueFile old(game.Folder().Path(), "farm");
        old.Save<int>("time_elapsed", 500);
        old.Sync();
        // The session started before that file existed, so the converter is reset to look again.
        Core::SaveConverter::Reset();
    }
};

TEST_F(ReturningPlayerTest, GetsOneFreeManagerPerWorkplaceAndLocation) {
    auto fields = Fields();
    // The first argument has to be true for a gift; false adds nobody even for a returning player.
    fields->SetOldSaveParams(false, "bruno");
    EXPECT_TRUE(fields->List()->empty());

    fields->SetOldSaveParams(true, "bruno");
    ASSERT_EQ(fields->List()->size(), 1u);
    const FarmManager* free = fields->AssignedManager();
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->CharacterName, "bruno");
    // The free manager is recorded at the base price of 100. The counter then stands at 0, as it
    // does after a one-coin hire.
    EXPECT_EQ(free->PurchasePrice, 100.0);
    EXPECT_EQ(fields->HiredCounter(), 0);
    EXPECT_TRUE(fields->ClaimedFreeManager());
    EXPECT_TRUE(game.Platform().HasLogLine("added bruno"));

    // The claim is remembered, so the same call again adds nobody.
    fields->SetOldSaveParams(true, "bruno");
    EXPECT_EQ(fields->List()->size(), 1u);

    // The next field of the location gets its own, a random character for "none".
    auto next = Fields(1);
    next->SetOldSaveParams(true, "none");
    // The list is shared, so it holds the gifts of both fields, while the claim is kept for each
    // field.
    EXPECT_EQ(next->List()->size(), 2u);
    EXPECT_NE(next->AssignedManager()->CharacterName, "none");
}

// Start-up raises no location change, so the game's own start must hand the free manager over.
TEST(ReturningPlayerStart, FieldZerosFreeManagerIsAtWorkOnceTheGameIsReady) {
    GameTests::GameSession game;
    // The old file has to be written before the launch, as it is the launch that must find it.
    Engine::KeyValueFile old(game.Folder().Path(), "farm");
    old.Save<int>("time_elapsed", 500);
    old.Sync();
    Core::SaveConverter::Reset();
    game.Launch();
    ASSERT_TRUE(game.RunUntilReady());
    game.Platform().Frames(1);
    Gameplay::Farm::Field& field = *Core::Game::References()->fields.at(0).Get();
    ASSERT_TRUE(field.IsPurchased());
    EXPECT_TRUE(field.ManagersCollection().HasAssignedManager());
    EXPECT_TRUE(field.ManagersCollection().ClaimedFreeManager());
}

TEST_F(ReturningPlayerTest, NeverAfterAPrestige) {
    // After a prestige even a true first argument gives nothing, and the claim is not marked
    // either.
    Game::SetLocationPrestige(0);
    auto fields = Fields();
    fields->SetOldSaveParams(true, "bruno");
    EXPECT_TRUE(fields->List()->empty());
    EXPECT_FALSE(fields->ClaimedFreeManager());
}

TEST_F(ManagersTest, SettlingOnLoadSavesEveryCollection) {
    auto fields = Fields();
    auto farm = Farm();
    // Pushing straight into the list bypasses Save, so the memory file knows nothing of the record
    // until OnLoad saves it.
    fields->List()->push_back(Record("unsaved", ManagerQuality::Common));
    EXPECT_TRUE(Saved("L_0fields_managers").empty());
    Game::OnLoad();
    EXPECT_EQ(Saved("L_0fields_managers").size(), 1u);
    // A collection is listed while it is alive and leaves the list when destroyed. The count of 2
    // relies on SetUp having removed the scene's own collections.
    EXPECT_EQ(Game::ManagersCollections().size(), 2u);
    farm.reset();
    EXPECT_EQ(Game::ManagersCollections().size(), 1u);
}

TEST_F(ManagersTest, ACollectionTheTablesDoNotKnowIsAnError) {
    EXPECT_THROW(ManagersCollection("barn_managers", "barn_manager", 0, -1, false, "none"),
                 std::out_of_range);
    // No destructor runs for an object whose constructor throws. An entry made before the throw
    // would stay behind and point at nothing.
    EXPECT_TRUE(Game::ManagersCollections().empty());
}

}  // namespace
}  // namespace Gameplay::Managers
