#pragma once

#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"

namespace Interface::ConfigurableComponents::Windows {

// The translated title and description of an offer component.
class OfferTexts {
public:
    static void Set(const Engine::Ref<Engine::TextRenderer>& text, const std::optional<std::string>& key);
    // Every "%d" in the translation becomes number.
    static void Set(const Engine::Ref<Engine::TextRenderer>& text, const std::optional<std::string>& key,
                    double number);
};

}  // namespace Interface::ConfigurableComponents::Windows
