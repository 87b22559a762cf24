/*
 * Gives the tests screens and services that record what they are asked to do and answer from
 * public fields. Nothing here acts on its own: a test sets the flags, reads the records and
 * finishes ads or purchases itself.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "game/interface/framework/IConsentScreen.h"
#include "game/interface/framework/IExitScreen.h"
#include "game/interface/framework/IInAppStore.h"
#include "game/interface/framework/IRewardedAds.h"
#include "game/interface/framework/IShopGate.h"
#include "game/interface/framework/IShopScreen.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace InterfaceTests {

// Stand-ins for the screens and services the game reaches through interfaces and does not have yet.
class FakeShopScreen : public Interface::InterfaceScreen, public Interface::IShopScreen {
public:
    void ShowInstantCash() override { ++instantCashCalls; }
    void ShowShop() override { ++showShopCalls; }
    int instantCashCalls = 0;
    int showShopCalls = 0;
};

// Adds no behaviour; the type alone lets the module find it as the exit screen.
class FakeExitScreen : public Interface::InterfaceScreen, public Interface::IExitScreen {};

// Found by its type as well, which makes the back key wait for consent.
class FakeConsentScreen : public Interface::InterfaceScreen, public Interface::IConsentScreen {};

class FakeAds : public Interface::IRewardedAds {
public:
    bool IsPlayingAd() const override { return playing; }
    bool IsWatchingAd() const override { return watching; }
    // The callback is kept and not run, so a test decides when the ad ends and with which result.
    // A second call replaces the first callback, while placements keeps both names.
    void DisplayAd(const std::string& placement, std::function<void(bool)> onFinish) override {
        placements.push_back(placement);
        pending = std::move(onFinish);
    }

    bool playing = false;
    bool watching = false;
    std::vector<std::string> placements;
    std::function<void(bool)> pending;
};

class FakeStore : public Interface::IInAppStore {
public:
    static constexpr const char* kPrefix = "com.tarvengames.quillo.farm.harvest.simulator.iap.";

    // Both lists grow together, so the same index gives a product and its grant. The purchase
    // notice is not raised here.
    void Purchase(const std::string& product, const SDK::PurchaseGrant& grant) override {
        purchases.push_back(product);
        grants.push_back(grant);
    }
    std::string GetLocalizePriceForPack(const std::string& product) const override {
        // The price depends on the length of the name: three letters give $3.99, and names of
        // equal length cost the same.
        return "$" + std::to_string(product.size()) + ".99";
    }
    std::string ProductPrefix() const override { return kPrefix; }
    Engine::Event<const std::string&>& OnSuccessfulPurchase() override { return notice; }
    void ClaimPresentation() override { ++presentations; }

    std::vector<std::string> purchases;
    std::vector<SDK::PurchaseGrant> grants;
    int presentations = 0;
    Engine::Event<const std::string&> notice;
};

class FakeShopGate : public Interface::IShopGate {
public:
    bool IsShopUnlocked() const override { return unlocked; }
    // Open by default, so a test of the locked shop has to clear it.
    bool unlocked = true;
};

}  // namespace InterfaceTests
