#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"

namespace Interface::Screens {

// The field's production that feeds one product of a shop: its vegetable and how many come per second.
class ProductBar : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> vegetableIcon;
    Engine::Ref<Engine::Node> noMaterialsIcon;
    Engine::Ref<Engine::TextRenderer> production;

    void SetData(const std::string& vegetable, float amount);
    // "{0:0.##}/s", with 秒 in Japanese.
    static std::string ProductionText(float amount, bool japanese);
};

}  // namespace Interface::Screens
