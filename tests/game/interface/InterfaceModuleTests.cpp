/*
 * Checks how the interface module looks screens up by type, keeps its stack of open screens,
 * answers the back key, lays out the counter bars and raises its city and map events. The tests
 * work through the fixture: they make screens, press keys or tap nodes on its platform and move
 * time on with Advance. Visibility and the stack change at once, while nodes go inactive when the
 * closing animation has run, so some tests check once right after a call and again after
 * Advance(0.3).
 */
#include "game/interface/framework/InterfaceModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "game/core/Game.h"
#include "game/interface/InterfaceFixture.h"
#include "game/interface/InterfaceTestDoubles.h"

namespace InterfaceTests {
namespace {

using Core::Game;

class InterfaceModuleTest : public InterfaceFixture {
protected:
    // The back key reaches the module as Escape. Tests that care about press and release
    // separately call Key themselves.
    void PressBack() { Platform().PressKey(Engine::Key::Escape); }
};

// The lookup takes the first screen that can be cast to the asked type, whether or not it is open,
// and gives null when none fits.
TEST_F(InterfaceModuleTest, GetFindsTheFirstScreenOfATypeOrOfItsSubclasses) {
    class Base : public Interface::InterfaceScreen {};
    class Derived : public Base {};
    MakeScreen("Plain");
    auto& derived = MakeScreen<Derived>("Derived");
    // Made after the Derived one, so an exact match that comes later must still lose to an earlier
    // subclass.
    auto& base = MakeScreen<Base>("Base");
    auto& shop = MakeScreen<FakeShopScreen>("Shop");

    EXPECT_EQ(module->Get<Base>(), &derived);
    EXPECT_EQ(module->Get<Derived>(), &derived);
    // The interface is not a base of InterfaceScreen, so the match depends on the screen's dynamic
    // type.
    EXPECT_EQ(module->Get<Interface::IShopScreen>(), &shop);
    EXPECT_EQ(module->Get<FakeExitScreen>(), nullptr);
    (void)base;
}

// One row of the back key rule: the top screen closes when no ad plays and it is either no consent
// screen or consent is already configured.
struct BackKeyCase {
    const char* name;
    bool playingAd;
    bool consentOnTop;
    bool consentConfigured;
    bool topCloses;
};

class BackKeyTest : public InterfaceModuleTest, public ::testing::WithParamInterface<BackKeyCase> {};

// Two screens are stacked, so a closed top must also bring the one below back into view.
TEST_P(BackKeyTest, ClosesTheTopScreenUnlessAnAdPlaysOrConsentIsPending) {
    const BackKeyCase& c = GetParam();
    ads.playing = c.playingAd;
    module->services.ads = &ads;
    // This flag is static game state, so each case sets it, also when no consent screen is
    // involved.
    Game::SetGDPRConfigured(c.consentConfigured);
    auto& below = MakeScreen("Below");
    Interface::InterfaceScreen& top =
        c.consentOnTop ? static_cast<Interface::InterfaceScreen&>(MakeScreen<FakeConsentScreen>("Consent"))
                       : MakeScreen("Top");
    below.Show();
    top.Show();
    // Lets both opening animations finish, so the key meets settled screens.
    Advance(0.3);

    PressBack();
    // Exactly one of the two is visible after the press: the lower one if the top closed, the top
    // one if the key was ignored.
    EXPECT_NE(top.IsVisible(), c.topCloses);
    EXPECT_EQ(below.IsVisible(), c.topCloses);
}

// The name of a case becomes part of the test name, so it must be unique and made of letters and
// digits. The last case shows that a playing ad blocks the key even when consent is configured.
INSTANTIATE_TEST_SUITE_P(Cases, BackKeyTest,
                         ::testing::Values(BackKeyCase{"plain", false, false, false, true},
                                           BackKeyCase{"adPlaying", true, false, true, false},
                                           BackKeyCase{"consentPending", false, true, false, false},
                                           BackKeyCase{"consentConfigured", false, true, true, true},
                                           BackKeyCase{"consentAndAd", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With an empty stack the back key opens the exit screen instead of closing something, and it acts
// on the release rather than on the press.
TEST_F(InterfaceModuleTest, BackKeyWithNothingOpenShowsTheExitScreenOncePerRelease) {
    PressBack();  // no exit screen yet: nothing
    EXPECT_TRUE(module->ActiveScreens().empty());

    auto& exit = MakeScreen<FakeExitScreen>("Exit");
    Platform().Key(Engine::Key::Escape, true);
    // Holding the key for ten frames must not open anything.
    Platform().Frames(10);
    EXPECT_FALSE(exit.IsVisible());
    Platform().Key(Engine::Key::Escape, false);
    Platform().Frames(1);
    EXPECT_TRUE(exit.IsVisible());
    // Had the release been handled again in a later frame, the second handling would have closed
    // the exit screen that the first one opened.
    Platform().Frames(30);
    EXPECT_TRUE(exit.IsVisible());

    ads.playing = true;
    module->services.ads = &ads;
    // The exit screen is closed first, so the next press meets an empty stack and the ad is the
    // one thing that can hold it back.
    exit.Hide();
    Advance(0.3);
    PressBack();
    EXPECT_FALSE(exit.IsVisible());
}

TEST_F(InterfaceModuleTest, TheOptionsButtonOfTheSceneOpensItsScreenAndTheBackKeyClosesIt) {
    ASSERT_TRUE(game.RunUntilReady());
    // The test takes the first screen in the module's list to be the one the options button opens.
    auto* screen = module->screens.front().Get();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(IsActive(*screen));

    Platform().Tap(*module->optionsButton);
    EXPECT_TRUE(screen->IsVisible());
    // The button goes inactive as soon as the screen opens, before any animation time has passed.
    EXPECT_FALSE(OptionsActive());
    EXPECT_TRUE(module->IsAnyScreenOpened());
    Advance(0.3);
    EXPECT_FLOAT_EQ(ScaleX(*screen), 1.0f);

    PressBack();
    // Closing flips visibility and brings the button back at once; the screen's node and the
    // backdrop stay active until the animation has ended.
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_TRUE(OptionsActive());
    Advance(0.3);
    EXPECT_FALSE(IsActive(*screen));
    EXPECT_FALSE(BackdropActive());
}

// Hiding a screen in the background does nothing by itself, so closing all must also deal with A
// and B, which lie under C.
TEST_F(InterfaceModuleTest, CloseAllScreensEmptiesTheStack) {
    auto& a = MakeScreen("A");
    auto& b = MakeScreen("B");
    auto& c = MakeScreen("C");
    a.Show();
    b.Show();
    c.Show();
    Advance(0.3);

    module->CloseAllScreens();
    EXPECT_TRUE(module->ActiveScreens().empty());
    EXPECT_FALSE(module->IsAnyScreenOpened());
    EXPECT_TRUE(OptionsActive());
    Advance(0.3);
    for (auto* screen : {&a, &b, &c}) {
        EXPECT_FALSE(IsActive(*screen));
    }
    EXPECT_FALSE(BackdropActive());
}

// The overlay is a plain node outside the screen stack, so its active state alone decides whether
// it counts; a screen on the stack counts without it.
TEST_F(InterfaceModuleTest, TheUnlockFieldOverlayCountsAsAnOpenScreen) {
    EXPECT_FALSE(module->IsAnyScreenOpened());
    Engine::Node& overlay = Scene().CreateNode("UnlockFieldScreen");
    module->unlockFieldScreen = &overlay;
    EXPECT_TRUE(module->IsAnyScreenOpened());
    overlay.SetActive(false);
    EXPECT_FALSE(module->IsAnyScreenOpened());
    auto& a = MakeScreen("A");
    a.Show();
    EXPECT_TRUE(module->IsAnyScreenOpened());
}

// Swaps the five counters of the module for bare nodes with a known position, so the layout rules
// can be read from their flags and x values.
class BarsTest : public InterfaceModuleTest {
protected:
    BarsTest() {
        for (auto* ref : {&module->farmPassiveIncome, &module->cityPassiveIncomeDisplay,
                          &module->dollarsDisplay, &module->coinsDisplay, &module->diamondsDisplay}) {
            Engine::Node& node = Scene().CreateNode("Counter");
            // The x of 9 matches no expected layout, so a compared bar that was never moved shows
            // up. The y and z must survive every layout.
            node.SetLocalPosition({9.0f, 1.5f, 0.25f});
            *ref = &node;
        }
        // The counters and the shop are in place before Initialize runs, so the module starts with
        // these instead of its former ones.
        shop = &MakeScreen<FakeShopScreen>("Shop");
        module->Initialize();
    }

    // The expected active flags and x positions. The x of the dollars and of the city income is
    // not compared.
    struct Layout {
        bool farmIncome, cityIncome, dollars;
        float coinsX, diamondsX, farmIncomeX;
    };

    // The x values are checked for hidden bars too: the farm income must stand at -3.5 in the
    // city, where it is inactive.
    void ExpectLayout(const Layout& expected) {
        EXPECT_EQ(module->farmPassiveIncome->ActiveFlag(), expected.farmIncome);
        EXPECT_EQ(module->cityPassiveIncomeDisplay->ActiveFlag(), expected.cityIncome);
        EXPECT_EQ(module->dollarsDisplay->ActiveFlag(), expected.dollars);
        EXPECT_FLOAT_EQ(module->coinsDisplay->LocalPosition().x, expected.coinsX);
        EXPECT_FLOAT_EQ(module->diamondsDisplay->LocalPosition().x, expected.diamondsX);
        EXPECT_FLOAT_EQ(module->farmPassiveIncome->LocalPosition().x, expected.farmIncomeX);
        for (auto* ref : {&module->farmPassiveIncome, &module->coinsDisplay, &module->diamondsDisplay}) {
            EXPECT_FLOAT_EQ((*ref)->LocalPosition().y, 1.5f);
            EXPECT_FLOAT_EQ((*ref)->LocalPosition().z, 0.25f);
        }
    }

    FakeShopScreen* shop = nullptr;
};

TEST_F(BarsTest, TheShopShowsTheDollarBarsOnTheFarmAndInTheCity) {
    // Showing the dollars moves the coins from 0 to 2.25 and the diamonds from 3.65 to 5.35. The
    // farm income moves from -3.5 to -4.14 just for the shop on the farm.
    const Layout farm{true, false, false, 0.0f, 3.65f, -3.5f};
    const Layout city{false, true, true, 2.25f, 5.35f, -3.5f};
    const Layout shopOnFarm{true, false, true, 2.25f, 5.35f, -4.14f};

    shop->Show();
    ExpectLayout(shopOnFarm);
    shop->Hide();
    ExpectLayout(farm);

    // This sets the game's flag without going through ControlCity, so the layout is first checked
    // once the shop opens and applies it.
    Game::SetCityActive(true);
    shop->Show();
    ExpectLayout(city);
    shop->Hide();
    // The city already shows its dollars, so closing the shop leaves the layout as it was.
    ExpectLayout(city);
}

// ControlCity keeps the module, the game flag, the top node and the bars in step; a repeated call
// with the same value raises no event.
TEST_F(BarsTest, TheCitySwitchRaisesItsEventOnlyOnAChange) {
    Engine::Node& top = Scene().CreateNode("Top");
    module->top = &top;
    int changes = 0;
    module->OnCityStateChange.Add([&changes] { ++changes; });

    module->ControlCity(true);
    module->ControlCity(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(module->IsCityActive());
    EXPECT_TRUE(Game::IsCityActive());
    EXPECT_FALSE(top.ActiveFlag());
    ExpectLayout({false, true, true, 2.25f, 5.35f, -3.5f});

    module->ControlCity(false);
    module->ControlCity(false);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(module->IsCityActive());
    EXPECT_FALSE(Game::IsCityActive());
    EXPECT_TRUE(top.ActiveFlag());
    ExpectLayout({true, false, false, 0.0f, 3.65f, -3.5f});
}

// The event carries no value, so a listener has to ask IsLocationsMapOpened which way the map
// went.
TEST_F(InterfaceModuleTest, TheLocationsMapRaisesItsEventOnShowAndHide) {
    int changes = 0;
    module->OnMapStateChange.Add([&changes] { ++changes; });
    module->HideOpenedMaps();  // no map: nothing happens
    EXPECT_EQ(changes, 0);

    Engine::Node& node = Scene().CreateNode("LocationsMap");
    auto& map = node.AddComponent<Interface::InterfaceElement>();
    // Set before the map's first frame, so the next HideOpenedMaps meets a closed map and must
    // stay silent.
    map.startVisible = false;
    module->locationsMap = &map;

    module->HideOpenedMaps();
    EXPECT_EQ(changes, 0);
    module->ShowLocationsMap();
    EXPECT_TRUE(module->IsLocationsMapOpened());
    EXPECT_EQ(changes, 1);
    module->HideOpenedMaps();
    EXPECT_FALSE(module->IsLocationsMapOpened());
    EXPECT_EQ(changes, 2);
}

TEST_F(InterfaceModuleTest, TheWelcomeMessageFlagIsAGlobalSaveKey) {
    EXPECT_FALSE(module->ShowedWelcomeMessage());
    module->SetShowedWelcomeMessage(true);
    // Reading the key with a default of false proves that the true was really stored under this
    // global name.
    EXPECT_TRUE(Core::Modules::SaveModule::LoadGlobalValue<bool>("showed_welcome_message", false));
    EXPECT_TRUE(module->ShowedWelcomeMessage());
}

}  // namespace
}  // namespace InterfaceTests
