/*
 * Keeps a manager badge in step with its workplace. OnCreate waits for the game to be ready;
 * OnGameReady then binds the taps, subscribes to manager, location and coin changes, draws
 * everything once and starts a repeating refresh. Each handler looks the collection up again
 * through Selection and Collection and redraws only its own part, so a missing workplace ends the
 * call early. Taps go to the collection or to a screen, and their results come back through the
 * same redraw methods.
 */
#include "game/gameplay/managers/ManagerGameplayView.h"

#include <string>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/ConfigModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/FarmersModule.h"
#include "game/core/modules/ManagersModule.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/gameplay/managers/IHasManager.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/framework/ICurrentManagerScreen.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/SelectFarmerScreen.h"
#include "game/utils/TimeSpanExtensions.h"

namespace Gameplay::Managers {
namespace {

// The parts of a badge are optional: an unset or destroyed node is skipped, so callers need no
// check of their own.
void SetShown(const Engine::Ref<Engine::Node>& node, bool shown) {
    if (Engine::Node* live = node.Get()) {
        live->SetActive(shown);
    }
}

}  // namespace

void ManagerGameplayView::OnCreate() {
    _languageChange = Core::Game::OnLanguageChange.Subscribe([this] { SetUnlockLevel(); });
    _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] { OnGameReady(); });
    // A badge first woken after the start (under a field bought later) has missed the event.
    if (SDK::RemoteConfig::IsGameReady()) {
        OnGameReady();
    }
}

// Builders fill the fields after adding the badge, so the taps are bound once the game is ready.
void ManagerGameplayView::BindButtons() {
    if (auto* open = openManagersScreenButton.Get()) {
        open->onTap.Set([this] { OpenManagersScreen(); });
    }
    if (auto* activate = activateBoosterButton.Get()) {
        activate->onTap.Set([this] { ActivateBooster(); });
    }
    if (auto* rewarded = rewardedBoosterButton.Get()) {
        // The booster starts only when the video reports success; a failed one changes nothing.
        rewarded->OnAdFinish.Set([this](bool success) {
            if (success) {
                ActivateBooster();
            }
        });
    }
}

// The handlers and the repeating refresh capture this, so they are released here, before the badge
// goes away.
void ManagerGameplayView::OnRemove() {
    _refresh.Stop();
    _subscriptions.clear();
    _gameReady.Reset();
    _languageChange.Reset();
}

IHasManager* ManagerGameplayView::Selection() const {
    Engine::Component* target = selection.Get();
    if (target == nullptr) {
        return nullptr;
    }
    // A live handle to the same address is the same object: the cast holds until the field points elsewhere.
    if (_castFrom.Get() != target) {
        _castFrom = target;
        // A target that is not an IHasManager is remembered as null too, so the failed cast is not
        // repeated.
        _cast = dynamic_cast<IHasManager*>(target);
    }
    return _cast;
}

// Asks HasManagersCollection first, because ManagersCollection throws before the config check. The
// refresh and the event handlers rely on getting null here instead of an exception.
ManagersCollection* ManagerGameplayView::Collection() const {
    IHasManager* workplace = Selection();
    return workplace != nullptr && workplace->HasManagersCollection() ? &workplace->ManagersCollection()
                                                                      : nullptr;
}

FarmManager* ManagerGameplayView::AssignedManager() const {
    ManagersCollection* collection = Collection();
    return collection != nullptr ? collection->AssignedManager() : nullptr;
}

bool ManagerGameplayView::HasAssignedManager() const {
    ManagersCollection* collection = Collection();
    return collection != nullptr && collection->HasAssignedManager();
}

int ManagerGameplayView::UnlockLevel() const {
    return isFtuxManager ? SDK::RemoteConfig::UnlockManagersLevelFtux.Value()
                         : SDK::RemoteConfig::UnlockManagersLevel.Value();
}

// With an unlock level of 10, a workplace at level 10 is open, while one at level 7 is open only
// if it already has a manager, so a manager in place is never locked away. A level lock of 0 skips
// the level check altogether.
bool ManagerGameplayView::IsUnlocked() const {
    ManagersCollection* collection = Collection();
    if (collection == nullptr) {
        return false;
    }
    if (collection->LevelLock() == 0) {
        return true;
    }
    // Selection cannot be null here, since Collection has just found its collection through it.
    if (Selection()->Level() < UnlockLevel()) {
        return collection->HasAssignedManager();
    }
    return true;
}

