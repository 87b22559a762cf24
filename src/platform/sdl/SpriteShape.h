#pragma once

namespace Platform::Sdl {

// The outline a procedural sprite is cut to; every shape fills the sprite's box. None paints nothing, for
// sprites that are only a picture.
enum class SpriteShape { Rect, RoundRect, Circle, Ellipse, Triangle, Diamond, None };

// A drawn surface detail inside the shape, in the second colour.
enum class SpritePattern { Plain, Gradient, Furrows, Stripes, Road, Soft };

}  // namespace Platform::Sdl
