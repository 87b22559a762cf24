/*
 * Sells the products of a catalogue file through a dialog drawn by its own camera. Purchase opens
 * the dialog, and a Tick that posts itself again each frame keeps it laid out and watches Escape
 * until Buy or Cancel closes it. A bought product goes into the unconfirmed list on disk before it
 * is announced, and stays there until Confirm removes it; Initialize announces whatever is still
 * listed. Events are raised through Post, so a caller gets control back before its listeners run.
 */
#include "platform/services/SandboxStoreService.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/input/Key.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "platform/services/SandboxButton.h"
#include "platform/services/SandboxDialogParts.h"

namespace Platform {
namespace {

using SandboxDialogParts::kSortingLayer;
using SandboxDialogParts::MakeChild;
using SandboxDialogParts::MakeSprite;

// The part of the dialog that must stay in view whatever the window's shape.
constexpr float kBoxHalfWidth = 3.4f;
constexpr float kBoxHalfHeight = 3.0f;
// Half of this is 3.2 by 2.6, which leaves a margin of 0.2 and 0.4 inside the box that Layout
// keeps in view.
constexpr Engine::Vector2 kCardSize{6.4f, 5.2f};
constexpr Engine::Vector2 kButtonSize{2.6f, 0.9f};

// Order 5 ranks texts above the buttons at 3, the card at 1 and the backdrop at 0.
Engine::TextRenderer& MakeText(Engine::Node& node, std::string text, float fontSize, Engine::Color color) {
    auto& renderer = node.AddComponent<Engine::TextRenderer>(std::move(text));
    renderer.fontSize = fontSize;
    renderer.richText = false;
    renderer.color = color;
    renderer.SetSortingLayerName(kSortingLayer);
    renderer.sortingOrder = 5;
    return renderer;
}

// The tap box has the size of the sprite, so the whole visible button reacts. Both buttons share
// one height on the card and differ in x.
Engine::Node& MakeButton(Engine::Node& parent, const char* name, const char* label, float x,
                         Engine::Color fill, std::function<void()> onClick) {
    Engine::Node& button = MakeChild(parent, name, {x, -1.6f, 0.0f});
    MakeSprite(button, "sandbox_store_button", kButtonSize, fill, 3);
    button.AddComponent<Engine::TapBox>().SetSize(kButtonSize);
    button.AddComponent<SandboxButton>(std::move(onClick));
    MakeText(MakeChild(button, "Label", {}), label, 0.42f, Engine::Color::White());
    return button;
}

}  // namespace

SandboxStoreService::SandboxStoreService(Engine::App& app, const std::filesystem::path& catalogueFile,
                                         const std::filesystem::path& dataFolder)
    : _app(app) {
    LoadCatalogue(catalogueFile);
    // The error code keeps a folder that cannot be made from raising a filesystem exception. The
    // folder comes before the key-value file that lives in it.
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder, ignored);
    _file = std::make_unique<Engine::KeyValueFile>(dataFolder, kFileName);
}

SandboxStoreService::~SandboxStoreService() {
    // The dialog is kept across scene loads and its buttons call into this object, so it must not
    // outlive the service.
    CloseDialog();
}

void SandboxStoreService::LoadCatalogue(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    // A file that did not open skips the parse and leaves the error text empty.
    const auto json = in ? Engine::TryParse(text.str(), &error) : std::nullopt;
    if (!json || !json->is_object()) {
        Engine::Log::Error("Sandbox store: the catalogue " + file.string() + " cannot be read " + error +
                           "; the store lists no products");
        return;
    }
    const std::string prefix = json->value("prefix", std::string());
    _currency = json->value("currency", std::string("usd"));
    const auto products = json->find("products");
    if (products == json->end() || !products->is_array()) {
        Engine::Log::Error("Sandbox store: the catalogue has no \"products\" list");
        return;
    }
    for (const auto& product : *products) {
        const auto id = product.find("id");
        const auto price = product.find("price");
        // The tests run from left to right, so the id and the price are read only once they are
        // known to exist. One bad entry is skipped and the rest still load.
        if (!product.is_object() || id == product.end() || !id->is_string() || price == product.end() ||
            !price->is_number()) {
            Engine::Log::Error(
                "Sandbox store: a catalogue entry without an \"id\" or a \"price\" is skipped");
            continue;
        }
        CatalogueEntry entry;
        // The name falls back to the id without the prefix.
        entry.name = product.value("name", id->get<std::string>());
        entry.price = price->get<double>();
        entry.priceText = product.value("priceText", std::string());
        // Products are looked up by the full id: a prefix "shop." and an id "coins" give
        // "shop.coins". A repeated id replaces the earlier entry.
        _catalogue[prefix + id->get<std::string>()] = std::move(entry);
    }
}

