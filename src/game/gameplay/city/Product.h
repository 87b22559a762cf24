#pragma once

#include <string>

namespace Core::Economy {
class FieldMath;
}

namespace Gameplay::City {

// One shelf of a shop: it mirrors the output rate of the farm field that grows its vegetable, in whatever
// location that field lies, and gathers it toward the next batch. Nothing of it is saved.
class Product {
public:
    std::string vegetable;
    std::string sprite;
    float Materials = 0.0f;
    // A batch was just sold: the next second only empties the shelf.
    bool IsProduced = false;
    float VegetablesPerSecond = 0.0f;
    bool IsInitialized = false;

    // Finds the source field and reads its rate; rates is a field math without a field, for the
    // per-level rates, and must outlive the product. False when no location grows the vegetable.
    bool InitializeMath(const Core::Economy::FieldMath& rates);
    // The source's rate now: the managers list and the assigned id are read afresh every time, so hires
    // and boosters of any location show within a second.
    void RefreshRate();

    int SourceLocation() const { return _location; }
    int SourceField() const { return _field; }

private:
    const Core::Economy::FieldMath* _rates = nullptr;
    int _location = -1;
    int _field = -1;
    // The source's save keys, made once: the rate is read every second.
    std::string _managerKey;
    std::string _managersKey;
    std::string _purchasedKey;
    std::string _levelKey;
    bool _missingLogged = false;
};

}  // namespace Gameplay::City
