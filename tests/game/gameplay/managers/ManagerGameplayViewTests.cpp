/*
 * Tests the manager badge shown for fields and for the farm: its lock, booster buttons, hire mark
 * and drawn character. A test changes the level, assigned manager, coins or remote config,
 * refreshes the badge where needed and reads the nodes a player would see. Field and farm badges
 * share one class and differ in the workplace their selection points at. Taps go through the
 * simulated platform, and tests advance time before they check screens, videos or booster state.
 * The ads setting is static and shared between tests, so those that switch it on set it back to
 * false at their end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/ManagerBadgeGame.h"
#include "game/core/modules/ConfigModule.h"
#include "game/core/modules/FarmersModule.h"
#include "game/gameplay/farm/field/ManagerCharacter.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/screens/SelectFarmerScreen.h"

namespace Gameplay::Managers {
namespace {

using GameTests::ManagerBadgeGame;

struct ManagerGameplayViewTest : ManagerBadgeGame {
    // Field 0 unlocks at level 4, so its badge starts out locked.
    void SetUp() override { StartWithFieldZeroAt(1); }

    static std::string LockText(const ManagerGameplayView& badge) { return badge.unlockLevel->text; }
    static bool Shown(const Engine::Ref<Engine::Node>& node) { return node.Get()->ActiveFlag(); }
};

TEST(ManagerCharacterTest, CharactersAreOneByTheirNameAndHashByIt) {
    const auto character = [](const char* name, const char* key, const char* icon) {
        Farm::ManagerCharacter made;
        made.name = name;
        made.i2Key = key;
        made.icon = icon;
        return made;
    };
    // The two adas differ in key and icon yet must be equal, while bruno shares both with the
    // first ada and differs by name alone. Equal characters have to hash alike, or an unordered
    // container could hold the same one twice.
    const Farm::ManagerCharacter ada = character("ada", "farmer_ada", "icon_a");
    const Farm::ManagerCharacter adaAgain = character("ada", "other_key", "icon_b");
    const Farm::ManagerCharacter bruno = character("bruno", "farmer_ada", "icon_a");
    EXPECT_EQ(ada, adaAgain);
    EXPECT_NE(ada, bruno);
    EXPECT_EQ(std::hash<Farm::ManagerCharacter>{}(ada), std::hash<Farm::ManagerCharacter>{}(adaAgain));
    // A character made without any values has the fixed hash 0.
    EXPECT_EQ(std::hash<Farm::ManagerCharacter>{}(Farm::ManagerCharacter{}), 0u);
}

TEST_F(ManagerGameplayViewTest, TheLockFollowsTheLevelTheFirstTimeBadgeAndAnAssignedManager) {
    // The expected text is built from the translation, so the test does not depend on the wording
    // of one language.
    const std::string level = Core::Game::Localization().GetTranslation("level_levelnumber");
    ManagerGameplayView& first = BadgeOf(FieldAt(0));
    ManagerGameplayView& second = BadgeOf(FieldAt(1));
    // Only the second badge is set by hand here. The first is read without such a call, so its
    // text must already be in place from the start.
    second.SetUnlockLevel();
    EXPECT_EQ(LockText(second), level + " 20");
    EXPECT_EQ(LockText(first), level + " 4");

    struct Case {
        int field;
        int level;
        bool assigned;
        bool unlocked;
    };
    // The cases run on one game and carry their state forward. Field 1 opens at level 20 and field
    // 0 at level 4. The last row takes field 1 back to level 1, where the assigned manager alone
    // keeps it open; it comes last because an assignment is not undone between cases.
    const std::vector<Case> cases{
        {1, 3, false, false}, {1, 20, false, true}, {0, 3, false, false},
        {0, 4, false, true},  {1, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " at " + std::to_string(c.level));
        SetLevel(c.field, c.level);
        if (c.assigned) {
            AssignManagerTo(c.field);
        }
        // IsUnlocked is read before the refresh and has to be right by itself; the lock and the
        // shine are read after it.
        ManagerGameplayView& badge = BadgeOf(FieldAt(c.field));
        EXPECT_EQ(badge.IsUnlocked(), c.unlocked);
        badge.RefreshBoosterButton();
        EXPECT_EQ(Shown(badge.lockContainer), !c.unlocked);
        EXPECT_EQ(badge.shineAnimation->Enabled(), c.unlocked);
    }
    // The farm's badge is open although this test gave the farm neither a level nor a manager.
    EXPECT_TRUE(BadgeOf(TheFarm()).IsUnlocked());
    EXPECT_FALSE(Shown(BadgeOf(TheFarm()).lockContainer));
}

TEST_F(ManagerGameplayViewTest, ATapOnALockedBadgeOpensNothingAndAnOpenOneOpensTheDraw) {
    SetLevel(0, 3);
    ManagerGameplayView& badge = BadgeOf(FieldAt(0));
    Tap(*badge.openManagersScreenButton.Get());
    // The same half second lets the screen open in the second part, so finding none here does not
    // come from looking too early.
    game.Platform().Advance(0.5);
    EXPECT_FALSE(Module().IsAnyScreenOpened());

    SetLevel(0, 4);
    Tap(*badge.openManagersScreenButton.Get());
    game.Platform().Advance(0.5);
    auto* draw = Module().Get<Interface::SelectFarmerScreen>();
    ASSERT_NE(draw, nullptr);
    EXPECT_TRUE(draw->IsVisible());
    // Compared by address: the screen must work on field 0's own collection, not on a copy or on
    // another field's.
    EXPECT_EQ(draw->CurrentCollection(), &CollectionOf(0));
}

TEST_F(ManagerGameplayViewTest, TheBoosterButtonTakesTheTapByTheVideoRuleAndTheTutorialTap) {
    AssignManagerTo(0);
    ManagerGameplayView& badge = BadgeOf(FieldAt(0));
    // The first three members are the inputs; the last two tell which of the two buttons accepts a
    // tap.
    struct Case {
        bool forAds;
        bool tutorialDone;
        bool running;
        bool plainTakes;
        bool videoTakes;
    };
    // A running booster blocks both buttons. Otherwise the video button takes the tap when
    // boosters are bought with ads and the tutorial is done, and the plain button in the other
    // cases. With ads on but the tutorial open, the plain button still works, so the tutorial tap
    // needs no video.
    const std::vector<Case> cases{
        {false, false, false, true, false}, {false, true, false, true, false},
        {false, true, true, false, false},  {true, false, false, true, false},
        {true, true, false, false, true},   {true, true, true, false, false},
        {true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.forAds) + std::to_string(c.tutorialDone) + std::to_string(c.running));
        SDK::RemoteConfig::ManagersBoostersForAds.SetValue(c.forAds);
        // The end date alone decides whether the booster runs. Five minutes ahead means running;
        // Min lies so far back that the cooldown is over too, which leaves the button free.
        CollectionOf(0).SetTutorialComplete(c.tutorialDone);
        CollectionOf(0).AssignedManager()->boosterEndDate =
            c.running ? Engine::DateTime::Now().AddMinutes(5.0) : Engine::DateTime::Min();
        badge.RefreshBoosterButton();
        EXPECT_EQ(badge.TutorialTap(), !c.tutorialDone);
        EXPECT_EQ(!badge.activateBoosterButton->IsDisabled(), c.plainTakes);
        EXPECT_EQ(!badge.rewardedBoosterButton->IsDisabled(), c.videoTakes);
        EXPECT_EQ(Shown(badge.rewardedIcon), c.videoTakes);
        // The button has two heights, one for each state. The countdown is shown or hidden through
        // the parent of its label, not through the label itself.
        EXPECT_FLOAT_EQ(badge.activateBoosterButton->GetNode().LocalPosition().y,
                        c.running ? badge.countdownButtonPosition : badge.activateButtonPosition);
        EXPECT_EQ(badge.boosterTimer->GetNode().Parent()->ActiveFlag(), c.running);
    }
    SDK::RemoteConfig::ManagersBoostersForAds.SetValue(false);
}

TEST_F(ManagerGameplayViewTest, OnlyAWatchedVideoStartsTheBoosterWhenVideosBuyIt) {
    AssignManagerTo(0);
    SDK::RemoteConfig::ManagersBoostersForAds.SetValue(true);
    CollectionOf(0).SetTutorialComplete(true);
    ManagerGameplayView& badge = BadgeOf(FieldAt(0));
    badge.RefreshBoosterButton();
    Engine::Node& button = badge.activateBoosterButton->GetNode();

    // The outcome of a video is queued before the tap that plays it. A video closed early brings
    // no reward, so the manager must still be idle after three seconds.
    game.Ads().QueueClosed();
    Tap(*badge.rewardedBoosterButton.Get());
    game.Platform().Advance(3.0);
    EXPECT_FALSE(CollectionOf(0).AssignedManager()->IsActive());

    game.Ads().QueueRewarded();
    // This tap is aimed at the plain button's node. With ads on and the tutorial done that button
    // is disabled and the video button takes the tap, so the booster starts through the rewarded
    // video.
    game.Platform().Tap(button);
    game.Platform().Advance(3.0);
    EXPECT_TRUE(CollectionOf(0).AssignedManager()->IsActive());
    SDK::RemoteConfig::ManagersBoostersForAds.SetValue(false);
}

TEST_F(ManagerGameplayViewTest, ARunningBoosterGlowsCountsDownAndGoesBackWithinASecondOfItsEnd) {
    AssignManagerTo(0);
    ManagerGameplayView& badge = BadgeOf(FieldAt(0));
    const auto& config = *Core::Game::Get<Core::Modules::ConfigModule>();
    // The state before the booster is checked too, since the end of the test expects a return to
    // it.
    EXPECT_EQ(badge.body->material, config.defaultMaterial);
    EXPECT_EQ(badge.RunningEffect(), nullptr);

    Tap(*badge.activateBoosterButton.Get());
    game.Platform().Advance(0.3);
    const FarmManager& manager = *CollectionOf(0).AssignedManager();
    ASSERT_TRUE(manager.IsActive());
    // Both glow and effect are looked up by the manager's quality, and the result is dereferenced
    // at once, so the config needs an entry for that quality.
    const std::string glow = *Engine::Find(config.boosterMaterials, manager.Quality);
    // Each of the five drawn parts has its own material, so a check of one would not show that
    // another was left out.
    for (auto* part :
         {badge.head01.Get(), badge.head02.Get(), badge.body.Get(), badge.handL.Get(), badge.handR.Get()}) {
        EXPECT_EQ(part->material, glow);
    }
    ASSERT_NE(badge.RunningEffect(), nullptr);
    EXPECT_EQ(badge.RunningEffect()->Parent(), badge.effectContainer.Get());
    EXPECT_FLOAT_EQ(badge.RunningEffect()->LocalEulerAngles().x, -90.0f);
    EXPECT_EQ(badge.RunningEffect()->Name(), *Engine::Find(config.boosterEffects, manager.Quality));
    EXPECT_TRUE(badge.boosterTimer->GetNode().Parent()->ActiveFlag());
    EXPECT_FALSE(badge.boosterTimer->text.empty());
    EXPECT_FLOAT_EQ(badge.activateBoosterButton->GetNode().LocalPosition().y, badge.countdownButtonPosition);

    // The shift passes the cooldown as well as the booster, because the button stays blocked while
    // the manager cools down. For a common manager that is 2 + 1 + 0.1 = 3.1 minutes, with the
    // last 0.1 clearing the boundary by six seconds.
    const double minutes = static_cast<double>(manager.EffectDuration() + manager.EffectCooldown());
    game.Platform().ShiftNow(Engine::TimeSpan::FromMinutes(minutes + 0.1));
    game.Platform().Advance(0.3);
    // The state event has taken the effect and the glow away.
    EXPECT_EQ(badge.RunningEffect(), nullptr);
    EXPECT_EQ(badge.body->material, config.defaultMaterial);
    // The button and the countdown may lag behind the state event, so they get a further second
    // before they are checked.
    game.Platform().Advance(1.0);
    EXPECT_FLOAT_EQ(badge.activateBoosterButton->GetNode().LocalPosition().y, badge.activateButtonPosition);
    EXPECT_FALSE(badge.boosterTimer->GetNode().Parent()->ActiveFlag());
    EXPECT_FALSE(badge.activateBoosterButton->IsDisabled());
}

TEST_F(ManagerGameplayViewTest, TheHireMarkFollowsTheCoinsAgainstTheHirePriceAndHidesWhileLocked) {
    SetLevel(0, 4);
    ManagerGameplayView& badge = BadgeOf(FieldAt(0));
    const double price = CollectionOf(0).HirePrice();
    // A balance equal to the price is enough, half a coin less is not, and the last case shows the
    // mark going away again. Setting the coins is all it takes; the badge is not refreshed by
    // hand.
    for (const auto& [coins, shown] : std::vector<std::pair<double, bool>>{
             {price - 0.5, false}, {price, true}, {price + 10.0, true}, {0.0, false}}) {
        Coins().SetCurrent(coins);
        EXPECT_EQ(Shown(badge.exclamationMark), shown) << coins;
    }
    Coins().SetCurrent(price + 10.0);
    // The coins still cover the price, so nothing but the lock can hide the mark.
    SetLevel(0, 3);
    badge.SetExclamationMark();
    EXPECT_FALSE(Shown(badge.exclamationMark));
}

// The badge's workplace is whatever its field points at now, however often it is asked in between.
TEST_F(ManagerGameplayViewTest, TheBadgeFollowsItsWorkplaceWhereverItIsPointed) {
    ManagerGameplayView& badge = BadgeOf(FieldAt(0));
    EXPECT_EQ(badge.Collection(), &CollectionOf(0));
    // The selection is changed without telling the badge, so a collection remembered from the
    // earlier read would show up as a wrong address.
    badge.selection = &FieldAt(1);
    EXPECT_EQ(badge.Collection(), &CollectionOf(1));
    badge.selection = &TheFarm();
    EXPECT_EQ(badge.Collection(), &TheFarm().ManagersCollection());
    EXPECT_TRUE(badge.IsUnlocked());
    badge.selection = &badge;  // a component that is no workplace
    EXPECT_EQ(badge.Selection(), nullptr);
    EXPECT_FALSE(badge.IsUnlocked());

    Engine::Scene& scene = badge.GetNode().GetScene();
    Engine::Node& spare = scene.CreateNode("spare workplace");
    // This farm counts as a workplace but has no collection yet. Callers therefore have to check
    // the collection for null even when the selection is set.
    badge.selection = &spare.AddComponent<Farm::Farm>();
    EXPECT_NE(badge.Selection(), nullptr);
    EXPECT_EQ(badge.Collection(), nullptr);  // no collection before its config check
    // The badge still points at the destroyed node's component. One frame later the selection must
    // read as null and not as a dangling pointer.
    scene.Destroy(spare);
    game.Platform().Frames(1);
    EXPECT_EQ(badge.Selection(), nullptr);
    badge.selection = &FieldAt(0);
    // The cast gives the address of the field's IHasManager part, which may differ from the
    // address of the field itself.
    EXPECT_EQ(badge.Selection(), static_cast<IHasManager*>(&FieldAt(0)));
    EXPECT_EQ(badge.Collection(), &CollectionOf(0));
}

TEST_F(ManagerGameplayViewTest, AnAssignedManagerIsDrawnFromItsCharactersParts) {
    ManagerGameplayView& badge = BadgeOf(FieldAt(0));
    // The placeholder icon and the character container take turns: one is shown while the other is
    // hidden.
    EXPECT_TRUE(Shown(badge.noCharacterIcon));
    EXPECT_FALSE(Shown(badge.characterContainer));
    AssignManagerTo(0);
    // A manager's record holds the character's name, not its sprites, so the parts are looked up
    // by that name.
    const auto* character = Core::Game::Get<Core::Modules::FarmersModule>()->GetCharacterDetails(
        CollectionOf(0).AssignedManager()->CharacterName);
    ASSERT_NE(character, nullptr);
    EXPECT_FALSE(Shown(badge.noCharacterIcon));
    EXPECT_TRUE(Shown(badge.characterContainer));
    EXPECT_EQ(badge.head01->sprite, character->head01);
    EXPECT_EQ(badge.body->sprite, character->body);
    EXPECT_EQ(badge.handR->sprite, character->handR);
    EXPECT_FALSE(badge.boosterIcon->sprite.empty());
    // The placement is the collection's name with _booster added, so it tells the kind of
    // workplace and not the single field.
    EXPECT_EQ(badge.rewardedBoosterButton->Placement(), "fields_managers_booster");
    EXPECT_EQ(BadgeOf(TheFarm()).rewardedBoosterButton->Placement(), "tractor_managers_booster");
}

}  // namespace
}  // namespace Gameplay::Managers
