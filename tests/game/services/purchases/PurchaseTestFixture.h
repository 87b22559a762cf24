#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/InvariantNumber.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/ErrorScreen.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/purchases/IAPManager.h"
#include "game/services/shell/InternetConnectionChecker.h"

namespace SDK {

// The whole game, online, with analytics consent and a store that lists every product at its dollar
// price ("tiny_bonus_offer" and "huge_chest" in yen), once the loading gate has passed.
struct PurchaseTest : ::testing::Test {
    GameTests::GameSession session{true};

    void SetUp() override {
        for (const auto& [name, price] : IAPManager::IapPrices()) {
            Store().SetProduct(Id(name), "usd", "$" + Engine::InvariantNumber::ToString(price), price);
        }
        Store().SetProduct(Id("tiny_bonus_offer"), "JPY", "120", 120.0);
        Store().SetProduct(Id("huge_chest"), "jpy", "¥2,400", 2400.0);
        // A first fetch that succeeds, so later refreshes fetch again.
        session.Remote().QueueSuccess(nlohmann::ordered_json::object());
        GoOnline();
        ASSERT_TRUE(session.RunUntilReady());
        session.Platform().Frames(2);
        session.Analytics().record.Clear();
    }

    void GoOnline() {
        session.Reachability().SetOnline(true);
        InternetConnectionChecker::ForceSingleCheck();
    }
    static std::string Id(const std::string& shortName) { return IAPManager::iapPrefix + shortName; }
    Platform::ScriptedStoreService& Store() { return session.Store(); }
    Headless::HeadlessPlatform& Platform() { return session.Platform(); }
    IAPManager& Manager() { return *IAPManager::Instance(); }
    Core::Modules::CurrencyModule& Currency() { return *Core::Game::Get<Core::Modules::CurrencyModule>(); }
    double Diamonds() { return Currency().CurrentDiamonds(); }
    Interface::Screens::ErrorScreen& Toast() {
        auto* toast =
            Core::Game::Get<Core::Modules::InterfaceModule>()->Get<Interface::Screens::ErrorScreen>();
        EXPECT_NE(toast, nullptr);
        return *toast;
    }
    int Events(const std::string& line) {
        const auto lines = session.Analytics().record.EventLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Relaunches after the app died without a save; the store keeps what it held.
    void CrashAndRelaunch() {
        Platform().CrashWithoutSync();
        session.Launch();
        GoOnline();
        ASSERT_TRUE(session.RunUntilReady());
        Platform().Frames(2);
    }
    static PurchaseGrant Diamonds(double amount) { return PurchaseGrant::Of({GrantItem::Diamonds(amount)}); }
};

}  // namespace SDK
