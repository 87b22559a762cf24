#pragma once

namespace Interface {

// Where an interface element is pinned: one horizontal and one vertical flag, or a named pair of them.
enum class LocationType : int {
    Left = 1,
    HorMiddle = 2,
    Right = 4,
    Top = 8,
    VerMiddle = 16,
    Bottom = 32,
    LeftTop = Left | Top,
    MiddleTop = HorMiddle | Top,
    RightTop = Right | Top,
    LeftMiddle = Left | VerMiddle,
    Center = HorMiddle | VerMiddle,
    RightMiddle = Right | VerMiddle,
    LeftBottom = Left | Bottom,
    MiddleBottom = HorMiddle | Bottom,
    RightBottom = Right | Bottom,
};

constexpr LocationType operator|(LocationType a, LocationType b) {
    return static_cast<LocationType>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(LocationType value, LocationType flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}

}  // namespace Interface
