/*
 * Gives the city tests a launched game past the city tutorial, with shortcuts to the city, its
 * slots, the wallet and the recorded analytics. SetUp calls Start, which saves the tutorial
 * progress, runs the game until it is ready and lets two frames pass. The shortcuts dereference
 * what the running game provides, so they belong after Start. Most game access is static because
 * it goes through global modules, while the event helpers read the session's own record.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/ShopMath.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/city/CityManager.h"
#include "game/gameplay/city/Obstacle.h"
#include "game/gameplay/city/Shop.h"
#include "game/gameplay/city/ShopSlot.h"
#include "game/gameplay/city/SlotProgressGate.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/InterfaceScreen.h"
#include "game/tutorials/CityTutorialModule.h"

namespace CityTests {

using Core::Modules::SaveModule;

// The whole game past the city tutorial, with the city reached through the interface module.
class CityGame : public ::testing::Test {
protected:
    GameTests::GameSession game{true};

    // A derived fixture can override this with an empty body, prepare a save and call Start
    // itself.
    void SetUp() override { Start(); }

    // The progress has to be saved before the game runs, or the tutorial would still be ahead. A
    // failed ASSERT_TRUE returns from this function only: in SetUp it keeps the test body from
    // running, but a body that calls Start itself goes on.
    void Start() {
        SaveModule::SaveValueAndSync<int>(Core::Modules::CityTutorialModule::kProgressIndexKey, 6, true);
        ASSERT_TRUE(game.RunUntilReady());
        game.Platform().Frames(2);
    }
    // Runs the launch again without touching the tutorial progress. Tests that expect values to
    // survive sync the save file first.
    void Relaunch() {
        game.Launch();
        ASSERT_TRUE(game.RunUntilReady());
        game.Platform().Frames(2);
    }

    // Looked up on each call rather than kept, so it also gives the current city after a Relaunch.
    static Gameplay::City::CityManager& City() {
        return *Core::Modules::ReferenceModule::ComponentOn<Gameplay::City::CityManager>(
            &Core::Modules::ReferenceModule::cityManager);
    }
    // An index outside the slots throws from at() instead of reading past the end.
    static Gameplay::City::ShopSlot& Slot(int index) {
        return *City().slots.at(static_cast<std::size_t>(index)).Get();
    }
    static Core::Modules::InterfaceModule& Interface() {
        return *Core::Game::Get<Core::Modules::InterfaceModule>();
    }
    static Core::Modules::CurrencyModule& Currency() {
        return *Core::Game::Get<Core::Modules::CurrencyModule>();
    }
    static double Dollars() { return Currency().Dollars().Current(); }

    // A field of any location bought at a level, as the farm would have saved it.
    static void BuyField(int location, int field, int level) {
        const std::string number = std::to_string(field);
        SaveModule::SaveNLocationValue<bool>(location, "field_" + number + "_isPurchased", true);
        SaveModule::SaveNLocationValue<int>(location, "field_" + number + "_level", level);
    }

    // Clears the slot, builds the catalogue's kind on it and, when asked, finishes its timer for free.
    static Gameplay::City::Shop& Build(int slot, int kind, bool finish = true) {
        Gameplay::City::ShopSlot& target = Slot(slot);
        target.obstacle->SetRemoved(true);
        target.AssignShop(City().availableBuildings.at(static_cast<std::size_t>(kind)));
        if (finish) {
            target.gating->FreeFinish();
        }
        return *target.AssignedShop.Get();
    }

    // Only calls to the back end count, so an event that also goes to another service is not
    // counted twice.
    int EventCount(const std::string& name) {
        int count = 0;
        for (const auto& call : game.Analytics().record.Calls()) {
            count += call.IsEvent() && call.service == "backend" && call.name == name ? 1 : 0;
        }
        return count;
    }
    // The own parameters of every back-end event of that name, in order.
    std::vector<std::vector<Platform::AnalyticsParameter>> Events(const std::string& name) {
        std::vector<std::vector<Platform::AnalyticsParameter>> found;
        for (const auto& call : game.Analytics().record.Calls()) {
            if (call.IsEvent() && call.service == "backend" && call.name == name) {
                found.push_back(GameTests::AnalyticsBed::OwnParams(call));
            }
        }
        return found;
    }
};

}  // namespace CityTests
