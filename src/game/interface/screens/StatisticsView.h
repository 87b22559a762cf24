#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"

namespace Interface::Screens {

// One row of an upgrade screen: the value now, and what the next press adds.
class StatisticsView : public Engine::Component {
public:
    Engine::Ref<Engine::TextRenderer> currentValue;
    Engine::Ref<Engine::TextRenderer> nextValue;

    // Takes the "Value" and "Gain" texts of a frame row.
    static StatisticsView& OnRow(Engine::Node& row);

    void SetColor(bool isBoostActive);
    void SetCoinsPerSecond(double current, double next);
    void SetCoins(double current, double next, bool twoPlaces);
    void SetNumber(double current, double next);

private:
    void Write(const std::string& current, const std::string& next);
};

}  // namespace Interface::Screens
