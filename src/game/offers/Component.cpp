/*
 * Runs the life of one offer component, from remote configuration to a processed result.
 * Configuration events rebuild the collection through FetchData, and LoadVariant copies one
 * variant out of it, resets the processed state and has the manager build its buttons. A tapped
 * button then comes back through HandleSuccess or Cancel, both of which end in SetProcessed.
 * Initialize has to run before LoadVariant, because SetButtons can only build through the manager
 * found there.
 */
#include "game/offers/Component.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/offers/Manager.h"
#include "game/offers/buttons/ConfigurableButton.h"
#include "game/offers/buttons/Type.h"
#include "game/offers/events/AdOfferVariant.h"
#include "game/offers/rewards/Details.h"

namespace Interface::ConfigurableComponents {
namespace {

const std::string kLogPrefix = "[Configurable Components] ";

// The interface module's reference is asked first; the scene search covers the case where the
// module is absent or its reference is empty, and takes the first manager found.
Manager* FindManager(Engine::Scene& scene) {
    if (auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>()) {
        if (Manager* manager = module->configurableComponentsManager.Get()) {
            return manager;
        }
    }
    const std::vector<Manager*> found = scene.FindAll<Manager>();
    return found.empty() ? nullptr : found.front();
}

}  // namespace

template <class T>
void Component<T>::Initialize() {
    _manager = FindManager(GetScene());
    if (!_manager) {
        Engine::Log::Error(kLogPrefix + std::string("No offer manager in the scene for ") + GetNode().Name());
    }
    // Reset first so that a repeated call searches again instead of stopping on the old view. The
    // walk starts at the parent and ends at the first ancestor that holds an IReloadable, so with
    // nested views the nearest one wins.
    _view.Reset();
    for (Engine::Node* node = GetNode().Parent(); node != nullptr && !_view; node = node->Parent()) {
        for (Engine::Component* candidate : node->GetComponents<Engine::Component>()) {
            if (dynamic_cast<IReloadable*>(candidate) != nullptr) {
                _view = candidate;
                break;
            }
        }
    }
    _configChecked = SDK::RemoteConfig::OnConfigChecked.Subscribe([this] { SetVariants(); });
    _configRefreshed = SDK::RemoteConfig::OnConfigRefreshed.Subscribe([this] { SetVariants(); });
}

// The reference is kept as an Engine::Component and cast on each call, so a view that has died
// reads as null here too.
template <class T>
IReloadable* Component<T>::View() const {
    return dynamic_cast<IReloadable*>(_view.Get());
}

// Replaces only the collection. The active variant is a separate copy, so an offer already on
// screen keeps its texts and buttons until the next LoadVariant. The flag is set after FetchData
// because CollectionFrom reads it to tell a first build from a later one.
template <class T>
void Component<T>::SetVariants() {
    _collection = FetchData();
    _hasCollection = true;
}

template <class T>
std::optional<Collection<T>> Component<T>::TryBuild(const std::string& defaultVariant,
                                                    const std::string& presets, const std::string& variants,
                                                    const SDK::RemoteConfigString& presetsKey,
                                                    const SDK::RemoteConfigString* variantsKey) const {
    std::string error;
    std::optional<Collection<T>> built = Collection<T>::Build(defaultVariant, presets, variants, error);
    if (!built) {
        // Build starts its error with the text at fault, which decides the key to log:
        // "variants..." names the variants key, and everything else, or a component without such a
        // key, names the presets key.
        const bool aboutVariants = error.starts_with("variants") && variantsKey != nullptr;
        const std::string& key = aboutVariants ? variantsKey->Name() : presetsKey.Name();
        Engine::Log::Error(kLogPrefix + std::string("\"") + key + "\" cannot be used (" + error + ")");
    }
    return built;
}

template <class T>
Collection<T> Component<T>::CollectionFrom(const std::string& defaultVariant,
                                           const SDK::RemoteConfigString& presets,
                                           const SDK::RemoteConfigString* variants) {
    // A component without a variants key passes an empty list, so its collection rests on the
    // presets alone.
    const std::string noVariants = "[]";
    if (auto built = TryBuild(defaultVariant, presets.Value(),
                              variants != nullptr ? variants->Value() : noVariants, presets, variants)) {
        return std::move(*built);
    }
    if (_hasCollection) {
        Engine::Log::Warning(kLogPrefix + GetNode().Name() + " keeps the offers it had");
        return _collection;
    }
    Engine::Log::Warning(kLogPrefix + GetNode().Name() + " takes the compiled offers");
    // Both compiled values are used together, even when only one remote value was bad, so presets
    // and variants from different sources are not mixed.
    if (auto built =
            TryBuild(defaultVariant, presets.DefaultValue(),
                     variants != nullptr ? variants->DefaultValue() : noVariants, presets, variants)) {
        return std::move(*built);
    }
    return Collection<T>();
}

template <class T>
const Variant<T>& Component<T>::LoadVariant(const std::string& name) {
    if (!_hasCollection) {
        // Shown before any configuration event reached it: the keys as they are now.
        SetVariants();
    }
    // Copied because a configuration event may replace the collection while the offer shows. The
    // returned reference points at this member, so the next LoadVariant changes what it refers to.
    _activeVariant = _collection.GetVariant(name);
    ParseSettings(_activeVariant);
    return _activeVariant;
}

template <class T>
void Component<T>::ParseSettings(const Variant<T>& variant) {
    // Clears what the previous showing left, before new buttons exist. The method starts as
    // cancel, so an offer that ends without a button choosing another one counts as declined.
    SetProcessed(false);
    _isSuccess = false;
    _processingMethod = Events::AdOfferVariant::Cancel;
    // Copied: the buttons are built from the variant while the active one may be replaced.
    const std::vector<Buttons::Settings> settings =
        variant.buttons.value_or(std::vector<Buttons::Settings>{});
    SetButtons(settings);
}

template <class T>
void Component<T>::HandleSuccess() {
    // Counted on each call, before the repeat guard in SetProcessed can act, so callers must check
    // IsProcessed first, as the buttons do in BeginTap.
    if (_isGiftActive) {
        Manager::SetGiftCounter(Manager::GiftCounter() + 1);
    }
    SetProcessed(true);
    _isSuccess = true;
}

template <class T>
void Component<T>::Cancel() {
    SetProcessed(true);
}

template <class T>
void Component<T>::SetProcessed(bool processed) {
    // Only a repeated true is dropped. False passes even when nothing was processed, which is how
    // a new showing hides the bar.
    if (processed && _isProcessed) {
        return;
    }
    _isProcessed = processed;
    if (Engine::Node* bar = processedBar.Get()) {
        bar->SetActive(processed);
    }
    if (processed) {
        ClearButtons();
    }
}

template <class T>
void Component<T>::SetActive(bool active) {
    GetNode().SetActive(active);
}

template <class T>
void Component<T>::SetButtons(const std::vector<Buttons::Settings>& settings) {
    ClearButtons();
    // Holds only while each entry is a claim button: claim alone gives true, claim with cancel
    // gives false, and an empty list stays true. An entry without a type counts as not claim.
    _isClaimOnly = true;
    for (const Buttons::Settings& entry : settings) {
        _isClaimOnly = _isClaimOnly && entry.type.value_or("") == Buttons::Type::Claim;
    }
    if (Manager* manager = _manager.Get()) {
        manager->InitializeButtons(*this, settings);
    } else if (!settings.empty()) {
        Engine::Log::Error(kLogPrefix + std::string("No offer manager to make the buttons of ") +
                           GetNode().Name());
    }
}

template <class T>
void Component<T>::ClearButtons() {
    // The list is emptied before the nodes are destroyed, so nothing that runs during destruction
    // finds a dying button in it. Buttons already gone are skipped.
    std::vector<Engine::Ref<Buttons::ConfigurableButton>> live;
    live.swap(buttons);
    for (const auto& button : live) {
        if (Buttons::ConfigurableButton* alive = button.Get()) {
            GetScene().Destroy(alive->GetNode());
        }
    }
}

// The subscribed lambdas capture this, so they must not outlive the component.
template <class T>
void Component<T>::OnRemove() {
    _configChecked.Reset();
    _configRefreshed.Reset();
}

// The member definitions live in this source file, so each further detail type needs its own
// instantiation here to link.
template class Component<Rewards::Details>;

}  // namespace Interface::ConfigurableComponents
