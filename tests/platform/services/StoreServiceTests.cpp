/*
 * Checks the sandbox store with its buy dialog and the scripted store, mainly that a paid purchase
 * is delivered until the game confirms it. A listener collects the store's notices, which arrive
 * on frames, and the tests play several app starts by making a new store over the same data folder
 * or by attaching the scripted store to a new platform. An unconfirmed purchase has to come back
 * with the same transaction id and block another purchase of its product; a confirmed one has to
 * stay away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/input/Key.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/TempDataFolder.h"
#include "platform/services/SandboxButton.h"
#include "platform/services/SandboxStoreService.h"
#include "platform/services/ScriptedStoreService.h"

namespace Platform {
namespace {

// The product ids share this beginning; Id() adds the short name, so the tests can name products
// briefly.
constexpr const char* kPrefix = "com.tarvengames.quillo.farm.harvest.simulator.iap.";

std::string Id(const char* shortName) {
    return std::string(kPrefix) + shortName;
}

// What the game behind a store dialog would see of the back key.
class BackKeyReader final : public Engine::Component {
public:
    // Asks for frames, so OnFrame can look at the keys in each of them.
    bool WantsFrame() const override { return true; }
    void OnFrame(float) override {
        if (Engine::App* app = Engine::App::Of(*this);
            app != nullptr && app->Keys().WasReleasedThisFrame(Engine::Key::Escape)) {
            ++releases;
        }
    }
    int releases = 0;
};

// Records each kind of notice in order of arrival. The handlers hold a pointer to this object, so
// it must not be moved or copied once it listens. The subscriptions are the last member and go
// first, before the vectors the handlers fill.
struct StoreListener {
    std::vector<bool> initialized;
    std::vector<StorePurchase> completed;
    std::vector<StoreFailure> failed;
    std::vector<Engine::Subscription> subscriptions;

    void Listen(IInAppStoreService& store) {
        subscriptions.push_back(
            store.OnInitialized.Subscribe([this](bool ok) { initialized.push_back(ok); }));
        subscriptions.push_back(
            store.OnPurchaseCompleted.Subscribe([this](const StorePurchase& p) { completed.push_back(p); }));
        subscriptions.push_back(
            store.OnPurchaseFailed.Subscribe([this](const StoreFailure& f) { failed.push_back(f); }));
    }
};

struct SandboxStoreTest : ::testing::Test {
    // Outlives each store a test opens, which is how a later store finds the purchases an earlier
    // one left behind.
    Headless::TempDataFolder folder;
    Headless::HeadlessPlatform platform;
    std::filesystem::path catalogue = SandboxStoreService::DefaultCatalogue(QUILLO_CONTENT_DIR);

    // Stands for one start of the app. Listening comes before Initialize, so neither the
    // initialisation notice nor a purchase delivered again can be missed; the one frame brings
    // both.
    std::unique_ptr<SandboxStoreService> Open(StoreListener& listener) {
        auto store = std::make_unique<SandboxStoreService>(platform.App(), catalogue, folder.Path());
        listener.Listen(*store);
        store->Initialize({Id("base_chest")});
        platform.Frames(1);
        return store;
    }
};

TEST_F(SandboxStoreTest, ItListsTheSixteenProductsAtTheirDollarPricesAndIsTheAllowedStore) {
    // Not initialised on purpose: products and prices can be read from the catalogue straight
    // after construction.
    SandboxStoreService store(platform.App(), catalogue, folder.Path());
    EXPECT_EQ(store.Catalogue().size(), 16u);
    EXPECT_TRUE(store.IsAllowedStore());
    EXPECT_EQ(store.CurrencyCode(Id("base_chest")), "usd");
    EXPECT_EQ(store.LocalizedPriceText(Id("base_chest")), "$1.99");
    EXPECT_DOUBLE_EQ(store.LocalizedPrice(Id("extra_large_chest")), 49.99);
    EXPECT_EQ(store.LocalizedPriceText(Id("welcome_offer_02")), "$4.99");
    // The catalogue's id really ends in "big_ches". The longer spelling is unknown to it and gets
    // an empty price text, so the id must not be tidied up.
    EXPECT_TRUE(store.HasProduct(Id("big_ches")));
    EXPECT_FALSE(store.HasProduct(Id("big_chest")));
    EXPECT_EQ(store.LocalizedPriceText(Id("big_chest")), "");
}

TEST_F(SandboxStoreTest, BuyPaysOnceAndAPurchaseNotConfirmedBeforeACrashComesAgainAtTheNextStart) {
    Engine::Scene& scene = platform.App().GetScene();
    Engine::Node& cameraNode = scene.CreateNode("GameCamera");
    cameraNode.SetPosition({0.0f, 0.0f, -10.0f});
    auto& gameCamera = cameraNode.AddComponent<Engine::Camera>();
    Engine::Node& gameButton = scene.CreateNode("GameButton");
    gameButton.AddComponent<Engine::TapBox>().SetSize({100.0f, 100.0f});
    int gameTaps = 0;
    gameButton.AddComponent<SandboxButton>([&] { ++gameTaps; });

    StoreListener first;
    auto store = Open(first);
    EXPECT_EQ(first.initialized, std::vector<bool>{true});
    store->Purchase(Id("base_chest"));
    // The dialog and its button are used through pointers below, so the test stops here if none is
    // open.
    ASSERT_TRUE(store->IsShowing());
    std::vector<std::string> texts;
    for (const auto* text : store->Dialog()->FindAllInChildren<Engine::TextRenderer>()) {
        texts.push_back(text->text);
    }
    // The texts are searched for one by one, so their order in the dialog does not matter.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Pile of diamonds"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "$1.99"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Buy"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Cancel"), texts.end());

    platform.Frames(1);
    // The tap lands where the game's button is, but the open dialog must keep it from getting
    // there.
    platform.Tap(gameButton, &gameCamera);
    EXPECT_EQ(gameTaps, 0);
    // A second purchase while the dialog is open is refused; the first stays open.
    store->Purchase(Id("medium_chest"));
    // This pays for the chest of the first request, so one purchase completes and the refused
    // medium chest is the one failure.
    platform.Tap(*store->BuyButton());
    platform.Frames(1);
    EXPECT_FALSE(store->IsShowing());
    ASSERT_EQ(first.completed.size(), 1u);
    EXPECT_EQ(first.completed[0].productId, Id("base_chest"));
    ASSERT_EQ(first.failed.size(), 1u);
    EXPECT_EQ(first.failed[0].productId, Id("medium_chest"));
    // Kept to check that the next start delivers this same purchase and not a new one.
    const std::string transaction = first.completed[0].transactionId;

    // Unconfirmed, the product cannot be bought again.
    store->Purchase(Id("base_chest"));
    platform.Frames(1);
    ASSERT_EQ(first.failed.size(), 2u);
    EXPECT_EQ(first.failed[1].reason, StoreFailure::kExistingPurchasePending);
    EXPECT_FALSE(store->IsShowing());

    // The app dies before it confirms: the file already holds the purchase.
    store.reset();
    StoreListener second;
    // Same folder, new store: the purchase arrives during the start, without the player buying
    // anything.
    store = Open(second);
    ASSERT_EQ(second.completed.size(), 1u);
    EXPECT_EQ(second.completed[0].transactionId, transaction);
    store->Confirm(transaction);
    EXPECT_TRUE(store->Unconfirmed().empty());

    // Another start shows that the confirmation was saved as well: nothing is delivered, and the
    // product can be bought again.
    store.reset();
    StoreListener third;
    store = Open(third);
    EXPECT_TRUE(third.completed.empty());
    store->Purchase(Id("base_chest"));
    EXPECT_TRUE(store->IsShowing());
}

TEST_F(SandboxStoreTest, CancelAndEscapeFailAsTheUsersCancelAndEscapeNeverReachesTheGame) {
    // Sits in the game's scene and counts the releases of Escape that get past the dialog.
    auto& reader = platform.App().GetScene().CreateNode("Game").AddComponent<BackKeyReader>();
    StoreListener listener;
    auto store = Open(listener);
    store->Purchase(Id("giant_chest"));
    platform.Frames(1);
    platform.Tap(*store->CancelButton());
    platform.Frames(1);
    ASSERT_EQ(listener.failed.size(), 1u);
    EXPECT_EQ(listener.failed[0].reason, StoreFailure::kUserCancelled);
    // The last error code must agree with the reason sent in the notice.
    EXPECT_EQ(store->LastErrorCode(), StoreFailure::kUserCancelled);

    store->Purchase(Id("giant_chest"));
    platform.Frames(1);
    // Escape has to act like the Cancel button, with the same failure reason, and be used up by
    // the dialog.
    platform.PressKey(Engine::Key::Escape);
    platform.Frames(1);
    EXPECT_FALSE(store->IsShowing());
    ASSERT_EQ(listener.failed.size(), 2u);
    EXPECT_EQ(listener.failed[1].reason, StoreFailure::kUserCancelled);
    EXPECT_EQ(reader.releases, 0);
    EXPECT_TRUE(listener.completed.empty());
    // Cancelling leaves nothing owed, so no purchase would come back at the next start.
    EXPECT_TRUE(store->Unconfirmed().empty());

    // With no dialog, the key is the game's again.
    platform.PressKey(Engine::Key::Escape);
    // The count of one also proves that the reader works, so the zero above was the dialog's
    // doing.
    EXPECT_EQ(reader.releases, 1);
}

TEST(ScriptedStoreTest, ItAnswersAsQueuedAndKeepsWhatIsUnconfirmedAcrossLaunchesUntilConfirmed) {
    // Declared before the platform, because this one object lives through both launches and
    // remembers the unconfirmed purchase between them.
    ScriptedStoreService store;
    store.SetProduct(Id("base_chest"), "usd", "$1.99", 1.99);
    store.SetProduct(Id("large_chest"), "jpy", "3,000", 3000.0);
    StoreListener first;
    first.Listen(store);
    auto platform = std::make_unique<Headless::HeadlessPlatform>();
    store.Attach(platform->App());
    // Held back, the initialisation stays unanswered however many frames run, until the test gives
    // the answer itself.
    store.SetInitAnswer(ScriptedStoreService::InitAnswer::Held);
    store.Initialize({Id("base_chest")});
    platform->Frames(1);
    EXPECT_TRUE(first.initialized.empty());
    store.AnswerInitialization(true);
    platform->Frames(1);
    EXPECT_EQ(first.initialized, std::vector<bool>{true});

    // Queued answers go to purchases in order: base_chest is declined, large_chest is completed.
    store.QueueFailed("PaymentDeclined", "card declined");
    store.QueueCompleted();
    store.Purchase(Id("base_chest"));
    store.Purchase(Id("large_chest"));
    // Nothing queued: the player cancels.
    store.Purchase(Id("base_chest"));
    platform->Frames(1);
    ASSERT_EQ(first.failed.size(), 2u);
    EXPECT_EQ(first.failed[0].reason, "PaymentDeclined");
    EXPECT_EQ(first.failed[0].message, "card declined");
    EXPECT_EQ(first.failed[1].reason, StoreFailure::kUserCancelled);
    ASSERT_EQ(first.completed.size(), 1u);
    EXPECT_EQ(store.Unconfirmed().size(), 1u);

    // A confirm lost on the way, then a crash: the next launch gets the purchase again.
    store.SetDropConfirms(true);
    store.Confirm(first.completed[0].transactionId);
    EXPECT_EQ(store.DroppedConfirms().size(), 1u);
    platform->CrashWithoutSync();
    platform.reset();
    platform = std::make_unique<Headless::HeadlessPlatform>();
    // The new platform has its own app, so the store must be attached again before it is
    // initialised.
    store.Attach(platform->App());
    store.SetDropConfirms(false);
    store.SetInitAnswer(ScriptedStoreService::InitAnswer::Initialized);
    // Even with no product asked for, what is still unconfirmed is delivered. The listener from
    // before is still subscribed, so this is its second completed entry, with the same transaction
    // id.
    store.Initialize({});
    platform->Frames(1);
    ASSERT_EQ(first.completed.size(), 2u);
    EXPECT_EQ(first.completed[1].transactionId, first.completed[0].transactionId);
    // Though a success is queued, large_chest is refused, because its earlier purchase is not
    // confirmed yet.
    store.QueueCompleted();
    store.Purchase(Id("large_chest"));
    platform->Frames(1);
    EXPECT_EQ(first.failed.back().reason, StoreFailure::kExistingPurchasePending);
    store.Confirm(first.completed[0].transactionId);
    EXPECT_TRUE(store.Unconfirmed().empty());
    // Only the confirm that got through is listed, not the dropped one.
    EXPECT_EQ(store.Confirmed(), std::vector<std::string>{first.completed[0].transactionId});

    // A delivery the test injects twice comes twice.
    store.Deliver(Id("base_chest"), "injected-1");
    store.Deliver(Id("base_chest"), "injected-1");
    platform->Frames(1);
    // Two deliveries from before and two injected ones make four. Both injected ones carry the
    // same transaction id, so only one purchase is left to confirm, and it is for the game to
    // notice the repeat.
    EXPECT_EQ(first.completed.size(), 4u);
    EXPECT_EQ(store.Unconfirmed().size(), 1u);
}

}  // namespace
}  // namespace Platform
