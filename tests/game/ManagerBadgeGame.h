/*
 * Drives a whole headless game to a known starting point for tests about managers and their
 * badges, then gives shortcuts to its live objects. A test calls StartWithFieldZeroAt first, which
 * buys field 0, fixes its level and leaves no coins. The other helpers look up the registered
 * modules on each call, so they act on that same running game, and Tap goes through the platform
 * as a player's touch does.
 */
#pragma once

#include <gtest/gtest.h>

#include "game/GameSession.h"
#include "game/RevealPlayer.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/Farm.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/managers/ManagerGameplayView.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/services/shell/InternetConnectionChecker.h"

namespace GameTests {

// The whole game, ready and online, with field 0 bought (its reveal passed) at the level given.
struct ManagerBadgeGame : ::testing::Test {
    GameSession game;

    // A failed ASSERT returns only from this helper, so the calling test still goes on. The order
    // counts: coins before the purchase, and the reveal and rank-up played out before the level is
    // set.
    void StartWithFieldZeroAt(int level) {
        ASSERT_TRUE(game.RunUntilReady());
        game.Reachability().SetOnline(true);
        SDK::InternetConnectionChecker::ForceSingleCheck();
        Coins().Add(100.0, true);
        FieldAt(0).PurchaseForCoins();
        PassRevealAndRankUp(game.Platform());
        SetLevel(0, level);
        Coins().SetCurrent(0.0);
        game.Platform().Frames(2);
    }

    static Gameplay::Farm::Field& FieldAt(int number) {
        return *Core::Game::References()->fields.at(static_cast<std::size_t>(number)).Get();
    }
    static Gameplay::Farm::Farm& TheFarm() {
        return *Core::Game::References()->farm->GetComponent<Gameplay::Farm::Farm>();
    }
    // The result is dereferenced unchecked, so the workplace must have a badge below its node.
    static Gameplay::Managers::ManagerGameplayView& BadgeOf(const Engine::Component& workplace) {
        return *workplace.GetNode().FindInChildren<Gameplay::Managers::ManagerGameplayView>(true);
    }
    static Gameplay::Managers::ManagersCollection& CollectionOf(int field) {
        return FieldAt(field).ManagersCollection();
    }
    // The event is raised after the level is written, so listeners read the new level.
    static void SetLevel(int field, int level) {
        FieldAt(field).MathParams()->SetLevel(level);
        FieldAt(field).MathParams()->OnLevelChange.Raise();
    }
    // A fresh manager added to the field and put to work there.
    static void AssignManagerTo(int field) {
        auto& collection = CollectionOf(field);
        collection.AssignManager(collection.CreateManager(0.0));
    }
    static Core::SoftCurrency& Coins() { return Currencies().Coins(); }
    static Core::Modules::CurrencyModule& Currencies() {
        return *Core::Game::Get<Core::Modules::CurrencyModule>();
    }
    static Core::Modules::InterfaceModule& Module() {
        return *Core::Game::Get<Core::Modules::InterfaceModule>();
    }
    // Spends the whole balance first, so the amount replaces it: with 30 held, 5 leaves 5, not 35.
    static void SetDiamonds(double amount) {
        Currencies().SpendDiamonds(Currencies().CurrentDiamonds());
        if (amount > 0.0) {
            Currencies().AddDiamonds("test", amount, false, true);
        }
    }
    void Tap(const Engine::Component& button) {
        game.Platform().Tap(button.GetNode());
        game.Platform().Frames(2);
    }
};

}  // namespace GameTests
