#pragma once

#include "engine/scene/Component.h"
#include "game/core/FieldDetails.h"

namespace Gameplay::Farm {

// One field of the current location: what it grows and how it looks come from the location's details.
class Field : public Engine::Component {
public:
    // The field's index within the location, 0 first, set in the scene; it keys every saved value of the
    // field.
    int number = 0;

    int Number() const { return number; }
    // Kept per location; until the field is bought or refused, a returning player's older save answers.
    bool IsPurchased() const;

    const FieldDetails& Details() const { return _details; }
    void SetDetails(FieldDetails details) { _details = std::move(details); }

private:
    FieldDetails _details;
};

}  // namespace Gameplay::Farm