// True while the remote switch is on and this collection's tutorial is unfinished;
// RefreshBoosterButton then offers a plain tap in place of the video.
bool ManagerGameplayView::TutorialTap() const {
    ManagersCollection* collection = Collection();
    return SDK::RemoteConfig::ManagersBoostersFtuxTap.Value() && collection != nullptr &&
           !collection->TutorialComplete();
}

void ManagerGameplayView::OnGameReady() {
    // Can run more than once for a badge, so the earlier subscriptions are dropped first and the
    // refresh is stopped before it is started again; otherwise each change would be handled twice.
    _subscriptions.clear();
    BindButtons();
    ManagersCollection* collection = Collection();
    // The taps are already bound at this point, which is harmless without a collection, as their
    // handlers look it up themselves. The subscriptions, the first draw and the refresh are
    // skipped.
    if (collection == nullptr) {
        Engine::Log::Warning("Manager badge " + GetNode().Name() + " has no workplace with managers");
        return;
    }
    if (auto* rewarded = rewardedBoosterButton.Get()) {
        rewarded->SetPlacement(collection->CollectionKey() + kBoosterPlacementSuffix);
    }
    // A different manager affects the portrait, the effect and the button alike. A state change
    // redraws only the effect and glow; the button follows at its next refresh.
    _subscriptions.push_back(collection->OnAssignedManagerChange.Subscribe([this] {
        SetCharacterSprites();
        SetBoosterEffects();
        RefreshBoosterButton();
    }));
    _subscriptions.push_back(collection->OnManagerStateChange.Subscribe([this] { SetBoosterEffects(); }));
    _subscriptions.push_back(Core::Game::OnLocationChange.Subscribe([this] {
        SetCharacterSprites();
        RefreshBoosterButton();
        SetBoosterEffects();
    }));
    if (auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>()) {
        _subscriptions.push_back(
            currencies->Coins().OnCurrentAmountChange.Subscribe([this] { SetExclamationMark(); }));
    }
    SetCharacterSprites();
    SetBoosterEffects();
    RefreshBoosterButton();
    SetUnlockLevel();
    SetExclamationMark();
    _refresh.Stop();
    // Passing time raises no event, so the countdown and the end of a cooldown are picked up by
    // this refresh.
    if (Engine::App* app = Engine::App::Of(*this)) {
        _refresh = app->GetScheduler().Every(
            kRefreshSeconds, [this] { RefreshBoosterButton(); }, {}, Life());
    }
}

// The order must match the sprite array in SetCharacterSprites, which pairs the two by index.
// Entries are null for parts that are not set.
std::array<Engine::SpriteRenderer*, 5> ManagerGameplayView::Parts() const {
    return {head01.Get(), head02.Get(), body.Get(), handL.Get(), handR.Get()};
}

void ManagerGameplayView::SetCharacterSprites() {
    ManagersCollection* collection = Collection();
    if (collection == nullptr) {
        return;
    }
    auto list = collection->List();
    // Points to a record of the collection's list, valid until its next save, so it is used within
    // this call and not stored.
    const FarmManager* manager = collection->AssignedManager();
    SetShown(noCharacterIcon, manager == nullptr);
    SetShown(characterContainer, manager != nullptr);
    if (manager == nullptr) {
        return;
    }
    Engine::Log::Info(manager->CharacterName);
    const auto* farmers = Core::Game::TryGet<Core::Modules::FarmersModule>();
    const Gameplay::Farm::ManagerCharacter* character =
        farmers != nullptr ? farmers->GetCharacterDetails(manager->CharacterName) : nullptr;
    if (character != nullptr) {
        const std::array<const std::string*, 5> sprites{
            &character->head01, &character->head02, &character->body, &character->handL, &character->handR};
        const auto parts = Parts();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i] != nullptr) {
                parts[i]->sprite = *sprites[i];
            }
        }
    } else {
        // The parts keep the sprites they had, and the booster icon below is still updated.
        Engine::Log::Warning("No character " + manager->CharacterName + " in the farmers catalogue");
    }
    if (auto* icon = boosterIcon.Get()) {
        const std::string* sprite = Engine::Find(collection->BoosterIcons(), manager->BoosterType);
        icon->sprite = sprite != nullptr ? *sprite : std::string();
    }
}

