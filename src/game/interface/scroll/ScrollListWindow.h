#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Interface {

// The window a list scrolls behind: items of the content that leave it are switched off, since the
// desktop draws no masks. The window is centred on its node (or centre along the list's axis from it),
// halfHeight up and down; a sideways list measures along x instead.
class ScrollListWindow : public Engine::Component {
public:
    Engine::Ref<Engine::Node> content;
    float halfHeight = 1.0f;
    // How far an item reaches above and below its centre.
    float itemHalfHeight = 0.5f;
    bool horizontal = false;
    float centre = 0.0f;

    bool WantsFrame() const override { return true; }

protected:
    void OnFrame(float dt) override;
};

}  // namespace Interface
