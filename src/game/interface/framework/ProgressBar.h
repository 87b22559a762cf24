#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"

namespace Interface {

// The fill of a progress bar drawn from its node's local x: at -width nothing shows, at 0 the whole
// track is filled. Screens slide the node; the fill follows without clipping support in the renderer.
class ProgressBar : public Engine::Component {
public:
    float width = 1.0f;
    float height = 0.4f;
    Engine::Ref<Engine::SpriteRenderer> fill;

    bool WantsFrame() const override { return true; }
    void OnFrame(float dt) override;
    void Refresh();
};

}  // namespace Interface
