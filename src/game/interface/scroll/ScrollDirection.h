#pragma once

namespace Interface {

// The sign a glide moves the scrolled thing by.
enum class ScrollDirection { Up = 1, Down = -1 };

// Named after the sign, as the lists read it: a finger moving towards negative x is Right.
enum class HorizontalScrollDirection { Left = 1, Right = -1 };

}  // namespace Interface
