/*
 * Boots a complete game session for a test, buys field 0 and passes the reveal, so a test body
 * starts with the farm usable. Input goes in through game.Platform() as taps and frames; results
 * are read back from the live modules, fields and screens, or from the session's analytics record
 * through Sent. The static accessors keep nothing and look their target up again at each call, so
 * they need a running session.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/GameSession.h"
#include "game/RevealPlayer.h"
#include "game/TutorialState.h"
#include "game/core/Game.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/Farm.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/interface/buttons/OpenFarmUpgradesButton.h"
#include "game/interface/buttons/OpenFieldUpgradesButton.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/FarmUpgradeScreen.h"
#include "game/interface/screens/FieldUpgradeScreen.h"
#include "platform/services/AnalyticsCall.h"

namespace ScreensTests {

using ParamValue = decltype(Platform::AnalyticsParameter::value);

struct SentEvent {
    std::string name;
    std::vector<Platform::AnalyticsParameter> params;

    // Gives a pointer into this event's own params, taking the first match, or null when the key
    // is absent. The pointer is good only while the event lives, so keep the event in a local when
    // the value is needed later.
    const ParamValue* Param(std::string_view key) const {
        for (const auto& param : params) {
            if (param.name == key) {
                return &param.value;
            }
        }
        return nullptr;
    }
};

// The whole game, ready, with field 0 bought and the analytics events recorded (the player consented).
struct ScreensGame : ::testing::Test {
    GameTests::GameSession game{true, GameTests::PastFarmTutorialSave()};

    // The coins go in before the purchase that spends them. A failed ASSERT here makes googletest
    // skip the test body, so tests may rely on field 0 being bought.
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilReady());
        Coins().Add(100.0, true);
        Field(0).PurchaseForCoins();
        ASSERT_TRUE(Field(0).IsPurchased());
        GameTests::PassReveal(game.Platform());
        game.Platform().Frames(2);
    }

    static Core::SoftCurrency& Coins() { return Core::Game::Get<Core::Modules::CurrencyModule>()->Coins(); }
    static Core::Modules::CurrencyModule& Currencies() {
        return *Core::Game::Get<Core::Modules::CurrencyModule>();
    }
    // at() throws on a bad index; a negative one turns into a huge std::size_t and throws as well.
    static Gameplay::Farm::Field& Field(int index) {
        return *Core::Game::References()->fields.at(static_cast<std::size_t>(index)).Get();
    }
    static Core::Economy::FieldMath& Math(int index) { return *Field(index).MathParams(); }
    static Gameplay::Farm::Farm& TheFarm() {
        return *Core::Game::References()->farm.Get()->GetComponent<Gameplay::Farm::Farm>();
    }
    static Core::Modules::InterfaceModule& Interface() {
        return *Core::Game::Get<Core::Modules::InterfaceModule>();
    }
    static Interface::Screens::FieldUpgradeScreen& FieldScreen() {
        return *Interface().Get<Interface::Screens::FieldUpgradeScreen>();
    }
    static Interface::Screens::FarmUpgradeScreen& FarmScreen() {
        return *Interface().Get<Interface::Screens::FarmUpgradeScreen>();
    }
    static Interface::Buttons::OpenFieldUpgradesButton& OpenButton(int index) {
        return *Field(index).GetNode().FindInChildren<Interface::Buttons::OpenFieldUpgradesButton>();
    }
    static Interface::Buttons::OpenFarmUpgradesButton& FarmButton() {
        return *TheFarm().GetNode().FindInChildren<Interface::Buttons::OpenFarmUpgradesButton>();
    }
    static std::string Text(const Engine::Ref<Engine::TextRenderer>& text) { return text.Get()->text; }
    static bool Shown(const Engine::Ref<Engine::Node>& node) { return node.Get()->ActiveInTree(); }

    // Lets the open and close animations run out.
    void Settle() { game.Platform().Advance(0.5); }

    void PassRevealAndRankUp() { GameTests::PassRevealAndRankUp(game.Platform()); }

    // Opens the screen as a player would, by a tap on the field's own button, and waits out the
    // animation so that the next tap meets a screen at rest.
    void OpenField(int index) {
        game.Platform().Tap(OpenButton(index).GetNode());
        Settle();
    }

    // Copies the matching events in the order they were recorded. The service filter matters
    // because one event name can go to several services, and without it a single report could
    // count more than once.
    std::vector<SentEvent> Sent(std::string_view name) {
        std::vector<SentEvent> found;
        for (const Platform::AnalyticsCall& call : game.Analytics().record.Calls()) {
            if (call.IsEvent() && call.service == "backend" && call.name == name) {
                found.push_back({call.name, call.params});
            }
        }
        return found;
    }
};

}  // namespace ScreensTests