std::string SandboxStoreService::CurrencyCode(const std::string& productId) const {
    // One currency holds for the whole catalogue; an unknown product gets an empty text.
    return HasProduct(productId) ? _currency : std::string();
}

std::string SandboxStoreService::LocalizedPriceText(const std::string& productId) const {
    const auto it = _catalogue.find(productId);
    return it != _catalogue.end() ? it->second.priceText : std::string();
}

double SandboxStoreService::LocalizedPrice(const std::string& productId) const {
    const auto it = _catalogue.find(productId);
    return it != _catalogue.end() ? it->second.price : 0.0;
}

// Reads the list from the key-value file on each call, so there is no second copy in memory to
// keep in step.
std::vector<StorePurchase> SandboxStoreService::Unconfirmed() const {
    std::vector<StorePurchase> purchases;
    const Engine::Json list = _file->Load<Engine::Json>(kUnconfirmedKey, Engine::Json::array());
    if (!list.is_array()) {
        return purchases;
    }
    for (const auto& item : list) {
        // The null default lets a missing field fail the same test as one of the wrong type; such
        // an item is left out.
        if (item.is_object() && item.value("product", Engine::Json()).is_string() &&
            item.value("transaction", Engine::Json()).is_string()) {
            purchases.push_back({item["product"].get<std::string>(), item["transaction"].get<std::string>()});
        }
    }
    return purchases;
}

// Replaces the whole stored list, so callers load it, change it and pass all of it back.
void SandboxStoreService::SaveUnconfirmed(const std::vector<StorePurchase>& purchases) {
    Engine::Json list = Engine::Json::array();
    for (const StorePurchase& purchase : purchases) {
        list.push_back({{"product", purchase.productId}, {"transaction", purchase.transactionId}});
    }
    _file->Save(kUnconfirmedKey, list);
    if (!_file->Sync()) {
        Engine::Log::Error("Sandbox store: the unconfirmed purchases could not be written");
    }
}

void SandboxStoreService::Initialize(const std::vector<std::string>& consumableIds) {
    // An unlisted id is only logged; initialisation still succeeds.
    for (const std::string& id : consumableIds) {
        if (!HasProduct(id)) {
            Engine::Log::Warning("Sandbox store: the catalogue does not list \"" + id + "\"");
        }
    }
    Post([this] {
        // Set before the event, so a listener may call Purchase straight away.
        _initialized = true;
        OnInitialized.Raise(true);
        // Works on a list loaded beforehand, so a listener that confirms a purchase does not
        // disturb the loop.
        for (const StorePurchase& purchase : Unconfirmed()) {
            OnPurchaseCompleted.Raise(purchase);
        }
    });
}

