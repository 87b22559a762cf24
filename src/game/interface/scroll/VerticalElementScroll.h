#pragma once

#include "engine/events/Subscription.h"
#include "game/interface/scroll/ElementScroll.h"
#include "game/interface/scroll/ScrollDirection.h"

namespace Interface {

// A list that scrolls up and down; it listens to the app's fingers itself.
class VerticalElementScroll : public ElementScroll {
public:
    // The lowest local y (content at its top) and the highest (content scrolled to its end).
    float scrollAreaLimitTopY = 0.0f;
    float scrollAreaLimitBottomY = 0.0f;

    VerticalElementScroll() : ElementScroll(ScrollGesture::Axis::Y) {}

    ScrollDirection Direction() const { return static_cast<ScrollDirection>(scrollDirection); }

protected:
    void OnCreate() override;
    float LowerLimit() const override { return scrollAreaLimitTopY; }
    float UpperLimit() const override { return scrollAreaLimitBottomY; }

private:
    Engine::Subscription _down;
    Engine::Subscription _held;
    Engine::Subscription _up;
};

}  // namespace Interface
