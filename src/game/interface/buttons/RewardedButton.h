#pragma once

#include <string>

#include "engine/events/Event.h"
#include "game/interface/buttons/Button2D.h"

namespace Interface::Buttons {

// A button that shows a rewarded video for its placement and reports whether it was rewarded.
class RewardedButton : public Button2D {
public:
    Engine::Event<bool> OnAdFinish;

    const std::string& Placement() const { return _placement; }
    void SetPlacement(std::string placement) { _placement = std::move(placement); }
    // A disabled button shows no video: its owner has nothing left to give for one.
    bool IsDisabled() const { return _isDisabled; }
    void SetDisabled(bool disabled) { _isDisabled = disabled; }

    // The tap reaction, then the video when online; offline the internet check tells the player. Taps
    // while a video is being watched are ignored.
    void OnTap() override;

private:
    std::string _placement = "reward";
    bool _isDisabled = false;
};

}  // namespace Interface::Buttons
