/*
 * Draws one manager row and keeps its texts, bars and buttons in step with the manager's state.
 * SetManager binds the buttons and the repeating refresh on its first call, stores the id and
 * collection, fills the parts that depend only on which manager is shown, and ends in
 * RefreshProgress, which redraws the changing ones. Plain taps and rewarded videos both lead to
 * EnableManagerBooster. Each of these steps looks the record up again, because the stored pointer
 * and id can outlive what they name.
 */
#include "game/interface/cards/ManagerView.h"

#include <algorithm>

#include "engine/app/App.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/FarmersModule.h"
#include "game/core/modules/ManagersModule.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/framework/GameColors.h"
#include "game/utils/TimeSpanExtensions.h"

namespace Interface {
namespace {

void SetShown(const Engine::Ref<Engine::Node>& node, bool shown) {
    if (Engine::Node* live = node.Get()) {
        live->SetActive(shown);
    }
}

// Sets the bar's fill as a width factor, so 0.25 draws a quarter of the full width; the other two
// axes are put back to 1.
void SetScaleX(const Engine::Ref<Engine::Node>& node, float x) {
    if (Engine::Node* live = node.Get()) {
        live->SetLocalScale({x, 1.0f, 1.0f});
    }
}

// Only the first occurrence is replaced, and a text without the word comes back unchanged, so a
// translation that lacks it simply shows no time.
std::string ReplaceWord(std::string text, const std::string& word, const std::string& with) {
    const std::size_t at = text.find(word);
    if (at != std::string::npos) {
        text.replace(at, word.size(), with);
    }
    return text;
}

}  // namespace

void ManagerView::OnRemove() {
    // The refresh callback captures this row by raw pointer, so it must not go on running after
    // the removal.
    _refresh.Stop();
}

Gameplay::Managers::ManagersCollection* ManagerView::AssignedCollection() const {
    const auto& live = Core::Game::ManagersCollections();
    // The stored pointer is only compared with the live collections, not dereferenced, so asking
    // after the collection has died is harmless and gives null.
    return std::find(live.begin(), live.end(), _collection) != live.end() ? _collection : nullptr;
}

Gameplay::Managers::FarmManager* ManagerView::AssignedManager() const {
    Gameplay::Managers::ManagersCollection* collection = AssignedCollection();
    if (collection == nullptr || _managerId.empty()) {
        return nullptr;
    }
    // The list is the save store's shared instance, so the record stays put while the collection lives.
    auto list = collection->List();
    auto it = std::find_if(list->begin(), list->end(),
                           [this](const Gameplay::Managers::FarmManager& m) { return m.Id == _managerId; });
    return it != list->end() ? &*it : nullptr;
}

bool ManagerView::TutorialTap() const {
    Gameplay::Managers::ManagersCollection* collection = AssignedCollection();
    // True only while the config flag is on and a live collection has its tutorial still open;
    // RefreshProgress then offers the booster without a video.
    return SDK::RemoteConfig::ManagersBoostersFtuxTap.Value() && collection != nullptr &&
           !collection->TutorialComplete();
}

void ManagerView::Bind() {
    if (auto* plain = enableBooster.Get()) {
        plain->onTap.Set([this] { EnableManagerBooster(); });
    }
    if (auto* rewarded = rewardedEnableBooster.Get()) {
        rewarded->OnAdFinish.Set([this](bool success) {
            // An unsuccessful video changes nothing here; the button stays as the last refresh
            // left it.
            if (success) {
                EnableManagerBooster();
            }
        });
    }
    if (Engine::App* app = Engine::App::Of(*this)) {
        _refresh = app->GetScheduler().Every(
            kRefreshSeconds, [this] { RefreshProgress(); }, {}, Life());
    }
}

void ManagerView::SetManager(const Gameplay::Managers::FarmManager& manager,
                             Gameplay::Managers::ManagersCollection& collection) {
    // The handlers read the id and collection when they run, so one binding serves every manager
    // the row is later given. Binding again on each call would start the refresh anew each time.
    if (!_bound) {
        _bound = true;
        Bind();
    }
    _managerId = manager.Id;
    _collection = &collection;
    if (auto* rewarded = rewardedEnableBooster.Get()) {
        // The placement follows the collection, so a key of "barn" gives "barn_booster".
        rewarded->SetPlacement(collection.CollectionKey() + kBoosterPlacementSuffix);
    }
    const auto* managers = Core::Game::TryGet<Core::Modules::ManagersModule>();
    if (auto* face = background.Get(); face != nullptr && managers != nullptr) {
        const std::string* sprite = Engine::Find(managers->managersBackgrounds, manager.Quality);
        face->sprite = sprite != nullptr ? *sprite : std::string();
    }
    if (auto* picture = icon.Get()) {
        const auto* farmers = Core::Game::TryGet<Core::Modules::FarmersModule>();
        const auto* character =
            farmers != nullptr ? farmers->GetCharacterDetails(manager.CharacterName) : nullptr;
        picture->sprite = character != nullptr ? character->icon : std::string();
    }
    if (auto* name = managerName.Get()) {
        name->text = manager.LocalizedName();
    }
    if (auto* description = effectDescription.Get()) {
        description->text = manager.Description();
    }
    if (auto* boosterIcon = boosterButtonIcon.Get()) {
        const std::string* sprite = Engine::Find(collection.BoosterIcons(), manager.BoosterType);
        boosterIcon->sprite = sprite != nullptr ? *sprite : std::string();
    }
    // Has to follow the storing of the id and collection, since it finds the manager through them;
    // it also spares a new row from waiting for the next timed refresh.
    RefreshProgress();
}

void ManagerView::EnableManagerBooster() {
    const Gameplay::Managers::FarmManager* manager = AssignedManager();
    // Only this row's own manager, and only when it can start: the collection would otherwise start (and
    // report) the workplace's assigned manager.
    if (manager != nullptr && manager->CanActivate()) {
        // The collection needs no null check here, because AssignedManager gives a record only
        // when this same lookup succeeds.
        AssignedCollection()->ActivateBooster();
    }
    RefreshProgress();
}

void ManagerView::RefreshProgress() {
    const Gameplay::Managers::FarmManager* manager = AssignedManager();
    // With the manager gone, the row keeps its last look and button states.
    if (manager == nullptr) {
        return;
    }
    auto& texts = Core::Game::Localization();
    const bool active = manager->IsActive();
    // An active booster hides any cooldown, so exactly one of three states holds: active, cooling
    // or idle. The text, its colour and the bars below all rely on the two flags not being true
    // together.
    const bool cooling = !active && manager->HasCooldown();
    if (auto* text = duration.Get()) {
        using Utils::Extensions::TimeSpanExtensions;
        if (active) {
            text->text = texts.GetTranslation("effect") + " " +
                         TimeSpanExtensions::ToGameFormat(manager->TimeLeft(), true);
        } else if (cooling) {
            text->text = ReplaceWord(texts.GetTranslation("ready_in_time"), "time",
                                     TimeSpanExtensions::ToGameFormat(manager->CooldownLeft(), true));
        } else {
            text->text = texts.GetTranslation("effect") + " " +
                         texts.GetTranslation("min", static_cast<double>(manager->EffectDuration()));
        }
    }
    if (auto* description = effectDescription.Get()) {
        description->color = active ? GameColors::ActiveBooster
                                    : (cooling ? GameColors::ActiveCooldown : Engine::Color::White());
    }
    SetShown(boosterProgress, active);
    SetShown(cooldownProgress, cooling);
    // The container is shown for either bar and hidden when the row is idle.
    SetShown(progressContainer, active || cooling);
    SetScaleX(boosterProgress, manager->BoosterProgress());
    SetScaleX(cooldownProgress, manager->CooldownProgress());
    const bool canActivate = manager->CanActivate();
    if (auto* face = boosterButtonBackground.Get()) {
        if (const auto* managers = Core::Game::TryGet<Core::Modules::ManagersModule>()) {
            const std::string* ready = Engine::Find(managers->boosterWindowButtons, manager->Quality);
            // Being unassigned is tested first, so such a manager gets the locked art whatever
            // CanActivate says. An assigned one gets its quality's art only when it can start and
            // that art exists; otherwise the disabled art is used.
            face->sprite = !manager->IsAssigned              ? managers->boosterButtonBackgroundLocked
                           : canActivate && ready != nullptr ? *ready
                                                             : managers->disabledWindowBoosterButton;
        }
    }
    const bool ads = SDK::RemoteConfig::ManagersBoostersForAds.Value();
    const bool tutorialTap = TutorialTap();
    // The video buys only this row's own booster, so it is offered only while that one can start.
    const bool forVideo = ads && !tutorialTap && canActivate;
    SetShown(adIcon, forVideo);
    if (auto* rewarded = rewardedEnableBooster.Get()) {
        rewarded->SetDisabled(!forVideo);
    }
    if (auto* plain = enableBooster.Get()) {
        // The condition on ads and tutorial is the exact opposite of the one in forVideo, so the
        // two buttons are never enabled together. With ads on and no tutorial tap only the
        // rewarded one can be; with ads off, or during the tutorial, only the plain one. When the
        // booster cannot start, both are disabled.
        plain->SetDisabled(!((!ads || tutorialTap) && canActivate));
    }
}

}  // namespace Interface
