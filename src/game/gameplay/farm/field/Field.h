#pragma once

#include "engine/scene/Component.h"
#include "game/core/FieldDetails.h"

namespace Gameplay::Farm {

// One field of the current location: what it grows and how it looks come from the location's details.
class Field : public Engine::Component {
public:
    const FieldDetails& Details() const { return _details; }
    void SetDetails(FieldDetails details) { _details = std::move(details); }

private:
    FieldDetails _details;
};

}  // namespace Gameplay::Farm
