#include "game/interface/framework/ProgressBar.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace Interface {

void ProgressBar::OnFrame(float /*dt*/) {
    Refresh();
}

void ProgressBar::Refresh() {
    Engine::SpriteRenderer* sprite = fill.Get();
    if (sprite == nullptr) {
        return;
    }
    const float x = std::clamp(GetNode().LocalPosition().x, -width, 0.0f);
    const float shown = width + x;
    sprite->size = {shown, height};
    sprite->SetEnabled(shown > 0.001f);
    // The fill's left edge stays on the track's left edge wherever the node has slid.
    Engine::Node& node = sprite->GetNode();
    node.SetLocalPosition({shown * 0.5f - x, 0.0f, 0.0f});
}

}  // namespace Interface
