#pragma once

#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/scheduler/Routine.h"
#include "game/gameplay/farm/field/ManagerCharacter.h"
#include "game/interface/buttons/ActionButton.h"

namespace Gameplay::Farm {
class Field;
}

namespace Interface {

// The full-screen reveal of something new: a bought field's vegetable (after its seed pack is burst open),
// a claimed manager or a chosen decoration. Not a stacked screen, but it counts as open while it shows.
class UnlockFieldScreen : public Engine::Component {
public:
    static constexpr const char* kAnimationId = "unlock_animation";
    static constexpr const char* kBoom = "Boom";
    static constexpr float kDimAlpha = 0.4f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHoldSeconds = 3.2f;
    static constexpr float kBurstSeconds = 0.3f;

    Engine::Ref<Engine::TextRenderer> vegetableName;
    Engine::Ref<Engine::SpriteRenderer> vegetableIcon;
    Engine::Ref<Engine::SpriteRenderer> background;
    // The closed seed pack; its animator bursts it on the bool "Boom".
    Engine::Ref<Buttons::ActionButton> vegetableToUnlock;
    Engine::Ref<Engine::Node> vegetableUnlocked;
    Engine::Ref<Buttons::ActionButton> skipHandler;
    // The desktop draws no animator clips: the burst swaps the pack's picture and plays these dots.
    Engine::Ref<Engine::SpriteRenderer> packSprite;
    std::string closedPackSprite;
    std::string openPackSprite;
    Engine::Ref<Engine::ParticleSystem> burst;

    // The end of a field reveal: the field's name is shown by then.
    Engine::Event<> OnAnimationFinish;

    bool IsActive() const { return GetNode().ActiveInTree(); }
    bool CanSkip() const { return _canSkip; }
    bool IsPackLocked() const { return _lockTap; }

    void SetVegetableAndShow(Gameplay::Farm::Field& field, const std::string& icon);
    void ShowFarmerUnlock(const Gameplay::Farm::ManagerCharacter& character);
    void ShowDecorationUnlock(const std::string& descriptionKey, const std::string& sprite);
    void SkipAnimation();
    void OnPackTap();

protected:
    void OnCreate() override;

private:
    void StartVegetableUnlock();
    void ShowUnlock();
    void EndReveal();
    void NameField();
    void HidePack();
    Engine::Routine BurstAndReveal();

    bool _canSkip = false;
    bool _lockTap = true;
    Engine::Ref<Gameplay::Farm::Field> _currentField;
};

}  // namespace Interface
