#pragma once

#include "game/interface/buttons/LockableNavigationButton.h"

namespace Interface::Buttons {

// Opens the city: from rank "city_unlock_rank" on, or earlier once the city tutorial unlocked it. Its info
// icon says an obstacle could be cleared now.
class CityNavigationButton : public LockableNavigationButton {
public:
    bool IsUnlocked() const override;
    void SetInfoIcon();
    void OnTap() override;

protected:
    void OnCreate() override;
    const char* CaptionKey() const override { return "city"; }
    int UnlockRank() const override;

private:
    void OnGameReady();
};

}  // namespace Interface::Buttons
