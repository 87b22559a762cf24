#pragma once

#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/VegetableDetails.h"

namespace Gameplay::Farm {

class Field;
class Vegetable;

// A field's crate: the coins of the harvest waiting for the tractor and how many vegetables they are,
// kept per field of the current location.
class Case : public Engine::Component {
public:
    Engine::Ref<Field> field;
    // Renderer i shows while the crate holds more than i vegetables.
    std::vector<Engine::Ref<Engine::SpriteRenderer>> vegetablesRenderers;
    Engine::Ref<Engine::SpriteRenderer> caseSpriteRenderer;
    Engine::Ref<Engine::TextRenderer> coins;

    // The vegetable count after a vegetable landed.
    Engine::Event<double> OnVegetableAdded;

    double Coins() const;
    // Written without a sync: the crate changes with every harvest.
    void SetCoins(double value);
    double Vegetables() const;
    void SetVegetables(double value);

    // The field's vegetable, or null while it has none from the catalogue.
    const Core::VegetableDetails* VegetableDetails() const { return _vegetableDetails; }
    // World x of the crate sprite's right edge, where arriving vegetables drop in.
    float VegetableEnterPosition() const { return _vegetableEnterPosition; }

    // A harvested vegetable landed: the crate takes its coins and the vegetable goes back to its pool.
    void AddVegetable(Vegetable& vegetable);
    // Takes coinsToSubtract (0 < k <= Coins) and the same share of the vegetables.
    void Subtract(double coinsToSubtract);

    // Moves a returning player's older crate record into the current keys, once per field and location.
    void ConvertOldRecord();
    void RefreshSprites();
    void RefreshVisibility();

protected:
    void OnStart() override;

private:
    // The crate's save keys, built again only when its field's number changes.
    struct Keys {
        int number = -1;
        std::string coins;
        std::string vegetables;
    };

    int Number() const;
    const Keys& CurrentKeys() const;
    void RefreshCoinsText();

    const Core::VegetableDetails* _vegetableDetails = nullptr;
    float _vegetableEnterPosition = 0.0f;
    Engine::Subscription _locationChange;
    mutable Keys _keys;
};

}  // namespace Gameplay::Farm
