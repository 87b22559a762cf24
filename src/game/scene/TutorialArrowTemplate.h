#pragma once

#include "engine/scene/Scene.h"
#include "game/scene/TutorialContent.h"

namespace Scenes {

// The tutorial arrow: a root whose origin is the tip, and below it the bobbing sprite pointing down.
class TutorialArrowTemplate {
public:
    static constexpr const char* kRootName = "TutorialArrow";
    static constexpr const char* kSpriteName = "Sprite";

    static Engine::Scene::NodeTemplate Make(const TutorialContent::Arrow& look);
};

}  // namespace Scenes
