#pragma once

#include "game/interface/scroll/ElementScroll.h"
#include "game/interface/scroll/ScrollDirection.h"

namespace Interface {

// A list that scrolls sideways. It subscribes nothing itself: the scene binds FingerDown, FingerHeld and
// FingerUp to the touch input.
class HorizontalElementScroll : public ElementScroll {
public:
    // The lowest and the highest local x.
    float scrollAreaLimitLeftX = 0.0f;
    float scrollAreaLimitRightX = 0.0f;

    HorizontalElementScroll() : ElementScroll(ScrollGesture::Axis::X) {}

    HorizontalScrollDirection Direction() const {
        return static_cast<HorizontalScrollDirection>(scrollDirection);
    }

protected:
    float LowerLimit() const override { return scrollAreaLimitLeftX; }
    float UpperLimit() const override { return scrollAreaLimitRightX; }
};

}  // namespace Interface
