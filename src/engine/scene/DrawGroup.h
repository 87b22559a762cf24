#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/SortingLayerMember.h"

namespace Engine {

// Makes its node's subtree sort as one unit at the group's sorting layer and order; inside the group the
// renderers keep their own order.
class DrawGroup : public Component, public SortingLayerMember {
public:
};

}  // namespace Engine
