#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "game/interface/buttons/OpenUpgradesButton.h"
#include "game/scene/LayoutJson.h"

namespace Scenes {

// A world button to an upgrade screen, as a layout entry describes it: "position", "size", "sprite",
// "i2Key"; its name on top, its level below, the locked face and the exclamation mark.
class OpenUpgradesButtonScene {
public:
    template <class T>
    static T& Build(Engine::Node& parent, const LayoutJson::Json& layout, const std::string& sortingLayer,
                    int order) {
        Engine::Node& node = MakeNode(parent, layout, sortingLayer, order);
        T& button = node.template AddComponent<T>();
        Dress(button, layout, sortingLayer, order);
        return button;
    }

private:
    static Engine::Node& MakeNode(Engine::Node& parent, const LayoutJson::Json& layout,
                                  const std::string& sortingLayer, int order);
    static void Dress(Interface::Buttons::OpenUpgradesButton& button, const LayoutJson::Json& layout,
                      const std::string& sortingLayer, int order);
};

}  // namespace Scenes
