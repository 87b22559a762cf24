/*
 * Runs a full game session and puts a small view and an offer component on its interface, so tests
 * can drive offers by loading variants, tapping buttons and answering videos. The constructor gets
 * the game ready, swaps the module's ad and store services for test doubles, then builds the
 * component's node under the view's node. After that, a test picks a variant with Load, taps by
 * index, and decides through the pending ad when and how a video ends. Time moves by explicit
 * frames, so the helpers run a frame after acting before the test looks at the result.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfigValue.h"
#include "game/interface/InterfaceTestDoubles.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/offers/Component.h"
#include "game/offers/IReloadable.h"
#include "game/offers/buttons/ConfigurableButton.h"
#include "game/offers/rewards/Details.h"
#include "game/scene/InterfaceScene.h"
#include "game/services/shell/InternetConnectionChecker.h"

namespace OffersTests {

using Interface::ConfigurableComponents::Rewards::Details;

// A view above the test's components, naming their offer.
class TestView : public Engine::Component, public Interface::ConfigurableComponents::IReloadable {
public:
    void Reload() override { ++reloads; }
    // Completes at once and ignores the requested visibility, so code waiting for a show or hide
    // animation carries on within the same call.
    void SetVisibility(bool, std::function<void()> completion) override {
        if (completion) {
            completion();
        }
    }
    Interface::ConfigurableComponents::Events::AdOffer& Offer() override { return offer; }

    // Offer() hands out a reference to this member, so a test can change it and the component's
    // later reads through the view see the change.
    Interface::ConfigurableComponents::Events::AdOffer offer{"passive_offer_coins", "yes", "fly"};
    int reloads = 0;
};

// A component whose remote keys are the test's own.
class TestComponent : public Interface::ConfigurableComponents::Component<Details> {
public:
    // One preset for a plain claim, one for a decline beside a video, and one for a purchase, so
    // the three button flows can be loaded by name without setting up remote config.
    static constexpr const char* kDefaultPresets = R"([
      {"type": "coins", "name": "coins", "color": "blue", "title": "bonus", "buttons": [{"type": "claim", "caption": "free"}]},
      {"type": "coins_multiplicable", "name": "coins_multiplicable", "buttons": [{"type": "cancel", "caption": "no_thanks"}, {"type": "rewarded"}], "details": {"multiplier": 4}},
      {"type": "diamonds_iap", "name": "diamonds_iap", "buttons": [{"type": "iap"}], "details": {"amount": 550, "iap": "large_chest"}}
    ])";

    SDK::RemoteConfigString presets{"test_offer_presets", kDefaultPresets, false, false,
                                    SDK::RemoteTextKind::Json};
    SDK::RemoteConfigString variants{"test_offer_variants", "[]", false, false, SDK::RemoteTextKind::Json};
    // A forced processed state, to tap buttons that a processed component would otherwise have destroyed.
    bool forceProcessed = false;

    Interface::ConfigurableComponents::Collection<Details> FetchData() override {
        return CollectionFrom("coins", presets, &variants);
    }
    // The flag can only add a processed state: with it false the component's own answer stands,
    // and setting it cannot make a processed component look open again.
    bool IsProcessed() const override { return forceProcessed || Component::IsProcessed(); }
};

// Rewarded videos that stay open until the test answers them.
class PendingAds : public Interface::IRewardedAds {
public:
    bool IsPlayingAd() const override { return watching; }
    bool IsWatchingAd() const override { return watching; }
    // Records the placement and keeps the callback instead of calling it, so a test can look at
    // the state while the video is open. A second call before Answer replaces the first callback,
    // which then does not run.
    void DisplayAd(const std::string& placement, std::function<void(bool)> onFinish) override {
        placements.push_back(placement);
        watching = true;
        pending = std::move(onFinish);
    }
    // State is reset before the callback runs, because the callback may open another video.
    // Clearing afterwards would wipe the new video's callback and mark it as closed. With nothing
    // pending, this just leaves the ads idle.
    void Answer(bool rewarded) {
        watching = false;
        auto callback = std::move(pending);
        pending = nullptr;
        if (callback) {
            callback(rewarded);
        }
    }

    bool watching = false;
    std::vector<std::string> placements;
    std::function<void(bool)> pending;
};

// The whole game, started and reporting to analytics, with a test view and component on the interface.
class OfferFixture : public ::testing::Test {
protected:
    // Uses EXPECT because googletest's ASSERT macros return from the function and cannot be used
    // in a constructor. A failed start is therefore recorded, but the remaining setup still runs.
    OfferFixture() : game(true) {
        EXPECT_TRUE(game.RunUntilReady());
        game.Platform().Frames(1);
        module = Core::Game::Get<Core::Modules::InterfaceModule>();
        // The doubles go in before the component exists, so nothing the component does can reach
        // the services that the game installed at startup.
        module->services.ads = &ads;
        module->services.store = &store;
        Engine::Node& viewNode = Scene().CreateNode("TestOfferView");
        viewNode.SetLayer(Engine::LayerMask::NameToLayer(Scenes::InterfaceScene::kLayer));
        view = &viewNode.AddComponent<TestView>();
        // The component's node is a child of the view's node and takes the same layer, which
        // places the test view above it in the tree.
        Engine::Node& componentNode = Scene().CreateNode("TestWindow", &viewNode);
        componentNode.SetLayer(viewNode.Layer());
        component = &componentNode.AddComponent<TestComponent>();
        // Set before Initialize, so the position is already in place when the component sets
        // itself up.
        component->buttonsPosition = 2.0f;
        component->Initialize();
        component->SetVariants();
        game.Platform().Frames(1);
    }

    Engine::Scene& Scene() { return game.App().GetScene(); }

    // The check is forced and given two frames before its result is asserted. A failed ASSERT
    // leaves only this helper, so the calling test continues.
    void GoOnline() {
        game.Reachability().SetOnline(true);
        SDK::InternetConnectionChecker::ForceSingleCheck();
        game.Platform().Frames(2);
        ASSERT_TRUE(SDK::InternetConnectionChecker::CheckInternetConnection(false));
    }

    // Loads the variant and lets its buttons start, as a shown view would.
    void Load(const std::string& name) {
        component->LoadVariant(name);
        game.Platform().Frames(1);
    }
    Interface::ConfigurableComponents::Buttons::ConfigurableButton& Button(std::size_t index) {
        // The expectation records a bad index but does not stop, so at() below is still reached
        // with it.
        EXPECT_GT(component->buttons.size(), index);
        return *component->buttons.at(index).Get();
    }
    void Tap(std::size_t index) {
        game.Platform().Tap(Button(index).GetNode());
        game.Platform().Frames(1);
    }
    std::string Caption(std::size_t index) { return Button(index).caption->text; }
    int Clicks() { return game.Platform().Sounds().CountOf("button_clicked"); }

    // Both doubles are declared before the game, so they are destroyed after it. The interface
    // module holds plain pointers to them, which must stay valid while the game shuts down.
    PendingAds ads;
    InterfaceTests::FakeStore store;
    GameTests::GameSession game;
    Core::Modules::InterfaceModule* module = nullptr;
    TestView* view = nullptr;
    TestComponent* component = nullptr;
};

}  // namespace OffersTests
