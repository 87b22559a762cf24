#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/gameplay/boosters/BoosterState.h"

namespace Interface {

// One running booster in the boosters screen's row: its icon, multiplier and time left, and the "+" that
// joins it to the next one.
class BoosterStateView : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> icon;
    Engine::Ref<Engine::TextRenderer> time;
    Engine::Ref<Engine::TextRenderer> multiplier;
    Engine::Ref<Engine::Node> plusIcon;

    void SetState(float multiplierValue, const Gameplay::Boosters::BoosterState& state);
    void RefreshTime();
    void DisablePlusIcon();

    float Multiplier() const { return _assigned ? _assigned->first : 0.0f; }

private:
    std::optional<std::pair<float, Gameplay::Boosters::BoosterState>> _assigned;
};

}  // namespace Interface