// Each refusal is reported through Fail with its own reason; the dialog opens only when all the
// checks pass.
void SandboxStoreService::Purchase(const std::string& productId) {
    if (!_initialized) {
        Fail(productId, StoreFailure::kNotInitialized, "The store is not initialised");
        return;
    }
    if (!HasProduct(productId)) {
        Fail(productId, StoreFailure::kProductUnavailable, "The catalogue does not list the product");
        return;
    }
    // Blocks a second purchase of the same product until the first is confirmed. Other products
    // can still be bought.
    const std::vector<StorePurchase> unconfirmed = Unconfirmed();
    if (std::any_of(unconfirmed.begin(), unconfirmed.end(),
                    [&](const StorePurchase& p) { return p.productId == productId; })) {
        Fail(productId, StoreFailure::kExistingPurchasePending, "The last purchase is not confirmed yet");
        return;
    }
    if (IsShowing()) {
        Fail(productId, "PurchaseInProgress", "Another purchase is open");
        return;
    }
    BuildDialog(productId);
    // Posted after the dialog is built, because a Tick that finds no dialog ends the chain.
    Post([this] { Tick(); });
}

void SandboxStoreService::Confirm(const std::string& transactionId) {
    std::vector<StorePurchase> unconfirmed = Unconfirmed();
    const auto removed =
        std::erase_if(unconfirmed, [&](const StorePurchase& p) { return p.transactionId == transactionId; });
    // An unknown or already confirmed transaction changes nothing, so the file is not written.
    if (removed > 0) {
        SaveUnconfirmed(unconfirmed);
    }
}

// Only answers true at a later turn of the main thread; purchases still unconfirmed are delivered
// by Initialize, not here.
void SandboxStoreService::Restore(std::function<void(bool)> answer) {
    Post([answer = std::move(answer)] {
        if (answer) {
            answer(true);
        }
    });
}

void SandboxStoreService::Buy() {
    // A second click after the dialog has closed does nothing, so one dialog yields at most one
    // purchase.
    if (!IsShowing()) {
        return;
    }
    // Copied first, because CloseDialog clears the member.
    const std::string productId = _dialogProduct;
    CloseDialog();
    // The counter starts at 1: the first purchase becomes "sandbox-1" and 2 is stored for the
    // next. The Sync in SaveUnconfirmed follows both writes.
    const std::int64_t number = _file->Load<std::int64_t>(kNextTransactionKey, 1);
    _file->Save<std::int64_t>(kNextTransactionKey, number + 1);
    StorePurchase purchase{productId, "sandbox-" + std::to_string(number)};
    // Written before anyone hears of it: a crash from here on delivers it again at the next start.
    std::vector<StorePurchase> unconfirmed = Unconfirmed();
    unconfirmed.push_back(purchase);
    SaveUnconfirmed(unconfirmed);
    Post([this, purchase] { OnPurchaseCompleted.Raise(purchase); });
}

void SandboxStoreService::Cancel() {
    if (!IsShowing()) {
        return;
    }
    const std::string productId = _dialogProduct;
    CloseDialog();
    Fail(productId, StoreFailure::kUserCancelled, "The player cancelled the purchase");
}

void SandboxStoreService::Fail(const std::string& productId, const std::string& reason,
                               const std::string& message) {
    // The last error is readable at once, while the event comes later. A later successful purchase
    // does not clear it.
    _lastErrorCode = reason;
    _lastErrorMessage = message;
    Post([this, failure = StoreFailure{productId, reason, message}] { OnPurchaseFailed.Raise(failure); });
}

void SandboxStoreService::Tick() {
    if (!IsShowing()) {
        return;
    }
    Engine::Keyboard& keys = _app.Keys();
    // Read before the key is consumed, so the dialog still sees its own release.
    const bool escapeReleased = keys.WasReleasedThisFrame(Engine::Key::Escape);
    // The dialog is modal: the back key is its own and never reaches the game behind it.
    keys.Consume(Engine::Key::Escape);
    if (escapeReleased) {
        Cancel();
        return;
    }
    Layout();
    // Each Tick posts the next one, so the chain stops by itself once the dialog is gone.
    Post([this] { Tick(); });
}

