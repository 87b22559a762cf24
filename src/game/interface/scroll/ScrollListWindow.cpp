#include "game/interface/scroll/ScrollListWindow.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace Interface {

void ScrollListWindow::OnFrame(float) {
    Engine::Node* list = content.Get();
    if (list == nullptr) {
        return;
    }
    auto along = [this](const Engine::Node& node) {
        return horizontal ? node.LocalPosition().x : node.LocalPosition().y;
    };
    const float offset = along(*list) - centre;
    for (std::size_t i = 0; Engine::Node* item = list->GetChild(i); ++i) {
        // A hair of slack keeps the last item shown at the list's end despite float sums.
        const bool inside = std::fabs(along(*item) + offset) + itemHalfHeight <= halfHeight + 1e-3f;
        if (item->ActiveFlag() != inside) {
            item->SetActive(inside);
        }
    }
}

}  // namespace Interface
