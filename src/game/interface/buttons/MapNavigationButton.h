#pragma once

#include "game/interface/buttons/LockableNavigationButton.h"

namespace Interface::Buttons {

// Opens the locations map: from rank "map_unlock_rank" on, once a save flag says the map was unlocked, or
// once the map has been opened. Its info icon says a location could be bought now.
class MapNavigationButton : public LockableNavigationButton {
public:
    static constexpr const char* kMapUnlockedKey = "map_unlocked";
    static constexpr const char* kMapUnlockedV2Key = "map_unlocked_v2";
    static constexpr const char* kFirstLocationsOpenKey = "first_locations_open";

    bool IsUnlocked() const override;
    void SetInfoIcon();
    void OnTap() override;

protected:
    void OnCreate() override;
    const char* CaptionKey() const override { return "map"; }
    int UnlockRank() const override;

private:
    void OnGameReady();
};

}  // namespace Interface::Buttons