void SandboxStoreService::BuildDialog(const std::string& productId) {
    _dialogProduct = productId;
    // The product must be in the catalogue, as at() throws otherwise; Purchase has checked this.
    const CatalogueEntry& entry = _catalogue.at(productId);
    Engine::Scene& scene = _app.GetScene();
    Engine::Node& dialog = scene.CreateNode("SandboxStore");
    dialog.SetPosition(kOrigin);
    // A scene load while the dialog is open does not close it.
    scene.KeepAcrossLoads(dialog);
    _dialog = &dialog;

    auto& camera =
        MakeChild(dialog, "SandboxStoreCamera", {0.0f, 0.0f, -10.0f}).AddComponent<Engine::Camera>();
    // A mask with only bit 31 set, so this camera draws the dialog's layer and nothing else.
    camera.cullingMask = 1u << kLayer;
    camera.depth = kCameraDepth;
    _camera = &camera;

    // The backdrop's collider has no handler, so it swallows every tap meant for the game behind it.
    Engine::Node& backdrop = MakeChild(dialog, "Backdrop", {});
    _backdrop = &MakeSprite(backdrop, "sandbox_ad_backdrop", {1.0f, 1.0f}, {0.02f, 0.03f, 0.06f, 0.7f}, 0);
    backdrop.AddComponent<Engine::TapBox>();

    Engine::Node& card = MakeChild(dialog, "Card", {});
    MakeSprite(card, "sandbox_store_card", kCardSize, Engine::Color::White(), 1);
    card.AddComponent<Engine::TapBox>().SetSize(kCardSize);
    const Engine::Color dark{0.16f, 0.2f, 0.3f, 1.0f};
    MakeText(MakeChild(card, "Title", {0.0f, 1.9f, 0.0f}), "Sandbox store", 0.34f,
             {0.4f, 0.45f, 0.55f, 1.0f});
    MakeText(MakeChild(card, "Name", {0.0f, 1.0f, 0.0f}), entry.name, 0.5f, dark);
    MakeText(MakeChild(card, "Price", {0.0f, 0.0f, 0.0f}), entry.priceText, 0.7f, dark);
    _buy = &MakeButton(card, "Buy", "Buy", 1.5f, {0.2f, 0.62f, 0.3f, 1.0f}, [this] { Buy(); });
    _cancel = &MakeButton(card, "Cancel", "Cancel", -1.5f, {0.55f, 0.58f, 0.64f, 1.0f}, [this] { Cancel(); });

    // Comes after every child is made, since it can only reach nodes that already exist.
    dialog.SetLayerRecursively(kLayer);
    // Sizes the backdrop, created as 1 by 1, without waiting for the first Tick.
    Layout();
}

void SandboxStoreService::Layout() {
    Engine::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        return;
    }
    // The orthographic size is half the view's height. At an aspect of 16:9 the width needs only
    // 1.91, so 3.0 wins; at 9:16 it needs 3.4 / 0.5625 = 6.04, and the view grows so the card is
    // not cut off at the sides.
    camera->orthographicSize = std::max(kBoxHalfHeight, kBoxHalfWidth / camera->Aspect());
    if (Engine::SpriteRenderer* backdrop = _backdrop.Get()) {
        // Twice the half extents covers the whole view, and the tap box follows so that no edge
        // lets taps through.
        backdrop->size = {2.0f * camera->HalfWidth(), 2.0f * camera->orthographicSize};
        if (auto* collider = backdrop->GetNode().GetComponent<Engine::TapBox>()) {
            collider->SetSize(backdrop->size);
        }
    }
}

void SandboxStoreService::CloseDialog() {
    if (Engine::Node* dialog = _dialog.Get()) {
        dialog->GetScene().Destroy(*dialog);
    }
    // Cleared here so that IsShowing turns false at once, whenever the node itself is destroyed.
    // With no dialog open the call is harmless.
    _dialog = nullptr;
    _dialogProduct.clear();
}

// Work still queued when the service is destroyed is dropped, so it may capture this.
void SandboxStoreService::Post(std::function<void()> work) {
    _app.MainThread().Post([life = _life.Token(), work = std::move(work)] {
        if (life.IsAlive()) {
            work();
        }
    });
}

}  // namespace Platform
