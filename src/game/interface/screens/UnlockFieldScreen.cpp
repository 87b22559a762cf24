/*
 * Plays the reveal of something newly unlocked. A vegetable starts with a closed pack that waits
 * for a tap, bursts and then reaches ShowUnlock; farmers and decorations hide the pack and go
 * there directly. ShowUnlock runs a timed sequence, which SkipAnimation can cut short with a quick
 * fade of its own. _lockTap guards the pack and _canSkip guards the skip area. Both ways of
 * finishing call NameField and deactivate the node.
 */
#include "game/interface/screens/UnlockFieldScreen.h"

#include "engine/app/App.h"
#include "engine/scene/Animator.h"
#include "engine/scheduler/Wait.h"
#include "game/core/Game.h"
#include "game/core/modules/AudioModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldView.h"

namespace Interface {
namespace {

void Show(Engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->SetActive(shown);
    }
}

}  // namespace

void UnlockFieldScreen::OnCreate() {
    if (auto* skip = skipHandler.Get()) {
        skip->onTap.Set([this] { SkipAnimation(); });
    }
}

void UnlockFieldScreen::SetVegetableAndShow(Gameplay::Farm::Field& field, const std::string& icon) {
    if (auto* picture = vegetableIcon.Get()) {
        picture->sprite = icon;
    }
    if (auto* name = vegetableName.Get()) {
        const Core::VegetableDetails* vegetable = field.VegetableDetails();
        name->text = vegetable != nullptr ? vegetable->GetLocalizeName() : std::string();
    }
    if (auto* pack = vegetableToUnlock.Get()) {
        pack->onTap.Set([this] { OnPackTap(); });
    }
    _currentField = Engine::Ref<Gameplay::Farm::Field>(&field);
    StartVegetableUnlock();
}

void UnlockFieldScreen::ShowFarmerUnlock(const Gameplay::Farm::ManagerCharacter& character) {
    HidePack();
    if (auto* name = vegetableName.Get()) {
        name->text = Core::Game::Localization().GetTranslation(character.i2Key);
    }
    if (auto* picture = vegetableIcon.Get()) {
        picture->sprite = character.icon;
    }
    ShowUnlock();
}

void UnlockFieldScreen::ShowDecorationUnlock(const std::string& descriptionKey, const std::string& sprite) {
    HidePack();
    if (auto* name = vegetableName.Get()) {
        name->text = Core::Game::Localization().GetTranslation(descriptionKey);
    }
    if (auto* picture = vegetableIcon.Get()) {
        picture->sprite = sprite;
    }
    ShowUnlock();
}

void UnlockFieldScreen::StartVegetableUnlock() {
    // Taps on the pack are ignored until the background has faded in.
    _lockTap = true;
    GetNode().SetActive(true);
    Show(vegetableUnlocked.Get(), false);
    if (auto* pack = vegetableToUnlock.Get()) {
        if (auto* animator = pack->GetNode().GetComponent<Engine::Animator>()) {
            animator->SetEnabled(false);
            animator->SetEnabled(true);
            // Clears the flag that OnPackTap sets, so a pack used before does not begin its next
            // showing in the burst state.
            animator->SetBool(kBoom, false);
        }
        pack->GetNode().SetActive(true);
    }
    if (auto* picture = packSprite.Get()) {
        picture->sprite = closedPackSprite;
    }
    Engine::App* app = Engine::App::Of(*this);
    Engine::SpriteRenderer* dim = background.Get();
    if (app == nullptr || dim == nullptr) {
        // Without a fade no completion callback would release the lock, and the pack could never
        // be opened.
        _lockTap = false;
        return;
    }
    // The fade may finish after this component is gone, so the callback asks the token before it
    // touches a member.
    Engine::LifeToken life = Life();
    app->Tweens().Fade(*dim, kDimAlpha, kFadeSeconds)->OnComplete([this, life] {
        if (life.IsAlive()) {
            _lockTap = false;
        }
    });
}

void UnlockFieldScreen::OnPackTap() {
    if (_lockTap) {
        return;
    }
    // The lock stays on after the tap, so one pack starts one burst; StartVegetableUnlock releases
    // it for the next.
    _lockTap = true;
    if (auto* pack = vegetableToUnlock.Get()) {
        if (auto* animator = pack->GetNode().GetComponent<Engine::Animator>()) {
            animator->SetBool(kBoom, true);
        }
    }
    if (auto* picture = packSprite.Get()) {
        picture->sprite = openPackSprite;
    }
    if (auto* dots = burst.Get()) {
        dots->Play();
    }
    if (Engine::App* app = Engine::App::Of(*this)) {
        app->GetScheduler().Start(BurstAndReveal(), {}, Engine::Segment::Update, Life());
    }
}

