/*
 * Starts a real game and puts one reward window inside a recording view, so that tests can load a
 * variant by name, accept or decline it, and read what was paid, reported and shown. Balances and
 * the pop-up come from the game's own modules, while the view just notes reloads and visibility
 * requests. A test loads a variant first, then calls HandleSuccess or Cancel on the window, and
 * runs PlayOut when it needs the pop-up finished. Balances and the analytics log carry over
 * between showings, so checks compare with values read beforehand.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfigValue.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/offers/IReloadable.h"
#include "game/offers/rewards/ClaimAnimation.h"
#include "game/offers/rewards/RewardComponent.h"
#include "game/scene/InterfaceScene.h"
#include "game/scene/RewardTemplates.h"

namespace OffersTests {

// A view that records what its component and reward ask of it.
class RecordingView : public Engine::Component, public Interface::ConfigurableComponents::IReloadable {
public:
    void Reload() override { ++reloads; }
    // Runs the completion before returning, with no animation in between, so whatever was chained
    // to the hiding of the view has already happened when the caller gets control back. An empty
    // completion is allowed and skipped.
    void SetVisibility(bool isVisible, std::function<void()> completion) override {
        visibility.push_back(isVisible);
        if (completion) {
            completion();
        }
    }
    Interface::ConfigurableComponents::Events::AdOffer& Offer() override { return offer; }

    Interface::ConfigurableComponents::Events::AdOffer offer{"passive_income", "null", "auto"};
    int reloads = 0;
    std::vector<bool> visibility;
};

// A window whose variants are one of each reward kind, with the scene's reward templates.
class TestRewardWindow : public Interface::ConfigurableComponents::Rewards::RewardComponent {
public:
    // The name is the key that LoadVariant takes; type selects the kind, so two variants can share
    // a type. For the coin kinds, amount is scaled by the best income and by 60: 0.3 * 100 * 60 =
    // 1800 coins. For diamonds it is the count itself, 20. The no_multiplier entry has no
    // multiplier, and gift names a type for which no reward is created.
    static constexpr const char* kPresets = R"([
      {"type": "coins", "name": "coins", "color": "blue", "buttons": [{"type": "rewarded"}], "details": {"amount": 0.3}},
      {"type": "coins_multiplicable", "name": "no_multiplier", "color": "orange", "description": "multiply_reward",
       "buttons": [{"type": "cancel"}, {"type": "rewarded"}], "details": {"amount": 0.3}},
      {"type": "coins_multiplicable", "name": "coins_multiplicable", "color": "orange", "description": "multiply_reward",
       "buttons": [{"type": "cancel"}, {"type": "rewarded"}], "details": {"amount": 0.3, "multiplier": 4}},
      {"type": "coins_multiplicable_passive_income", "name": "passive_income", "color": "blue",
       "buttons": [{"type": "rewarded_multiplier"}], "details": {"multiplier": 2}},
      {"type": "diamonds", "name": "diamonds", "color": "purple", "buttons": [{"type": "rewarded"}], "details": {"amount": 20}},
      {"type": "diamonds_iap", "name": "chest", "color": "orange", "buttons": [{"type": "claim"}, {"type": "rewarded"}],
       "details": {"amount": 550, "iap": "base_bonus_offer"}},
      {"type": "booster", "name": "booster", "color": "blue", "buttons": [{"type": "rewarded"}],
       "details": {"multiplier": 2, "duration": 20}},
      {"type": "gift", "name": "gift", "color": "purple", "buttons": [{"type": "rewarded"}]}
    ])";

    SDK::RemoteConfigString presets{"test_reward_presets", kPresets, false, false, SDK::RemoteTextKind::Json};

    Interface::ConfigurableComponents::Collection<Interface::ConfigurableComponents::Rewards::Details>
    FetchData() override {
        return CollectionFrom("coins", presets, nullptr);
    }
};

// The whole game, started and reporting to analytics, with a best income of 100 coins a second and a test
// view holding a test window.
class RewardFixture : public ::testing::Test {
protected:
    static constexpr double kBestIncome = 100.0;

    RewardFixture() : game(true) {
        EXPECT_TRUE(game.RunUntilReady());
        game.Platform().Frames(1);
        // Set before any variant loads, because an amount is worked out at load time and does not
        // follow later changes of the income.
        Core::Game::Economy().SetMaxGlobalPassiveIncome(kBestIncome);
        Engine::Node& viewNode = Scene().CreateNode("TestRewardView");
        viewNode.SetLayer(Engine::LayerMask::NameToLayer(Scenes::InterfaceScene::kLayer));
        view = &viewNode.AddComponent<RecordingView>();
        Engine::Node& windowNode = Scene().CreateNode("TestRewardWindow", &viewNode);
        windowNode.SetLayer(viewNode.Layer());
        Engine::Node& description = Scene().CreateNode("Description", &windowNode);
        window = &windowNode.AddComponent<TestRewardWindow>();
        window->description = &description.AddComponent<Engine::TextRenderer>();
        std::vector<std::string> errors;
        window->rewards = Scenes::RewardTemplates::Load(QUILLO_CONTENT_DIR, errors);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        window->Initialize();
        window->SetVariants();
        game.Platform().Frames(1);
    }

    Engine::Scene& Scene() { return game.App().GetScene(); }
    static Core::Modules::InterfaceModule& Interface() {
        return *Core::Game::Get<Core::Modules::InterfaceModule>();
    }
    static Core::Modules::CurrencyModule& Currencies() {
        return *Core::Game::Get<Core::Modules::CurrencyModule>();
    }
    static Interface::ConfigurableComponents::Rewards::ClaimAnimation& PopUp() {
        return *Interface().claimAnimation.Get();
    }
    // Current is the balance itself, which a payment changes at once; the displayed counter lags
    // behind while the coins fly.
    static double Coins() { return Currencies().Coins().Current(); }
    static double Dollars() { return Currencies().Dollars().Current(); }
    static double Diamonds() { return Currencies().CurrentDiamonds(); }

    // Loads a variant, gives it one frame and returns the live reward as T. The check is an EXPECT
    // because ASSERT macros need a function that returns void. The reference belongs to the
    // current showing, so use it before the next load replaces the reward.
    template <class T>
    T& Load(const std::string& name) {
        window->LoadVariant(name);
        game.Platform().Frames(1);
        auto* reward = dynamic_cast<T*>(window->LiveReward());
        EXPECT_NE(reward, nullptr) << name;
        return *reward;
    }
    // The "ad_offer" events sent since the fixture started.
    std::vector<Platform::AnalyticsCall> AdOffers() const {
        std::vector<Platform::AnalyticsCall> found;
        for (const auto& call : game.Analytics().record.Calls()) {
            // Counts the backend's copy alone, so an event that also went to another service would
            // still be one report.
            if (call.IsEvent() && call.service == "backend" && call.name == "ad_offer") {
                found.push_back(call);
            }
        }
        return found;
    }
    // A missing parameter gives a readable marker that fails the comparison instead of a null
    // access. A value of another type than string makes std::get throw.
    static std::string Text(const Platform::AnalyticsCall& call, const std::string& name) {
        const Platform::AnalyticsParameter* param = call.Find(name);
        return param != nullptr ? std::get<std::string>(param->value) : std::string("(missing)");
    }
    // Lets every claim pop-up play out.
    void PlayOut() {
        game.Platform().RunUntil([] { return !PopUp().IsBusy(); }, 10.0);
    }

    mutable GameTests::GameSession game;
    // Both point at components on scene nodes made in the constructor; the fixture does not delete
    // them.
    RecordingView* view = nullptr;
    TestRewardWindow* window = nullptr;
};

}  // namespace OffersTests