// Rebuilds from nothing on each call: the old effect is destroyed first, so repeated calls never
// stack effects, and a manager who is gone or whose booster has ended leaves none behind.
void ManagerGameplayView::SetBoosterEffects() {
    if (Engine::Node* effect = _effect.Get()) {
        effect->GetScene().Destroy(*effect);
    }
    _effect.Reset();
    ManagersCollection* collection = Collection();
    if (collection == nullptr) {
        return;
    }
    auto list = collection->List();
    const FarmManager* manager = collection->AssignedManager();
    if (manager == nullptr) {
        return;
    }
    const auto* config = Core::Game::TryGet<Core::Modules::ConfigModule>();
    if (config == nullptr) {
        return;
    }
    const bool active = manager->IsActive();
    if (active) {
        // The manager's quality gives an effect name and the name gives a template. A quality
        // without a name spawns nothing silently, while a name that cannot be spawned is logged.
        const auto& effects = isFieldManager ? config->boosterEffects : config->boosterEffectsTop;
        const std::string* name = Engine::Find(effects, manager->Quality);
        const Engine::Scene::NodeTemplate* effectTemplate =
            name != nullptr ? Engine::Find(config->effectTemplates, *name) : nullptr;
        Engine::Node* container = effectContainer.Get();
        if (effectTemplate != nullptr && container != nullptr) {
            Engine::Node& effect = GetNode().GetScene().Spawn(*effectTemplate, container);
            effect.SetLocalPosition({0.0f, 0.0f, 0.0f});
            effect.SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
            _effect = &effect;
        } else if (name != nullptr) {
            Engine::Log::Warning("No booster effect " + *name);
        }
    }
    const std::string* glow = Engine::Find(config->boosterMaterials, manager->Quality);
    // The glow applies only while the booster runs and its quality has a material. In every other
    // case the default is written back, which is what removes the glow after a booster ends.
    const std::string& material = active && glow != nullptr ? *glow : config->defaultMaterial;
    for (Engine::SpriteRenderer* part : Parts()) {
        if (part != nullptr) {
            part->material = material;
        }
    }
}

// Draws the lock and the shine first, since they apply with or without a manager, then everything
// that depends on the manager. It runs on each refresh tick and right after an activation, and it
// only reads the manager.
void ManagerGameplayView::RefreshBoosterButton() {
    const bool unlocked = IsUnlocked();
    SetShown(lockContainer, !unlocked);
    if (Engine::Animator* shine = shineAnimation.Get()) {
        shine->SetEnabled(unlocked);
    }
    ManagersCollection* collection = Collection();
    auto list = collection != nullptr ? collection->List() : nullptr;
    const FarmManager* manager = collection != nullptr ? collection->AssignedManager() : nullptr;
    auto* activate = activateBoosterButton.Get();
    auto* rewarded = rewardedBoosterButton.Get();
    // CanActivate requires an assigned manager whose booster is neither running nor cooling down;
    // the button's height, its face and both ways to start depend on this one value.
    const bool canActivate = manager != nullptr && manager->CanActivate();
    if (activate != nullptr) {
        activate->GetNode().SetActive(manager != nullptr);
        activate->SetDisabled(!canActivate);
    }
    if (manager == nullptr) {
        return;
    }
    if (activate != nullptr) {
        Engine::Vector3 position = activate->GetNode().LocalPosition();
        position.y = canActivate ? activateButtonPosition : countdownButtonPosition;
        activate->GetNode().SetLocalPosition(position);
    }
    if (auto* face = boosterButtonBackground.Get()) {
        const auto* managers = Core::Game::TryGet<Core::Modules::ManagersModule>();
        if (managers != nullptr) {
            const std::string* sprite = Engine::Find(managers->boostersButtons, manager->Quality);
            // The disabled face also stands in when the manager's quality has no face of its own.
            face->sprite = canActivate && sprite != nullptr ? *sprite : managers->disabledBoosterButton;
        }
    }
    // With videos on, the video buys the booster except while the tutorial asks for a plain tap; a booster
    // that cannot start takes neither, so no tap reports a booster that did not start.
    if (SDK::RemoteConfig::ManagersBoostersForAds.Value()) {
        const bool tutorialTap = TutorialTap();
        const bool forVideo = canActivate && !tutorialTap;
        SetShown(rewardedIcon, forVideo);
        if (rewarded != nullptr) {
            rewarded->SetDisabled(!forVideo);
        }
        // Replaces the state set near the top. A ready booster outside the tutorial leaves only
        // the video enabled, a ready one during the tutorial only the plain tap, and one that is
        // not ready neither.
        if (activate != nullptr) {
            activate->SetDisabled(!(canActivate && tutorialTap));
        }
    } else {
        // With videos off, the plain button keeps the state it got from canActivate above.
        SetShown(rewardedIcon, false);
        if (rewarded != nullptr) {
            rewarded->SetDisabled(true);
        }
    }
    if (Engine::TextRenderer* timer = boosterTimer.Get()) {
        // The running booster's time comes first, then the cooldown's. With neither, the timer's
        // parent node is hidden, so the old text does not show.
        const bool counting = manager->IsActive() || manager->HasCooldown();
        if (Engine::Node* parent = timer->GetNode().Parent()) {
            parent->SetActive(counting);
        }
        if (counting) {
            timer->text = Utils::Extensions::TimeSpanExtensions::ToGameFormat(
                manager->IsActive() ? manager->TimeLeft() : manager->CooldownLeft(), true);
        }
    }
}

