#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"

namespace SDK {

// Recolours a set of texts when the game's language moves between the European group and the others,
// whose glyphs read better in another colour. Nothing changes within a group.
class AsiansColor : public Engine::Component {
public:
    static constexpr std::array<std::string_view, 7> euroLangCodes = {"en", "fr", "it",   "de",
                                                                      "es", "pl", "pt-BR"};

    std::vector<Engine::Ref<Engine::TextRenderer>> textFields;
    Engine::Color asianColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color europeanColor{54.0f / 255.0f, 62.0f / 255.0f, 70.0f / 255.0f, 1.0f};
    bool euroMode = true;

    static bool IsEuropean(std::string_view languageCode);
    void SetColorForFields();

protected:
    // Builders add the texts after the component, so the first look at the language waits for the start.
    void OnStart() override;

private:
    Engine::Subscription _languageChange;
};

}  // namespace SDK
