#pragma once

#include <string>
#include <vector>

#include "game/core/FieldDetails.h"
#include "game/core/IInitializable.h"

namespace Gameplay {

// A farm location: its art, its fields' set-up and its identity (the localization key).
class Location : public Core::IInitializable {
public:
    std::vector<FieldDetails> fields;
    std::string backgroundTop;
    std::string backgroundGround;
    std::string tree;
    std::string truck;
    std::string farmTopBar;
    std::string tractorGarage;
    std::string wholesaleBuilding;
    std::string i2Key;
    std::string icon;

    void Initialize() override;
    int Index() const { return _index; }

    bool IsPurchased() const;
    void SetPurchased(bool purchased);
    bool IsPreviousPurchased() const;
    // The price of entry 0 of this location's balance row; needs the economy.
    double PurchasePrice() const;
    bool MaxPrestige() const;
    // Bought on the map (the caller has taken the price): reported, saved, rewarded, then travelled to.
    void Unlock();

private:
    int _index = -1;
};

}  // namespace Gameplay
