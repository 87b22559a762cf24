/*
 * Fills a card from a drawn manager and turns it from its cover to the manager's face. SetData
 * keeps a copy of the record and writes art and texts to whichever renderers are set. ShowFront
 * poses the card face down at once, and ShowBack builds the turn from the angles it finds, so
 * ShowFront has to come first for a full turn.
 */
#include "game/interface/cards/FarmerCardDisplay.h"

#include "engine/app/App.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/modules/FarmersModule.h"
#include "game/core/modules/ManagersModule.h"

namespace Interface {
namespace {

constexpr Engine::Vector3 kFaceUp{0.0f, 0.0f, 0.0f};
// Edge-on, a flat face has no visible width, so the cover can be switched off at this angle
// without a visible jump.
constexpr Engine::Vector3 kEdgeOn{0.0f, -90.0f, 0.0f};
constexpr Engine::Vector3 kTurnedAway{0.0f, -180.0f, 0.0f};

void SetShown(const Engine::Ref<Engine::Node>& node, bool shown) {
    if (Engine::Node* live = node.Get()) {
        live->SetActive(shown);
    }
}

}  // namespace

void FarmerCardDisplay::OnCreate() {
    _sortingGroup = GetNode().GetComponent<Engine::DrawGroup>();
}

std::string FarmerCardDisplay::BoosterNameText() {
    std::string text = Core::Game::Localization().GetTranslationWithoutNumber("number_work_speed");
    // Each search starts again from the beginning, so a match formed by an erase is taken out too:
    // "xx  a" becomes "x a" and then "a".
    for (std::size_t at = text.find("x "); at != std::string::npos; at = text.find("x ")) {
        text.erase(at, 2);
    }
    return text;
}

void FarmerCardDisplay::SetData(const Gameplay::Managers::FarmManager& drawn) {
    manager = drawn;
    id = drawn.Id;
    if (auto* background = backgroundRenderer.Get()) {
        // Cards built before the modules take the managers' own art.
        const auto* managers = Core::Game::TryGet<Core::Modules::ManagersModule>();
        const std::string* sprite = Engine::Find(backgrounds, drawn.Quality);
        if (sprite == nullptr && managers != nullptr) {
            sprite = Engine::Find(managers->managersBackgrounds, drawn.Quality);
        }
        // A quality with no entry in either map clears the sprite instead of keeping the one from
        // an earlier manager.
        background->sprite = sprite != nullptr ? *sprite : std::string();
    }
    if (auto* name = boosterName.Get()) {
        name->text = BoosterNameText();
    }
    if (auto* multiplier = boosterMultiplier.Get()) {
        multiplier->text =
            Engine::InvariantNumber::ToString(static_cast<double>(drawn.BoosterMultiplier())) + "x";
    }
    // Cleared before the lookup, so a reused card whose new manager has no details shows an empty
    // icon and name, not the previous character's.
    character.reset();
    if (const auto* farmers = Core::Game::TryGet<Core::Modules::FarmersModule>()) {
        if (const auto* details = farmers->GetCharacterDetails(drawn.CharacterName)) {
            character = *details;
        }
    }
    if (auto* icon = iconRenderer.Get()) {
        icon->sprite = character ? character->icon : std::string();
    }
    if (auto* name = farmerName.Get()) {
        name->text = character ? Core::Game::Localization().GetTranslation(character->i2Key) : std::string();
    }
}

void FarmerCardDisplay::ShowFront() {
    if (Engine::Node* back = cardBack.Get()) {
        back->SetLocalEulerAngles(kTurnedAway);
    }
    if (Engine::Node* front = cardFront.Get()) {
        front->SetLocalEulerAngles(kFaceUp);
        front->SetActive(true);
    }
    SetShown(rays, false);
}

std::shared_ptr<Engine::Sequence> FarmerCardDisplay::ShowBack(bool isChosen) {
    if (Engine::DrawGroup* group = _sortingGroup.Get()) {
        group->SetEnabled(isChosen);
    }
    Engine::App* app = Engine::App::Of(*this);
    Engine::Node* front = cardFront.Get();
    Engine::Node* back = cardBack.Get();
    // Without an app or one of the faces there is nothing to animate, so the end pose is set at
    // once. The result is then null, which callers must allow for.
    if (app == nullptr || front == nullptr || back == nullptr) {
        if (front != nullptr) {
            front->SetActive(false);
        }
        if (back != nullptr) {
            back->SetLocalEulerAngles(kFaceUp);
        }
        SetShown(rays, isChosen);
        return nullptr;
    }
    auto& tweens = app->Tweens();
    auto sequence = tweens.Sequence();
    sequence->Append(tweens.RotateLocal(*front, kEdgeOn, kHalfTurnSeconds));
    // Joined to the cover's turn, so both faces reach the edge together: the cover goes from 0 to
    // -90 degrees while the back goes from -180 to -90.
    sequence->Join(tweens.RotateLocal(*back, kEdgeOn, kHalfTurnSeconds));
    // The callbacks run later, when the nodes may be gone, so they hold refs and check them
    // instead of keeping raw pointers.
    Engine::Ref<Engine::Node> frontRef(front);
    sequence->AppendCallback([frontRef] {
        if (Engine::Node* live = frontRef.Get()) {
            live->SetActive(false);
        }
    });
    sequence->Append(tweens.RotateLocal(*back, kFaceUp, kHalfTurnSeconds));
    Engine::Ref<Engine::Node> raysRef = rays;
    sequence->OnComplete([raysRef, isChosen] {
        if (Engine::Node* live = raysRef.Get()) {
            live->SetActive(isChosen);
        }
    });
    return sequence;
}

}  // namespace Interface
