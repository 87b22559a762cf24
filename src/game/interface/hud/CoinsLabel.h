#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"

namespace Interface {

// A bare text of the coins the player holds, kept until the HUD's counters take its place.
class CoinsLabel : public Engine::Component {
public:
    Engine::Ref<Engine::TextRenderer> text;

protected:
    void OnStart() override;

private:
    void Refresh();

    Engine::Subscription _displayedChange;
};

}  // namespace Interface
