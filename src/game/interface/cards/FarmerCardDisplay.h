#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/json/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/DrawGroup.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/tween/Sequence.h"
#include "game/gameplay/farm/field/ManagerCharacter.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/gameplay/managers/ManagerQuality.h"

namespace Interface::Buttons {
class ActionButton;
}

namespace Interface {

// The two-sided manager card of the draw: the cover face while face down, and the face with the manager's
// picture, name and booster that it turns over to.
class FarmerCardDisplay : public Engine::Component {
public:
    static constexpr float kHalfTurnSeconds = 0.25f;

    // The cover, seen while the card lies face down.
    Engine::Ref<Engine::Node> cardFront;
    // The manager's face, seen once the card is turned.
    Engine::Ref<Engine::Node> cardBack;
    Engine::Ref<Engine::SpriteRenderer> iconRenderer;
    Engine::Ref<Engine::SpriteRenderer> backgroundRenderer;
    Engine::Ref<Engine::TextRenderer> farmerName;
    Engine::Ref<Engine::TextRenderer> boosterName;
    Engine::Ref<Engine::TextRenderer> boosterMultiplier;
    Engine::Ref<Buttons::ActionButton> button;
    // Behind the chosen card only.
    Engine::Ref<Engine::Node> rays;
    // Empty: the managers module's backgrounds.
    Engine::OrderedMap<Gameplay::Managers::ManagerQuality, std::string> backgrounds;

    std::optional<Gameplay::Farm::ManagerCharacter> character;
    Gameplay::Managers::FarmManager manager;
    std::string id;

    void SetData(const Gameplay::Managers::FarmManager& drawn);
    // Face down at once.
    void ShowFront();
    // The 0.5-s turn that shows the manager; the chosen card draws above the others and gets its rays.
    std::shared_ptr<Engine::Sequence> ShowBack(bool isChosen);

    // "number_work_speed" without its number and with every "x " taken out.
    static std::string BoosterNameText();

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::DrawGroup> _sortingGroup;
};

}  // namespace Interface