// Runs at the start and again on a language change, because the word is translated while the level
// comes from the remote config.
void ManagerGameplayView::SetUnlockLevel() {
    if (Engine::TextRenderer* text = unlockLevel.Get()) {
        text->text = Core::Game::Localization().GetTranslation("level_levelnumber") + " " +
                     std::to_string(UnlockLevel());
    }
}

// Shown only when the badge is unlocked and the coins reach the hire price: at a price of 500, a
// balance of 500 shows it and 499 does not. A missing collection or currency module hides it.
void ManagerGameplayView::SetExclamationMark() {
    Engine::Node* mark = exclamationMark.Get();
    if (mark == nullptr) {
        return;
    }
    ManagersCollection* collection = Collection();
    auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    if (collection == nullptr || currencies == nullptr || !IsUnlocked()) {
        mark->SetActive(false);
        return;
    }
    mark->SetActive(currencies->Coins().Current() >= collection->HirePrice());
}

// An empty workplace leads to the screen for drawing a manager, an occupied one to the screen of
// its current manager. A locked badge ignores the tap.
void ManagerGameplayView::OpenManagersScreen() {
    ManagersCollection* collection = Collection();
    if (collection == nullptr || !IsUnlocked()) {
        return;
    }
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    if (!collection->HasAssignedManager()) {
        auto* draw = module != nullptr ? module->Get<Interface::SelectFarmerScreen>() : nullptr;
        if (draw == nullptr) {
            // Logged once per badge, since every further tap would repeat the same warning.
            if (!_loggedNoDrawScreen) {
                _loggedNoDrawScreen = true;
                Engine::Log::Warning("Manager badge: the manager draw screen is not built");
            }
            return;
        }
        draw->Select(*collection);
        return;
    }
    auto* current = module != nullptr ? module->Get<Interface::ICurrentManagerScreen>() : nullptr;
    if (current == nullptr) {
        if (!_loggedNoCurrentManagerScreen) {
            _loggedNoCurrentManagerScreen = true;
            Engine::Log::Warning("Manager badge: the current-manager screen is not built yet");
        }
        return;
    }
    current->ShowCurrentManager(*collection);
}

// The button is refreshed at once, so it does not stay tappable until the next tick. The effect is
// not redrawn here; it follows the collection's events.
void ManagerGameplayView::ActivateBooster() {
    if (ManagersCollection* collection = Collection()) {
        collection->ActivateBooster();
    }
    RefreshBoosterButton();
}

}  // namespace Gameplay::Managers
