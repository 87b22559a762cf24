#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/LifeToken.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/storage/KeyValueFile.h"
#include "platform/services/IInAppStoreService.h"

namespace Platform {

// The desktop's store: the products of a small catalogue file, bought through a sandbox dialog over the
// window ("Buy" or "Cancel"; Escape cancels). Nothing leaves the machine. A purchase paid and not yet
// confirmed is written at once to a file of its own in the data folder, so a purchase paid just before a
// crash is delivered again at the next start. It is the store the game may sell through.
class SandboxStoreService final : public IInAppStoreService {
public:
    static constexpr const char* kFileName = "sandbox_store";
    static constexpr const char* kUnconfirmedKey = "unconfirmed";
    static constexpr const char* kNextTransactionKey = "next_transaction";
    // Like the sandbox video: far from the game's cameras, on a layer only its own camera draws, in front.
    static constexpr int kLayer = 31;
    static constexpr float kCameraDepth = 101.0f;
    static constexpr Engine::Vector3 kOrigin{-10000.0f, 10000.0f, 0.0f};

    struct CatalogueEntry {
        std::string name;
        std::string priceText;
        double price = 0.0;
    };

    // A catalogue that cannot be read leaves the store with no products, which is logged.
    SandboxStoreService(Engine::App& app, const std::filesystem::path& catalogueFile,
                        const std::filesystem::path& dataFolder);
    ~SandboxStoreService() override;
    SandboxStoreService(const SandboxStoreService&) = delete;
    SandboxStoreService& operator=(const SandboxStoreService&) = delete;

    static std::filesystem::path DefaultCatalogue(const std::filesystem::path& contentFolder) {
        return contentFolder / "store_catalogue.json";
    }

    void Initialize(const std::vector<std::string>& consumableIds) override;
    bool HasProduct(const std::string& productId) const override { return _catalogue.contains(productId); }
    std::string CurrencyCode(const std::string& productId) const override;
    std::string LocalizedPriceText(const std::string& productId) const override;
    double LocalizedPrice(const std::string& productId) const override;
    bool IsAllowedStore() const override { return true; }
    void Purchase(const std::string& productId) override;
    void Confirm(const std::string& transactionId) override;
    void Restore(std::function<void(bool)> answer) override;
    std::string LastErrorCode() const override { return _lastErrorCode; }
    std::string LastErrorMessage() const override { return _lastErrorMessage; }

    bool IsShowing() const { return _dialog.Get() != nullptr; }
    // Null while no dialog shows.
    Engine::Node* Dialog() const { return _dialog.Get(); }
    Engine::Node* BuyButton() const { return _buy.Get(); }
    Engine::Node* CancelButton() const { return _cancel.Get(); }
    const std::map<std::string, CatalogueEntry>& Catalogue() const { return _catalogue; }
    std::vector<StorePurchase> Unconfirmed() const;

private:
    void LoadCatalogue(const std::filesystem::path& file);
    void BuildDialog(const std::string& productId);
    void CloseDialog();
    // Runs at the start of every frame while the dialog shows, before the game reads the keys.
    void Tick();
    void Layout();
    void Buy();
    void Cancel();
    void Fail(const std::string& productId, const std::string& reason, const std::string& message);
    void SaveUnconfirmed(const std::vector<StorePurchase>& purchases);
    void Post(std::function<void()> work);

    Engine::App& _app;
    std::map<std::string, CatalogueEntry> _catalogue;
    std::string _currency = "usd";
    std::unique_ptr<Engine::KeyValueFile> _file;
    bool _initialized = false;
    std::string _dialogProduct;
    Engine::Ref<Engine::Node> _dialog;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::SpriteRenderer> _backdrop;
    Engine::Ref<Engine::Node> _buy;
    Engine::Ref<Engine::Node> _cancel;
    std::string _lastErrorCode;
    std::string _lastErrorMessage;
    Engine::Lifetime _life;
};

}  // namespace Platform
