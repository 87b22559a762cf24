#pragma once

namespace Engine {

// Horizontal alignment of a text block about its node.
enum class TextAlignment { Left, Center, Right };

}  // namespace Engine
