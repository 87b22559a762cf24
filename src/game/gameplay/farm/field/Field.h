#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/time/DateTime.h"
#include "game/core/FieldDetails.h"
#include "game/core/VegetableDetails.h"
#include "game/gameplay/farm/field/IFieldStateMachine.h"
#include "game/gameplay/managers/IHasManager.h"

namespace Core::Economy {
class FieldMath;
}

namespace Gameplay::Farm {

class Case;
class ConveyorBelt;
class FieldProgressGate;
class FieldView;
class VegetableSlot;

// One plot of the farm of the current location: whether it is bought and how, what it grows, its level
// math and its managers.
class Field : public Engine::Component, public Managers::IHasManager {
public:
    static constexpr const char* kCollectionKey = "fields_managers";

    bool hasProgressGate = false;
    Engine::Ref<FieldProgressGate> gate;
    // The field's index within the location, 0 first, set in the scene; it keys every saved value of the
    // field.
    int number = 0;
    // Planting spots, in order; a vegetable's sorting order is its slot's index here.
    std::vector<Engine::Ref<VegetableSlot>> slots;
    Engine::Ref<ConveyorBelt> conveyor;
    Engine::Ref<Case> vegetableCase;
    // Only its world y is used.
    Engine::Ref<Engine::Node> tractorParkingPosition;

    // Raised after every purchase, whatever it was paid with.
    Engine::Event<> OnPurchase;

    Field();
    ~Field() override;

    int Number() const { return number; }
    bool HasProgressGate() const { return hasProgressGate; }
    // Null unless HasProgressGate.
    FieldProgressGate* ProgressGate() const { return hasProgressGate ? gate.Get() : nullptr; }
    Case* VegetableCase() const { return vegetableCase.Get(); }
    const std::vector<Engine::Ref<VegetableSlot>>& Slots() const { return slots; }
    ConveyorBelt* Conveyor() const { return conveyor.Get(); }
    // The slots that hold a vegetable, in slot order.
    std::vector<VegetableSlot*> Planted() const;
    float TractorParkingPosition() const;

    // Kept per location; until the field is bought, a returning player's older save answers.
    bool IsPurchased() const;
    int AdCounter() const;
    void SetAdCounter(int count);
    // Min until the field is bought.
    Engine::DateTime PurchaseTime() const;

    const FieldDetails& Details() const { return _details; }
    void SetDetails(FieldDetails details);
    // The catalogue record of the details' vegetable; null when the catalogue lacks it.
    const Core::VegetableDetails* VegetableDetails() const { return _vegetableDetails; }
    std::string VegetableName() const;

    // From the config check on; null before.
    Core::Economy::FieldMath* MathParams() const { return _math.get(); }
    FieldView* View() const;
    IFieldStateMachine* StateMachine() const { return _stateMachine.Get(); }
    void SetStateMachine(Engine::Ref<IFieldStateMachine> stateMachine) { _stateMachine = stateMachine; }

    void PurchaseForCoins();
    void PurchaseForDiamonds();
    void PurchaseForAds();

    // Only the first field of the first location at prestige 0 is bought with coins alone.
    bool CanPurchaseForDiamonds() const;
    bool CanUnlockForAds() const { return CanPurchaseForDiamonds(); }

    std::string ManagersWindowHeader() const override;
    int Level() const override;

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    // The field's save keys, built again only when its number changes: the purchase flag is read many
    // times a second.
    struct Keys {
        int number = -1;
        std::string purchased;
        std::string adCounter;
        std::string unlockTime;
    };

    std::string Key(const char* suffix) const;
    const Keys& CurrentKeys() const;
    void Purchase(const std::string& currency);
    void ShowUnlockScreen();
    void BuildManagersAndMath();
    void GrantFreeManager();

    FieldDetails _details;
    const Core::VegetableDetails* _vegetableDetails = nullptr;
    std::unique_ptr<Core::Economy::FieldMath> _math;
    Engine::Ref<IFieldStateMachine> _stateMachine;
    mutable Engine::Ref<FieldView> _view;
    mutable Keys _keys;
    Engine::Subscription _configChecked;
    Engine::Subscription _gameReady;
    Engine::Subscription _locationChange;
};

}  // namespace Gameplay::Farm
