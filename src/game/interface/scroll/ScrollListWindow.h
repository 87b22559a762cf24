#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Interface {

// The window a vertical list scrolls behind: items of the content that leave it are switched off, since
// the desktop draws no masks. The window is centred on its node, halfHeight up and down.
class ScrollListWindow : public Engine::Component {
public:
    Engine::Ref<Engine::Node> content;
    float halfHeight = 1.0f;
    // How far an item reaches above and below its centre.
    float itemHalfHeight = 0.5f;
    // Where the window's middle lies from the node, for a list whose first item rests on the node and runs
    // down from there.
    float centreY = 0.0f;

    bool WantsFrame() const override { return true; }

protected:
    void OnFrame(float dt) override;
};

}  // namespace Interface
