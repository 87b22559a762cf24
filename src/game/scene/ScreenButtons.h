#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/buttons/ActionButton.h"

namespace Scenes {

// The buttons several screens build alike, so that they read the same wherever they stand.
class ScreenButtons {
public:
    // The "Label" text every action button is made with.
    static Engine::TextRenderer& LabelOf(Interface::Buttons::ActionButton& button);
    // Its translated caption on the upper half and the price ("<sprite=0>N") on the lower half; price
    // is set to the price text.
    static Interface::Buttons::ActionButton& DiamondButton(Engine::Node& parent, const std::string& name,
                                                           Engine::Vector2 position, Engine::Vector2 size,
                                                           const std::string& captionKey, bool upperCase,
                                                           Engine::TextRenderer*& price);
};

}  // namespace Scenes
