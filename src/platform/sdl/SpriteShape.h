#pragma once

namespace Platform::Sdl {

// The outline a procedural sprite is cut to; every shape fills the sprite's box.
enum class SpriteShape { Rect, RoundRect, Circle, Ellipse, Triangle, Diamond };

}  // namespace Platform::Sdl