// Runs as a coroutine: the wait gives the burst its time on screen, then the sound and the reveal
// follow.
Engine::Routine UnlockFieldScreen::BurstAndReveal() {
    co_await Engine::Wait::Seconds(kBurstSeconds);
    if (auto* audio = Core::Game::TryGet<Core::Modules::AudioModule>()) {
        audio->Play(audio->farmerUnlocked);
    }
    // The burst pack gives way to the picture, and to the skip area it would otherwise cover.
    HidePack();
    ShowUnlock();
}

void UnlockFieldScreen::HidePack() {
    if (auto* pack = vegetableToUnlock.Get()) {
        pack->GetNode().SetActive(false);
    }
}

void UnlockFieldScreen::ShowUnlock() {
    _canSkip = true;
    GetNode().SetActive(true);
    Engine::Node* picture = vegetableUnlocked.Get();
    if (picture != nullptr) {
        // SkipAnimation shrinks the picture to zero, so a later reveal must restore its scale or
        // it would stay invisible.
        picture->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    Engine::App* app = Engine::App::Of(*this);
    Engine::SpriteRenderer* dim = background.Get();
    if (app == nullptr || dim == nullptr) {
        return;
    }
    Engine::TweenManager& tweens = app->Tweens();
    Engine::LifeToken life = Life();
    // The steps run one after another: show the picture, fade the background in, hold, hide the
    // picture and name the field, fade out, deactivate. The whole takes twice kFadeSeconds plus
    // kHoldSeconds.
    auto sequence = tweens.Sequence();
    sequence->AppendCallback([this, life] {
        if (life.IsAlive()) {
            Show(vegetableUnlocked.Get(), true);
        }
    });
    sequence->Append(tweens.Fade(*dim, kDimAlpha, kFadeSeconds));
    sequence->AppendInterval(kHoldSeconds);
    sequence->AppendCallback([this, life] {
        if (life.IsAlive()) {
            Show(vegetableUnlocked.Get(), false);
            NameField();
        }
    });
    sequence->Append(tweens.Fade(*dim, 0.0f, kFadeSeconds));
    // The id is what lets SkipAnimation find and kill this sequence.
    sequence->SetId(kAnimationId);
    sequence->OnComplete([this, life] {
        if (life.IsAlive()) {
            GetNode().SetActive(false);
            _canSkip = false;
        }
    });
}

void UnlockFieldScreen::SkipAnimation() {
    if (!_canSkip) {
        return;
    }
    // Cleared first, so further taps during the closing fade do not start it again.
    _canSkip = false;
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        EndReveal();
        return;
    }
    Engine::TweenManager& tweens = app->Tweens();
    // The sequence must stop before the new fade starts, or two tweens would drive the same
    // background and the old callbacks could still run.
    tweens.Kill(kAnimationId);
    Engine::Node* picture = vegetableUnlocked.Get();
    if (picture != nullptr) {
        picture->SetActive(true);
        tweens.Scale(*picture, 0.0f, kFadeSeconds);
    }
    Engine::SpriteRenderer* dim = background.Get();
    if (dim == nullptr) {
        // With no background to fade there is no completion to wait for, so the reveal ends at
        // once.
        EndReveal();
        return;
    }
    Engine::LifeToken life = Life();
    tweens.Fade(*dim, 0.0f, kFadeSeconds)->OnComplete([this, life] {
        if (life.IsAlive()) {
            EndReveal();
        }
    });
}

// Leaves the skipped reveal in the same state as the full sequence: picture hidden, field named,
// node inactive.
void UnlockFieldScreen::EndReveal() {
    Show(vegetableUnlocked.Get(), false);
    NameField();
    GetNode().SetActive(false);
}

void UnlockFieldScreen::NameField() {
    Gameplay::Farm::Field* field = _currentField.Get();
    // A farmer or decoration shown with no field set has nothing to name, and OnAnimationFinish is
    // not raised then.
    if (field == nullptr) {
        return;
    }
    if (Gameplay::Farm::FieldView* view = field->View()) {
        view->SetVegetableName();
    }
    OnAnimationFinish.Raise();
}

}  // namespace Interface
