/*
 * Drives the boosters screen, its HUD button and the ad-boost screen inside a running game session
 * and checks what they display. The usual path is to change state through the boosters module, the
 * save data or a simulated tap, let simulated time run where the interface needs it, then read
 * texts, sprites, flags and positions from the live views. The fixture's static accessors look the
 * modules and screens up in the current game, so they need a session that has reached ready. The
 * ad-boost fixture builds on the boosters one and adds remote-config values and network state. The
 * gate test stands apart with its own session, because the fixture's saved unlock flag would
 * decide its first checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/DateTime.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/InterfaceTestDoubles.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/hud/BoostersButton.h"
#include "game/interface/screens/boosters/AdBoostScreen.h"
#include "game/interface/screens/boosters/BoosterStateView.h"
#include "game/interface/screens/boosters/BoosterView.h"
#include "game/interface/screens/boosters/BoostersScreen.h"
#include "game/interface/screens/boosters/InventoryBoosterView.h"
#include "game/interface/scroll/HorizontalElementScroll.h"
#include "game/interface/scroll/VerticalElementScroll.h"
#include "game/services/shell/InternetConnectionChecker.h"
#include "game/tutorials/FarmTutorialModule.h"
#include "game/utils/FloatExtensions.h"
#include "game/utils/TimeSpanExtensions.h"

namespace InterfaceTests {
namespace {

using Core::Modules::FarmTutorialModule;
using Core::Modules::SaveModule;
using Gameplay::Boosters::Booster;
using Interface::AdBoostScreen;
using Interface::BoostersScreen;
using Interface::InventoryBoosterView;
using Utils::Extensions::TimeSpanExtensions;

// The whole game, ready, with boosters unlocked and the default catalogue (2x 20 min, 3x 10 min, 5x, 10x,
// 25x and 50x for 5 min) held at 0.
struct BoostersScreensTest : ::testing::Test {
    GameTests::GameSession game;

    void SetUp() override {
        ASSERT_TRUE(game.RunUntilReady());
        // Saved once the game is ready, with two frames run afterwards, so that the test body
        // starts with the boosters open. A test that needs them locked overwrites this same key.
        SaveModule::SaveGlobalValue<bool>(FarmTutorialModule::kBoostersUnlockedKey, true);
        game.Platform().Frames(2);
    }

    static Core::Modules::BoostersModule& Boosters() {
        return *Core::Game::Get<Core::Modules::BoostersModule>();
    }
    // Fetched anew on each call instead of being kept in a field, so the helpers built on it also
    // work after a test launches the game a second time.
    static Core::Modules::InterfaceModule& Module() {
        return *Core::Game::Get<Core::Modules::InterfaceModule>();
    }
    static BoostersScreen& Screen() { return *Module().Get<BoostersScreen>(); }
    static AdBoostScreen& AdScreen() { return *Module().Get<AdBoostScreen>(); }
    static Interface::BoostersButton& HudButton() {
        return *Module().boostersButton->GetComponent<Interface::BoostersButton>();
    }

    // Half a second of simulated time for a show or hide to finish. Visibility is checked after
    // this, not straight after the call that changes it.
    void Settle() { game.Platform().Advance(0.5); }
    // Two frames follow the tap so that its handler and the interface updates it causes have run
    // before the caller looks at the result.
    void Tap(const Engine::Node& node) {
        game.Platform().Tap(node);
        game.Platform().Frames(2);
    }
    // Goes through the HUD button as a player would, so it relies on the unlock flag saved in
    // SetUp. It returns void because ASSERT_TRUE can only be used in a function that does.
    void OpenScreen() {
        Tap(HudButton().GetNode());
        Settle();
        ASSERT_TRUE(Screen().IsVisible());
    }
    // A shop stand-in, listed with the screens the way the shop will be.
    FakeShopScreen& AddShop() {
        Engine::Node& node = game.App().GetScene().CreateNode("FakeShop");
        auto& shop = node.AddComponent<FakeShopScreen>();
        // The list takes a pointer to a component that lives on the scene node. The reference
        // handed back is the same object, so a test can show and hide it or read its call counter.
        Module().screens.emplace_back(&shop);
        return shop;
    }

    // Each cell as "<multiplier>x<minutes>:<count>" for owned ones and "<multiplier>x offer" for offers.
    static std::vector<std::string> Grid() {
        std::vector<std::string> cells;
        for (Interface::BoosterView* cell : Screen().Cells()) {
            const Booster& booster = cell->AssignedBooster();
            // The multiplier text already carries its "x". A held 2x booster of 20 minutes with
            // three units becomes "2x" + "20" + ":" + "3", while an offer of the same multiplier
            // would read "2x offer".
            std::string text = cell->multiplier->text;
            // The view's type is what tells a held booster from an offer. Multiplier and count
            // come from the displayed texts and only the minutes from the assigned booster, with
            // any fraction cut off by the cast.
            if (auto* owned = dynamic_cast<InventoryBoosterView*>(cell)) {
                text += std::to_string(static_cast<int>(booster.duration)) + ":" + owned->amount->text;
            } else {
                text += " offer";
            }
            cells.push_back(text);
        }
        return cells;
    }
};

TEST_F(BoostersScreensTest, TheGridListsOwnedBoostersFromCellOneThenOffersOfTheMultipliersNotHeld) {
    // Nothing held: offers only, from cell 1, larger multipliers first.
    EXPECT_EQ(Grid(), (std::vector<std::string>{"50x offer", "25x offer", "10x offer", "5x offer", "3x offer",
                                                "2x offer"}));
    EXPECT_TRUE(Screen().tutorialArrow->ActiveFlag());

    // The screen is never opened in this test: the module's change alone rebuilds the hidden grid.
    // The shorter booster is added first so that insertion order and expected order differ.
    Boosters().AddBooster(Booster(2.0f, 10.0f), 1);
    Boosters().AddBooster(Booster(2.0f, 20.0f), 3);
    // The longer 2x first, whatever the order they came in; no 2x offer beside them.
    EXPECT_EQ(Grid(), (std::vector<std::string>{"2x20:3", "2x10:1", "50x offer", "25x offer", "10x offer",
                                                "5x offer", "3x offer"}));
    const auto cells = Screen().Cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Numbering starts at 1 because place 0 of the grid stays free. With three columns and
        // integer division, n = 1 sits at (4.5, 0), n = 3 wraps to (0, -6.5) and n = 7 lands at
        // (4.5, -13).
        const int n = static_cast<int>(i) + 1;
        const Engine::Vector3 at = cells[i]->GetNode().LocalPosition();
        EXPECT_FLOAT_EQ(at.x, static_cast<float>(n % 3) * 4.5f) << n;
        EXPECT_FLOAT_EQ(at.y, static_cast<float>(n / 3) * -6.5f) << n;
    }
    EXPECT_EQ(dynamic_cast<InventoryBoosterView*>(cells[0])->time->text,
              Utils::Extensions::FloatExtensions::FormatMinutes(20.0f));

    // Seven cells after the free one (N = 8) make three rows.
    auto& grid = *Screen().inventoryContainer.Get();
    EXPECT_FLOAT_EQ(grid.GetComponent<Interface::VerticalElementScroll>()->scrollAreaLimitBottomY, 10.75f);
    const auto& area = *grid.GetComponent<Engine::TapBox>();
    // The three rows lie at y = 0, -6.5 and -13, so the tap area is centred on the middle one at
    // -6.5. The x offset of 4.5 is likewise the middle of the three columns.
    EXPECT_FLOAT_EQ(area.Size().y, 20.5f);
    EXPECT_FLOAT_EQ(area.Offset().y, -6.5f);
    EXPECT_FLOAT_EQ(area.Offset().x, 4.5f) << "the width's place is kept";
}

TEST_F(BoostersScreensTest, AHeldMultiplierWithinAHundredthHidesItsOffer) {
    // 2.005 differs from the catalogue's 2 by 0.005, which counts as the same multiplier, so the
    // 2x offer disappears. The held cell still shows its own exact value.
    Boosters().AddBooster(Booster(2.005f, 30.0f), 1);
    EXPECT_EQ(Grid(), (std::vector<std::string>{"2.005x30:1", "50x offer", "25x offer", "10x offer",
                                                "5x offer", "3x offer"}));
}

TEST_F(BoostersScreensTest, TheRunningRowIsOrderedByTimeLeftAndOnlyTheLastViewLosesItsPlus) {
    Boosters().AddBooster(Booster(2.0f, 20.0f), 1);
    // With a single running booster the first view is also the last, so it has no plus and the row
    // has nothing to scroll.
    Boosters().UseBooster(Booster(2.0f, 20.0f));
    ASSERT_EQ(Screen().States().size(), 1u);
    EXPECT_FALSE(Screen().States().front()->plusIcon->ActiveFlag());
    auto& row = *Screen().statesContainer.Get();
    EXPECT_FLOAT_EQ(row.GetComponent<Interface::HorizontalElementScroll>()->scrollAreaLimitLeftX, 0.0f);

    Boosters().AddBooster(Booster(3.0f, 10.0f), 1);
    Boosters().AddBooster(Booster(5.0f, 5.0f), 1);
    // Started in the order 2x, 3x, 5x with 20, 10 and 5 minutes left, which is the reverse of the
    // order expected in the row. Sorting by start time or by insertion would therefore fail.
    Boosters().UseBooster(Booster(3.0f, 10.0f));
    Boosters().UseBooster(Booster(5.0f, 5.0f));
    const auto states = Screen().States();
    ASSERT_EQ(states.size(), 3u);
    std::vector<float> multipliers;
    for (std::size_t k = 0; k < states.size(); ++k) {
        multipliers.push_back(states[k]->Multiplier());
        EXPECT_FLOAT_EQ(states[k]->GetNode().LocalPosition().x, static_cast<float>(k) * 3.8f);
        // With three views, k = 0 and k = 1 keep the plus and k = 2 does not, so the icon reads as
        // a joint between neighbours.
        EXPECT_EQ(states[k]->plusIcon->ActiveFlag(), k + 1 < states.size()) << k;
    }
    EXPECT_EQ(multipliers, (std::vector<float>{5.0f, 3.0f, 2.0f})) << "shortest time left first";
    // An exact text is possible because no simulated time passes between the use of the booster
    // and this read.
    EXPECT_EQ(states[0]->time->text, "5m 0s");
    EXPECT_EQ(states[0]->multiplier->text, "5x");
    EXPECT_FLOAT_EQ(row.GetComponent<Interface::HorizontalElementScroll>()->scrollAreaLimitLeftX, -2.875f);
    const auto& area = *row.GetComponent<Engine::TapBox>();
    EXPECT_FLOAT_EQ(area.Size().x, 12.375f);
    EXPECT_FLOAT_EQ(area.Offset().x, 3.0f);

    // An ended booster leaves the row at the next change.
    game.Platform().Advance(5.0 * 60.0 + 2.0);
    EXPECT_EQ(Screen().States().size(), 2u);
}

TEST_F(BoostersScreensTest, TheHeaderShowsNothingRunningTheAdBoostAloneOrTheCurrentBooster) {
    BoostersScreen& screen = Screen();
    // Joins icon state, background sprite and time text into one string. If both containers were
    // on at once, the first part would read "inactive iconactive" and match none of the
    // expectations.
    auto header = [&] {
        return std::string(screen.inactiveBoostIcon->ActiveFlag() ? "inactive icon" : "") +
               (screen.activeBoostContainer->ActiveFlag() ? "active" : "") + "|" +
               screen.boostersStateContainer->sprite + "|" + screen.timeLeft->text;
    };
    EXPECT_EQ(header(), "inactive icon|boosters_header_inactive|Inactive");
    EXPECT_EQ(screen.adBoostButton->sprite, "ad_boost_shortcut_inactive");

    Boosters().EnableAdBoost();
    // The expected time is formatted from the module's own value at the same moment, so the test
    // does not depend on how long an ad boost lasts.
    EXPECT_EQ(header(), "active|boosters_header_active|" +
                            TimeSpanExtensions::ToGameFormat(Boosters().AdBoostTimeLeft(), true));
    EXPECT_EQ(screen.multipliersSum->text, "2x");
    EXPECT_FALSE(screen.currentIcon->GetNode().ActiveFlag());
    EXPECT_EQ(screen.adBoostButton->sprite, "ad_boost_shortcut_active");

    Boosters().AddBooster(Booster(3.0f, 10.0f), 1);
    Boosters().UseBooster(Booster(3.0f, 10.0f));
    // The header gets a second to refresh. The expected text is worked out after that, from what
    // the booster has left by then.
    game.Platform().Advance(1.0);
    const auto& current = Boosters().CurrentBooster();
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(header(), "active|boosters_header_active|" +
                            TimeSpanExtensions::ToGameFormat(current->second.TimeLeft(), true));
    // The two boosts multiply: 2 from the ad boost times 3 from the booster gives 6, where adding
    // them would give 5. The time shown beside it is now the booster's, not the ad boost's.
    EXPECT_EQ(screen.multipliersSum->text, "6x");
    EXPECT_TRUE(screen.currentIcon->GetNode().ActiveFlag());
    EXPECT_EQ(screen.currentIcon->sprite, Boosters().GetBoosterIcon(3.0f));
}

TEST_F(BoostersScreensTest, ATapOnAnOwnedCellUsesOneAndTheGridIsRebuiltWithoutTheTappedCell) {
    Boosters().AddBooster(Booster(2.0f, 20.0f), 3);
    OpenScreen();
    EXPECT_TRUE(HudButton().IsMarked());
    // A Ref rather than a plain pointer, because using the booster destroys this cell. The Ref
    // then tests false, which proves the rebuild, while a raw pointer would dangle.
    Engine::Ref<Interface::BoosterView> tapped(Screen().Cells().front());
    ASSERT_NE(dynamic_cast<InventoryBoosterView*>(tapped.Get()), nullptr);

    Tap(tapped->GetNode());
    EXPECT_EQ(Boosters().UnitsOf(Booster(2.0f, 20.0f)), 2);
    EXPECT_FALSE(tapped) << "the grid was rebuilt";
    EXPECT_EQ(Grid().front(), "2x20:2");
    const auto* state = Boosters().BoosterStates()->Find(2.0f);
    ASSERT_NE(state, nullptr);
    // The tolerance of 0.05 minutes is three seconds, room for the frames that the tap itself
    // runs.
    EXPECT_NEAR(state->TimeLeft().TotalMinutes(), 20.0, 0.05);
    EXPECT_TRUE(Boosters().UsedAnyBooster());
    EXPECT_FALSE(Screen().tutorialArrow->ActiveFlag());
    EXPECT_EQ(Screen().States().size(), 1u);

    // The effect stands where the cell stood, for three seconds.
    Engine::Node* effect = Screen().inventoryContainer->Find("BoosterTapEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->LocalPosition().x, BoostersScreen::CellPosition(1).x);
    // Follows this one effect, since the second tap below happens before its time is up. It must
    // survive 2.8 seconds and be gone after 0.4 more, which brackets the three-second life.
    Engine::Ref<Engine::Node> effectRef(effect);
    game.Platform().Advance(2.8);
    EXPECT_TRUE(effectRef);

    // A second unit extends the running one.
    Tap(Screen().Cells().front()->GetNode());
    EXPECT_EQ(Boosters().UnitsOf(Booster(2.0f, 20.0f)), 1);
    // Time is added to what is left, not restarted: 20 + 20 minutes, less the few seconds already
    // run, which the tolerance of six seconds covers.
    EXPECT_NEAR(Boosters().BoosterStates()->Find(2.0f)->TimeLeft().TotalMinutes(), 40.0, 0.1);
    game.Platform().Advance(0.4);
    EXPECT_FALSE(effectRef);
}

TEST_F(BoostersScreensTest, AnOfferCellOpensTheShopOnlyOnceTheTutorialHasOpenedIt) {
    FakeShopScreen& shop = AddShop();
    OpenScreen();
    Interface::BoosterView* offer = Screen().Cells().front();
    ASSERT_EQ(dynamic_cast<InventoryBoosterView*>(offer), nullptr);
    int reactions = 0;
    auto counting = offer->OnTutorialTap.Subscribe([&reactions] { ++reactions; });
    // The same cell is tapped before and after the progress changes, so the saved index is the
    // only thing that differs between no reaction and an opened shop.
    Tap(offer->GetNode());
    EXPECT_EQ(shop.showShopCalls, 0);
    EXPECT_EQ(reactions, 0) << "no tap reaction either";

    SaveModule::SaveValue<int>(FarmTutorialModule::kProgressIndexKey, 15, false);
    Tap(offer->GetNode());
    EXPECT_EQ(shop.showShopCalls, 1);
    EXPECT_EQ(reactions, 1);
    Tap(Screen().shopButton->GetNode());
    EXPECT_EQ(shop.showShopCalls, 2);
}

TEST_F(BoostersScreensTest, WithoutAShopTheButtonsSayItOnce) {
    OpenScreen();
    // Called twice so that the count below tells a message logged once from one logged per call.
    Screen().ShowShop();
    Screen().ShowShop();
    int lines = 0;
    for (const auto& line : game.Platform().LogLines()) {
        lines += line.text.find("there is no shop screen") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(BoostersScreensTest, TheMarkShowsForNewBoostersStaysUnderTheShopAndGoesWhenTheScreenCloses) {
    EXPECT_FALSE(HudButton().IsMarked());
    Boosters().AddBooster(Booster(3.0f, 10.0f), 1);
    EXPECT_TRUE(HudButton().IsMarked());

    FakeShopScreen& shop = AddShop();
    OpenScreen();
    // Showing the shop hides the boosters screen without closing it, and hiding the shop brings it
    // back. The mark must last through both steps and go only with the screen's own Hide.
    shop.Show();
    Settle();
    EXPECT_FALSE(Screen().IsVisible());
    EXPECT_TRUE(HudButton().IsMarked()) << "covered, not closed";
    shop.Hide();
    Settle();
    EXPECT_TRUE(Screen().IsVisible());
    EXPECT_TRUE(HudButton().IsMarked());
    Screen().Hide();
    Settle();
    EXPECT_FALSE(HudButton().IsMarked());

    // Held boosters mark the button again at the next start.
    SaveModule::SyncMemoryFile();
    game.Launch();
    ASSERT_TRUE(game.RunUntilReady());
    EXPECT_TRUE(HudButton().IsMarked());
}

TEST_F(BoostersScreensTest, WhileBoostersAreLockedTheHudButtonOnlyReacts) {
    // Overwrites the true saved by SetUp. The tap must still reach the button's subscribers, which
    // is why the reaction count is 1 and not 0.
    SaveModule::SaveGlobalValue<bool>(FarmTutorialModule::kBoostersUnlockedKey, false);
    int reactions = 0;
    auto counting = HudButton().OnTutorialTap.Subscribe([&reactions] { ++reactions; });
    Tap(HudButton().GetNode());
    Settle();
    EXPECT_EQ(reactions, 1);
    EXPECT_FALSE(Screen().IsVisible());
}

TEST(FarmTutorialGatesTest, TheBoostersGateWorksItsDefaultOutAtEveryReadAndTheShopGateOpensAfterStep14) {
    GameTests::GameSession game;
    ASSERT_TRUE(game.RunUntilReady());
    auto index = [](int value) {
        SaveModule::SaveValue<int>(FarmTutorialModule::kProgressIndexKey, value, false);
    };
    // No unlock answer has been saved yet, so the result comes from tutorial progress: closed at
    // the start, open at 16 and closed again at 3.
    EXPECT_FALSE(FarmTutorialModule::BoostersUnlocked());
    index(16);
    EXPECT_TRUE(FarmTutorialModule::BoostersUnlocked());
    index(3);
    EXPECT_FALSE(FarmTutorialModule::BoostersUnlocked()) << "the first answer was not kept";
    // Progress is still 3 here, so the completed flag alone opens the gate. The explicit false
    // saved next outranks that flag.
    SaveModule::SaveGlobalValue<bool>("completed_farm_tutorial", true);
    EXPECT_TRUE(FarmTutorialModule::BoostersUnlocked());
    SaveModule::SaveGlobalValue<bool>(FarmTutorialModule::kBoostersUnlockedKey, false);
    EXPECT_FALSE(FarmTutorialModule::BoostersUnlocked()) << "a saved answer wins";

    // The completed flag is still true at this point, yet the shop stays closed at 14: its gate
    // goes by the index, or by prestige as the last check shows.
    index(14);
    EXPECT_FALSE(FarmTutorialModule::IsShopUnlocked());
    index(15);
    EXPECT_TRUE(FarmTutorialModule::IsShopUnlocked());
    index(0);
    SaveModule::SaveNLocationValue<int>(0, SaveModule::PrestigeKey, 1);
    EXPECT_TRUE(FarmTutorialModule::IsShopUnlocked()) << "open from the start past the first prestige";
}

// The ad-boost screen at "ad_boost_minutes" 120 and "ad_boost_max_amount" 6: a 720-minute cap.
struct AdBoostScreenTest : BoostersScreensTest {
    void SetUp() override {
        BoostersScreensTest::SetUp();
        SDK::RemoteConfig::AdBoostMinutes.SetValue(120);
        SDK::RemoteConfig::AdBoostMaxAmount.SetValue(6);
        game.Reachability().SetOnline(true);
        // The check is forced after the switch to online, so that its answer reflects the new
        // state.
        SDK::InternetConnectionChecker::ForceSingleCheck();
    }
    // Stores the moment the boost ends, not a length, so 0 means it ends now. The refresh must
    // come second, as it makes an open screen pick up the new time.
    void LeaveMinutes(double minutes) {
        Boosters().SetAdBoostTime(Engine::DateTime::Now().AddMinutes(minutes));
        Boosters().RefreshCurrentBoost();
    }
    static float X(const Engine::Ref<Engine::Node>& bar) { return bar->LocalPosition().x; }
};

TEST_F(AdBoostScreenTest, TheHoursAreTheMinutesOverSixty) {
    // Replaces the fixture's 120 before the screen is shown, so that 90 / 60 gives a fractional
    // hour. The same "1.5" must then appear in both the description and the button caption.
    SDK::RemoteConfig::AdBoostMinutes.SetValue(90);
    EXPECT_EQ(AdBoostScreen::HoursText(), "1.5");
    AdScreen().Show();
    EXPECT_EQ(AdScreen().activateBoostDescription->text,
              "Watch a video: more earnings for <color=#FFD81AFF>1.5 h<color=white>!");
    EXPECT_EQ(AdScreen().buttonCaption->text, "Boost now");
    EXPECT_EQ(AdScreen().timeLeft->text, "Inactive");
    EXPECT_TRUE(AdScreen().inactiveContainer->ActiveFlag());
    EXPECT_EQ(AdScreen().currentMultiplier->text, "x1");
    EXPECT_EQ(AdScreen().afterBoosterMultiplier.front()->text, "x2");
    LeaveMinutes(30.0);
    EXPECT_EQ(AdScreen().buttonCaption->text, "+1.5 h");
    EXPECT_TRUE(AdScreen().activeContainer->ActiveFlag());
    EXPECT_FALSE(AdScreen().inactiveContainer->ActiveFlag());
}

TEST_F(AdBoostScreenTest, TheBarsShowTheTimeLeftAndOneMoreVideoUpToTheCap) {
    struct Case {
        double minutesLeft;
        float current;
        float next;
    };
    // A bar sits at -10.775 when empty and at 0 when full. With 360 of 720 minutes left the
    // current bar is halfway, and the next one stands at (360 + 120) / 720 = 2/3, leaving a third
    // of the way: -10.775 / 3. At 720 another video adds nothing, so both stay at 0.
    const std::vector<Case> cases{
        {0.0, -10.775f, -10.775f * 5.0f / 6.0f},
        {360.0, -10.775f * 0.5f, -10.775f / 3.0f},
        {720.0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        LeaveMinutes(c.minutesLeft);
        // Reopening puts the bars in place at once, so they can be read with no time advanced.
        // Without it they would still be sliding from the previous case.
        AdScreen().Hide();
        AdScreen().Show();
        EXPECT_NEAR(X(AdScreen().progressBarCurrent), c.current, 1e-3f) << c.minutesLeft;
        EXPECT_NEAR(X(AdScreen().progressBarNext), c.next, 1e-3f) << c.minutesLeft;
    }
    // A refresh while open slides them over one second.
    LeaveMinutes(0.0);
    // The last case left the bar at 0, and it has not moved yet although the boost is already
    // over. After 1.1 seconds the slide has ended at the empty position.
    EXPECT_NEAR(X(AdScreen().progressBarCurrent), 0.0f, 1e-3f);
    game.Platform().Advance(1.1);
    EXPECT_NEAR(X(AdScreen().progressBarCurrent), -10.775f, 1e-3f);
}

TEST_F(AdBoostScreenTest, ARewardedVideoAddsTheMinutesAClosedOneNothingAndAtTheCapNoneIsShown) {
    AdScreen().Show();
    Settle();
    // The outcome is queued before the tap that plays the video. A closed video still counts as
    // shown, which is why the list below holds two entries for one reward.
    game.Ads().QueueClosed();
    Tap(AdScreen().enableButton->GetNode());
    game.Platform().Advance(1.0);
    EXPECT_FALSE(Boosters().IsAdBoostActive());

    game.Ads().QueueRewarded();
    Tap(AdScreen().enableButton->GetNode());
    game.Platform().Advance(1.0);
    EXPECT_NEAR(Boosters().AdBoostTimeLeft().TotalMinutes(), 120.0, 0.1);
    EXPECT_EQ(game.Ads().Shown(), (std::vector<std::string>{"ad_boost", "ad_boost"}));

    // Less than a minute of room: the button offers no video.
    LeaveMinutes(719.5);
    // Gives the screen time to update the button after the change. With 719.5 of 720 minutes used,
    // only half a minute of room is left.
    game.Platform().Advance(1.0);
    EXPECT_TRUE(AdScreen().enableButton->IsDisabled());
    game.Ads().QueueRewarded();
    Tap(AdScreen().enableButton->GetNode());
    game.Platform().Advance(1.0);
    EXPECT_EQ(game.Ads().Shown().size(), 2u);
    // With room again, a video fills what is left.
    LeaveMinutes(700.0);
    game.Platform().Advance(1.0);
    EXPECT_FALSE(AdScreen().enableButton->IsDisabled());
    game.Ads().QueueRewarded();
    Tap(AdScreen().enableButton->GetNode());
    game.Platform().Advance(1.0);
    EXPECT_NEAR(Boosters().AdBoostTimeLeft().TotalMinutes(), 720.0, 0.2);
}

}  // namespace
}  // namespace InterfaceTests
