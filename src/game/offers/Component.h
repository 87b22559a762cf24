#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/config/RemoteConfigValue.h"
#include "game/offers/Collection.h"
#include "game/offers/ComponentType.h"
#include "game/offers/IProcessable.h"
#include "game/offers/IReloadable.h"
#include "game/offers/Variant.h"
#include "game/offers/buttons/Settings.h"

namespace Interface::ConfigurableComponents {

class Manager;
namespace Buttons {
class ConfigurableButton;
}  // namespace Buttons

// The base of an offer's window and module: it keeps the collection its remote keys describe, loads one
// variant per showing and builds that variant's buttons, which then drive it through IProcessable.
template <class T>
class Component : public Engine::Component, public IProcessable {
public:
    ComponentType type = ComponentType::Window;
    Engine::Ref<Engine::SpriteRenderer> background;
    Engine::Ref<Engine::TextRenderer> title;
    Engine::Ref<Engine::TextRenderer> description;
    // Shown once the component is processed.
    Engine::Ref<Engine::Node> processedBar;
    // Where buttons are made; the component's own node when unset.
    Engine::Ref<Engine::Node> buttonsParent;
    // The live buttons, in display order.
    std::vector<Engine::Ref<Buttons::ConfigurableButton>> buttons;
    // Half the distance between two buttons.
    float buttonsPosition = 1.5f;
    // Sprite names by colour key.
    std::unordered_map<std::string, std::string> backgrounds;

    // A collection from the component's remote keys.
    virtual Collection<T> FetchData() = 0;
    void SetVariants();
    // The scene's manager, the view on a parent, and a fresh collection on every configuration event.
    virtual void Initialize();
    const Variant<T>& LoadVariant(const std::string& name);
    virtual void ParseSettings(const Variant<T>& variant);

    const std::string& ProcessingMethod() const override { return _processingMethod; }
    void SetProcessingMethod(std::string method) override { _processingMethod = std::move(method); }
    void HandleSuccess() override;
    void Cancel() override;
    bool IsProcessed() const override { return _isProcessed; }
    void SetProcessed(bool processed) override;

    void SetActive(bool active);
    void SetButtons(const std::vector<Buttons::Settings>& settings);
    void ClearButtons();

    const Variant<T>& ActiveVariant() const { return _activeVariant; }
    bool IsClaimOnly() const { return _isClaimOnly; }
    bool IsSuccess() const { return _isSuccess; }
    bool IsGiftActive() const { return _isGiftActive; }
    void SetGiftActive(bool active) { _isGiftActive = active; }
    bool HasCollection() const { return _hasCollection; }
    const Collection<T>& Variants() const { return _collection; }
    // Null while the component has no view above it (or it died).
    IReloadable* View() const;
    Manager* GetManager() const { return _manager.Get(); }

protected:
    // The collection the component's keys describe. A key whose value cannot be used is logged with its
    // name and the reason, and the component keeps the collection it had, or at its first build takes
    // the keys' compiled defaults.
    Collection<T> CollectionFrom(const std::string& defaultVariant, const SDK::RemoteConfigString& presets,
                                 const SDK::RemoteConfigString* variants);

    void OnRemove() override;

private:
    std::optional<Collection<T>> TryBuild(const std::string& defaultVariant, const std::string& presets,
                                          const std::string& variants,
                                          const SDK::RemoteConfigString& presetsKey,
                                          const SDK::RemoteConfigString* variantsKey) const;

    Collection<T> _collection;
    bool _hasCollection = false;
    Variant<T> _activeVariant;
    std::string _processingMethod = "cancel";
    bool _isClaimOnly = true;
    bool _isProcessed = false;
    bool _isSuccess = false;
    bool _isGiftActive = false;
    Engine::Ref<Manager> _manager;
    Engine::Ref<Engine::Component> _view;
    Engine::Subscription _configChecked;
    Engine::Subscription _configRefreshed;
};

}  // namespace Interface::ConfigurableComponents
