#pragma once

#include "engine/scene/SortKey.h"

namespace Engine {

class Node;
class SpriteRenderer;
class TextRenderer;

// One entry of a camera's draw list: exactly one of sprite and text is set.
struct DrawItem {
    const Node* node = nullptr;
    const SpriteRenderer* sprite = nullptr;
    const TextRenderer* text = nullptr;
    SortKey key;
};

}  // namespace Engine
