#pragma once

#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"

namespace Interface {

// A bare line with the player's rank and the experience toward the next one, kept until the HUD's rank
// bar takes its place.
class RankLabel : public Engine::Component {
public:
    Engine::Ref<Engine::TextRenderer> text;

    void Refresh();

protected:
    void OnStart() override;

private:
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Interface
