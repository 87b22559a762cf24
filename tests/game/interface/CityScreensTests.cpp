/*
 * Covers the city's screens and the navigation bar that leads to them: the shop list and its
 * purchases, the upgrade screen with its product views and material bars, and the rules for
 * unlocking, showing and marking the bar's buttons. Tests usually set rank, currency or save
 * values directly, refresh or raise the matching event, and then read node flags, texts and
 * positions. City objects are tapped through the city camera, screen elements through the default
 * one. A few look and bar calculations are static and are tested without a running game.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/gameplay/city/CityGame.h"
#include "game/interface/buttons/CityNavigationButton.h"
#include "game/interface/buttons/FarmNavigationButton.h"
#include "game/interface/buttons/MapNavigationButton.h"
#include "game/interface/framework/InterfaceElement.h"
#include "game/interface/hud/NavigationManager.h"
#include "game/interface/screens/ProductBar.h"
#include "game/interface/screens/ProductView.h"
#include "game/interface/screens/PurchaseShopScreen.h"
#include "game/interface/screens/ShopTile.h"
#include "game/interface/screens/ShopUpgradeScreen.h"

namespace CityTests {
namespace {

using Interface::Screens::ProductView;
using Interface::Screens::PurchaseShopScreen;
using Interface::Screens::ShopUpgradeScreen;

// Gives the tests short access to the two screens and the bar, which are looked up again on each
// call, so the accessors also work after a relaunch.
struct CityScreensTest : CityGame {
    static PurchaseShopScreen& Purchase() { return *Interface().Get<PurchaseShopScreen>(); }
    static ShopUpgradeScreen& Upgrade() { return *Interface().Get<ShopUpgradeScreen>(); }
    static Interface::NavigationManager& Bar() {
        return *Interface().top->GetScene().FindAll<Interface::NavigationManager>().front();
    }
    // Sets the rank on the module directly, with no experience earned; tests that depend on a
    // button's lock call its own refresh afterwards.
    static void SetRank(int rank) { Core::Game::Get<Core::Modules::ExperienceModule>()->SetRank(rank); }
    // Taps a city object through the city camera, looking at it first as a player's pan would.
    void TapInCity(const Engine::Node& node) {
        Engine::Node& camera = Core::Game::References()->cityCamera->GetNode();
        Engine::Vector3 position = camera.Position();
        position.x = node.Position().x;
        camera.SetPosition(position);
        game.Platform().Tap(node, Core::Game::References()->cityCamera.Get());
        game.Platform().Advance(0.3);
    }
    void TapOn(const Engine::Node& node) {
        game.Platform().Tap(node);
        game.Platform().Advance(0.6);
    }
};

// Tile i stands at column i % 2 and row i / 2, with columns 5.75 apart and rows 6.5 downwards:
// tile 3 is at (5.75, -6.5) and tile 4 starts the third row at (0, -13).
TEST_F(CityScreensTest, TilesStandTwoPerRowAtTheirBuildPrices) {
    const auto& tiles = Purchase().Tiles();
    ASSERT_EQ(tiles.size(), 15u);
    const Engine::Vector2 expected[] = {
        {0.0f, 0.0f}, {5.75f, 0.0f}, {0.0f, -6.5f}, {5.75f, -6.5f}, {0.0f, -13.0f}};
    const auto& prices = Core::Game::Economy().ShopsBuildPrices();
    for (std::size_t i = 0; i < 5; ++i) {
        const Engine::Vector3 at = tiles[i]->GetNode().LocalPosition();
        EXPECT_FLOAT_EQ(at.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(at.y, expected[i].y) << i;
        EXPECT_DOUBLE_EQ(tiles[i]->Price(), prices[i]) << i;
        // The button holds a price of its own, which has to agree with the tile's or the player
        // would be charged something other than what is shown.
        EXPECT_DOUBLE_EQ(tiles[i]->purchaseButton->PurchasePrice(), prices[i]) << i;
    }
}

// Follows one purchase from the tap on an empty slot to the restart. The slot tapped in the city
// is remembered by the screen, and the tile's purchase builds there.
TEST_F(CityScreensTest, ATilePurchaseBuildsOnTheSelectedSlotReportsItAndStaysBought) {
    // Clears the obstacle directly and refreshes the slot so that its empty marker can be tapped,
    // without paying for a bulldozer.
    Slot(3).obstacle->SetRemoved(true);
    Slot(3).Refresh();
    Interface().ControlCity(true);
    TapInCity(Slot(3).emptySlot->GetNode());
    ASSERT_TRUE(Purchase().IsVisible());
    EXPECT_EQ(Purchase().SelectedSlot(), &Slot(3));

    // Too few dollars: the button's reaction and nothing else.
    Interface::Screens::ShopTile& second = *Purchase().Tiles().at(1).Get();
    // One dollar short is the closest refusal: no shop, no report, and the screen stays open for
    // another try.
    Currency().Dollars().SetCurrent(second.Price() - 1.0);
    TapOn(second.purchaseButton->GetNode());
    EXPECT_FALSE(Slot(3).HasAssignedShop());
    EXPECT_TRUE(Purchase().IsVisible());
    EXPECT_EQ(EventCount("city_shop_purchase"), 0);

    // Five dollars over the price must leave exactly 5, which shows that the price was taken once
    // and in full.
    Currency().Dollars().SetCurrent(second.Price() + 5.0);
    TapOn(second.purchaseButton->GetNode());
    // Tiles and the city's buildings share their order, so the second tile builds
    // availableBuildings[1].
    EXPECT_EQ(Slot(3).AssignedShopId(), City().availableBuildings[1].i2Key);
    EXPECT_DOUBLE_EQ(Dollars(), 5.0);
    EXPECT_FALSE(Purchase().IsVisible());
    const auto purchases = Events("city_shop_purchase");
    ASSERT_EQ(purchases.size(), 1u);
    // The first parameter of the first event carries the key of the shop that was bought.
    EXPECT_EQ(std::get<std::string>(purchases.front().front().value), City().availableBuildings[1].i2Key);
    EXPECT_FALSE(second.purchaseButton->GetNode().ActiveFlag());

    SaveModule::SyncMemoryFile();
    Relaunch();
    // The tiles are fetched anew, since `second` refers to one from before the relaunch. The
    // neighbouring tile is checked too, to show that just the bought one lost its button.
    EXPECT_FALSE(Purchase().Tiles().at(1)->purchaseButton->GetNode().ActiveFlag());
    EXPECT_TRUE(Purchase().Tiles().at(0)->purchaseButton->GetNode().ActiveFlag());
}

// At level 50 the shop has two shelves, so two products are unlocked, the third shows the level
// that will unlock it and the fourth is locked.
TEST_F(CityScreensTest, TheUpgradeScreenShowsUnlockedUnlockLevelAndLockedProductsAndTheLooks) {
    BuyField(0, 0, 10);
    Gameplay::City::Shop& shop = Build(0, 0);
    shop.MathParams()->SetLevel(50);
    // Raised by hand after the level is set, so that whatever listens for level changes works from
    // the new value.
    shop.MathParams()->OnLevelChange.Raise();
    ASSERT_EQ(shop.Shelves(), 2);
    Interface().ControlCity(true);
    // Looks are numbered from 0, so a shop with two shelves is drawn with variants[1]; that
    // renderer is the one to tap.
    TapInCity(shop.variants[1].renderer->GetNode());
    ASSERT_TRUE(Upgrade().IsVisible());
    EXPECT_EQ(Upgrade().CurrentShop(), &shop);
    // One row per product view, in the order unlocked, unlock level, locked. Exactly one of the
    // three is true in each row, so the containers exclude each other.
    const std::vector<std::vector<bool>> parts{
        {true, false, false}, {true, false, false}, {false, true, false}, {false, false, true}};
    for (std::size_t i = 0; i < 4; ++i) {
        ProductView& view = *Upgrade().productsViews[i].Get();
        EXPECT_EQ((std::vector<bool>{view.UnlockedContainer()->ActiveFlag(),
                                     view.UnlockLevelContainer()->ActiveFlag(),
                                     view.LockedContainer()->ActiveFlag()}),
                  parts[i])
            << i;
    }
    // The third product's text has to name level 200, the step at which it opens.
    EXPECT_EQ(Upgrade().productsViews[2]->unlockLevel->text.find("200") != std::string::npos, true);
    EXPECT_EQ(Upgrade().currentShop->sprite, shop.variants[1].renderer->sprite);
    EXPECT_EQ(Upgrade().ScreenTitle().find(':'), std::string::npos);
    EXPECT_FALSE(Upgrade().maxedContainer->ActiveFlag());

    // At the last shelf level no reward is left: the maxed notice instead of a preview.
    shop.MathParams()->SetLevel(350);
    shop.MathParams()->OnLevelChange.Raise();
    game.Platform().Frames(1);
    EXPECT_TRUE(Upgrade().maxedContainer->ActiveFlag());
    EXPECT_FALSE(Upgrade().nextShop->GetNode().ActiveFlag());
    EXPECT_EQ(Upgrade().currentShop->sprite, shop.variants[3].renderer->sprite);
}

// The current look is the shelf count less one. The preview has to be ahead of it even when the
// next reward adds no shelf: one shelf now and one next still previews look 1, not 0. With four
// shelves there is nothing further, so it stays at 3.
TEST(ShopLooksTest, TheNextLookIsAtLeastTheOneAfterAndNeverBeyondTheLast) {
    struct Case {
        int shelves, nextShelves, current, next;
    };
    for (const Case& c : {Case{1, 1, 0, 1}, Case{1, 2, 0, 1}, Case{2, 3, 1, 2}, Case{4, 4, 3, 3}}) {
        EXPECT_EQ(ShopUpgradeScreen::CurrentLook(c.shelves), c.current);
        EXPECT_EQ(ShopUpgradeScreen::NextLook(c.shelves, c.nextShelves), c.next);
    }
}

// A need of zero or less puts the bar at its empty position instead of dividing by it. One unit of
// a needed two gives -4.5, and five of two stops at 0, the full position, rather than running past
// it. The production text keeps two decimals, so 1.234 reads 1.23, and a zero rate is plain "0".
TEST(ProductBarTextTest, TheRawMaterialBarNeverGoesToNaNAndTheUnitFollowsTheLanguage) {
    EXPECT_FLOAT_EQ(ProductView::BarTarget(0.0f, 0.0f), ProductView::kBarEmptyX);
    EXPECT_FLOAT_EQ(ProductView::BarTarget(3.0f, -1.0f), ProductView::kBarEmptyX);
    EXPECT_FLOAT_EQ(ProductView::BarTarget(1.0f, 2.0f), -4.5f);
    EXPECT_FLOAT_EQ(ProductView::BarTarget(5.0f, 2.0f), 0.0f);
    EXPECT_EQ(Interface::Screens::ProductBar::ProductionText(0.0f, false), "0/s");
    EXPECT_EQ(Interface::Screens::ProductBar::ProductionText(1.234f, true), "1.23/秒");
}

// Watches the bar frame by frame through one production cycle, because the slide and the jump are
// visible just between the resting positions.
TEST_F(CityScreensTest, TheRawMaterialBarSlidesInAsMaterialsComeAndJumpsBackAfterASale) {
    // A base of 4 with no change fixes the need at 4, the figure the loop passes to BarTarget.
    SDK::RemoteConfig::RawMaterialsBaseValue.SetValue(4.0f);
    SDK::RemoteConfig::RawMaterialsChangeValue.SetValue(0.0f);
    BuyField(0, 0, 1);
    Gameplay::City::Shop& shop = Build(0, 0);
    Interface().ControlCity(true);
    ProductView& view = *Upgrade().productsViews[0].Get();
    const float fullFill = view.progressFill->size.x;
    Upgrade().ShowForShop(shop);
    game.Platform().Advance(0.5);
    const Gameplay::City::Product& product = shop.products.front();
    float last = view.progressBar->LocalPosition().x;
    bool slid = false;
    bool jumped = false;
    // Allows 720 frames, twelve seconds at 60 frames a second, and stops early at the first sale.
    // If no sale comes, `jumped` stays false and the test fails rather than hanging.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        const float before = product.Materials;
        game.Platform().Frames(1);
        const float x = view.progressBar->LocalPosition().x;
        // The bar has moved right since the last frame yet is still short of its target, which a
        // direct jump to the target would never show. The small margins keep rounding from passing
        // for movement.
        if (x > last + 1e-4f && x < ProductView::BarTarget(product.Materials, 4.0f) - 1e-4f) {
            slid = true;  // between its start and its target: a slide
            // The fill's width follows the bar: at kBarEmptyX it is zero, halfway to 0 it is half
            // of fullFill, and at 0 it is the whole.
            EXPECT_NEAR(view.progressFill->size.x, fullFill * (1.0f - x / ProductView::kBarEmptyX), 1e-3f);
        }
        // Materials fall when a finished product is sold. The bar then has to be exactly at its
        // empty position a quarter of a second later, with the fill hidden.
        if (product.Materials < before) {
            game.Platform().Advance(0.25);
            EXPECT_FLOAT_EQ(view.progressBar->LocalPosition().x, ProductView::kBarEmptyX);
            EXPECT_FALSE(view.progressFill->GetNode().ActiveFlag());
            jumped = true;
            break;
        }
        last = x;
    }
    // Both flags are needed, since the checks inside the loop would be skipped silently if neither
    // movement occurred.
    EXPECT_TRUE(slid);
    EXPECT_TRUE(jumped);
}

// No field is bought before the shop is built, so its product gets no vegetables. The missing
// supply has to show in both places, the large view and the small bar, along with a rate of zero.
TEST_F(CityScreensTest, AProductWithoutSupplyShowsTheNoMaterialsBarAndIcon) {
    Gameplay::City::Shop& shop = Build(0, 3);
    Interface().ControlCity(true);
    Upgrade().ShowForShop(shop);
    game.Platform().Advance(0.5);
    EXPECT_TRUE(Upgrade().productsViews[0]->noMaterialsBar->ActiveFlag());
    EXPECT_TRUE(Upgrade().productsBars[0]->noMaterialsIcon->ActiveFlag());
    EXPECT_EQ(Upgrade().productsBars[0]->production->text, "0/s");
}

// Either condition is enough: rank 20 opens the button with the tutorial untouched, and tutorial
// progress 1 opens it at rank 19. Lock icon and caption have to agree with the state.
TEST_F(CityScreensTest, TheCityButtonUnlocksAtItsRankOrOnceTheTutorialOpensIt) {
    auto& city = *Bar().cityButton.Get();
    struct Case {
        int rank, tutorial;
        bool unlocked;
    };
    for (const Case& c : {Case{19, 0, false}, Case{19, 1, true}, Case{20, 0, true}, Case{20, 1, true}}) {
        SaveModule::SaveGlobalValue<int>(Core::Modules::CityTutorialModule::kProgressIndexKey, c.tutorial);
        SetRank(c.rank);
        // Has the button work out its lock again from the rank and the saved progress, so both are
        // set first.
        city.SetLockState();
        EXPECT_EQ(city.IsUnlocked(), c.unlocked) << c.rank << " " << c.tutorial;
        EXPECT_EQ(city.lockIcon->ActiveFlag(), !c.unlocked);
        EXPECT_EQ(city.caption->text, c.unlocked ? "City" : "Rank 20");
    }
}

// Rank 8 opens the map; below it, one of two save flags or an earlier visit to the map does.
TEST_F(CityScreensTest, TheMapButtonUnlocksAtItsRankWithASaveFlagOrOnceTheMapWasOpened) {
    auto& map = *Bar().mapButton.Get();
    struct Case {
        int rank;
        // Names the save flag to set for the case. "opened" is not a key itself: it stands for the
        // case where "first_locations_open" is saved as false.
        const char* flag;
        bool unlocked;
    };
    for (const Case& c : {Case{7, "", false}, Case{8, "", true}, Case{7, "map_unlocked", true},
                          Case{7, "map_unlocked_v2", true}, Case{7, "opened", true}}) {
        // Both flags are written for each case, true or false, so a flag set by an earlier case
        // cannot unlock a later one.
        for (const char* key : {"map_unlocked", "map_unlocked_v2"}) {
            SaveModule::SaveGlobalValue<bool>(key, std::string(key) == c.flag);
        }
        SaveModule::SaveGlobalValue<bool>("first_locations_open", std::string(c.flag) != "opened");
        SetRank(c.rank);
        map.SetLockState();
        EXPECT_EQ(map.IsUnlocked(), c.unlocked) << c.rank << " " << c.flag;
        EXPECT_EQ(map.caption->text, c.unlocked ? "Map" : "Rank 8");
    }
}

TEST_F(CityScreensTest, ALockedCityButtonTapDoesNothingAtAll) {
    SaveModule::SaveGlobalValue<int>(Core::Modules::CityTutorialModule::kProgressIndexKey, 0);
    SetRank(1);
    // With this field bought, SetFarmButtons shows the city button even though it is locked; a
    // hidden button would make the tap below prove nothing.
    SaveModule::SaveValue<bool>("field_1_isPurchased", true, false);
    Bar().SetFarmButtons();
    auto& city = *Bar().cityButton.Get();
    ASSERT_TRUE(city.GetNode().ActiveFlag());
    // Earlier steps may already have made sounds or pulses, so the counts are compared with these
    // rather than with zero.
    const std::size_t sounds = game.Platform().Sounds().Played().size();
    const std::size_t pulses = game.Haptics().Pulses().size();
    TapOn(city.GetNode());
    EXPECT_EQ(game.Platform().Sounds().Played().size(), sounds);
    EXPECT_EQ(game.Haptics().Pulses().size(), pulses);
    EXPECT_FALSE(Interface().IsCityActive());
    EXPECT_TRUE(city.GetNode().ActiveFlag());
}

// Walks from farm to map to city and back. At each stop the bar hides the button of the current
// view, and away from the farm the farm button moves into the place that was freed.
TEST_F(CityScreensTest, TheBarShowsTheTwoViewsThePlayerIsNotIn) {
    SetRank(25);
    SaveModule::SaveValue<bool>("field_1_isPurchased", true, false);
    SaveModule::SaveGlobalValue<bool>("map_unlocked_v2", true);
    // A stand-in map until the locations map is built.
    Engine::Node& mapNode = game.App().GetScene().CreateNode("LocationsMap");
    auto& stand = mapNode.AddComponent<Interface::InterfaceElement>();
    stand.startVisible = false;
    Interface().locationsMap = &stand;
    Interface::NavigationManager& bar = Bar();
    bar.SetFarmButtons();
    auto& city = bar.cityButton->GetNode();
    auto& map = bar.mapButton->GetNode();
    auto& farm = bar.farmButton->GetNode();
    // Reads the buttons in the order city, map, farm; the lists below use the same order.
    auto shown = [&] { return std::vector<bool>{city.ActiveFlag(), map.ActiveFlag(), farm.ActiveFlag()}; };
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));

    TapOn(map);
    EXPECT_TRUE(Interface().IsLocationsMapOpened());
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true}));
    EXPECT_FLOAT_EQ(farm.LocalPosition().x, map.LocalPosition().x);

    // Going from the map straight to the city has to close the map as well, since the two views
    // replace one another.
    TapOn(city);
    EXPECT_FALSE(Interface().IsLocationsMapOpened());
    EXPECT_TRUE(Interface().IsCityActive());
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true}));
    EXPECT_FLOAT_EQ(farm.LocalPosition().x, city.LocalPosition().x);
    EXPECT_EQ(EventCount("open_city"), 1);

    TapOn(farm);
    EXPECT_FALSE(Interface().IsCityActive());
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));

    TapOn(city);
    // A change of location while the city is open puts the bar back to its farm layout without a
    // tap.
    Core::Game::OnLocationChange.Raise();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
}

// The icon needs all of these at once: an unlocked city, the player on the farm, an obstacle left,
// and coins for the bulldozer. The test breaks them one after another.
TEST_F(CityScreensTest, TheCityInfoIconShowsWhenAnObstacleCanBeClearedOnTheFarm) {
    SetRank(25);
    auto& city = *Bar().cityButton.Get();
    auto& coins = Currency().Coins();
    coins.SetCurrent(0.0);
    city.SetInfoIcon();
    EXPECT_FALSE(city.infoIcon->ActiveFlag());
    // Exactly the price is enough. The icon is not refreshed by hand here, so it has to react to
    // the change in coins by itself.
    coins.SetCurrent(City().CurrentBulldozerPrice());
    EXPECT_TRUE(city.infoIcon->ActiveFlag());
    // In the city the icon would point to where the player already is, so it goes out although the
    // coins still suffice.
    Interface().ControlCity(true);
    city.SetInfoIcon();
    EXPECT_FALSE(city.infoIcon->ActiveFlag());
    Interface().ControlCity(false);
    // With no obstacle left there is nothing to pay for, so even a huge balance must not light the
    // icon.
    for (const auto& slot : City().slots) {
        slot->obstacle->SetRemoved(true);
    }
    coins.SetCurrent(1e15);
    EXPECT_FALSE(city.infoIcon->ActiveFlag());
    // Rank 1 with tutorial progress 0 is the locked state, in which the icon stays off whatever
    // the balance.
    SetRank(1);
    SaveModule::SaveGlobalValue<int>(Core::Modules::CityTutorialModule::kProgressIndexKey, 0);
    SaveModule::SaveGlobalValue<bool>("0_obstacle_removed", false);
    // One coin more than before makes this a real change of the balance, giving the icon a reason
    // to be worked out again.
    coins.SetCurrent(1e15 + 1);
    EXPECT_FALSE(city.infoIcon->ActiveFlag());
}

}  // namespace
}  // namespace CityTests
