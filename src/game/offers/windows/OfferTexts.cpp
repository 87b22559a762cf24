/*
 * Puts translations into text renderers that may be left unwired: an empty reference is skipped. A
 * missing key is looked up as an empty string, so a wired text is still overwritten instead of
 * keeping the previous variant's words.
 */
#include "game/offers/windows/OfferTexts.h"

#include "game/services/shell/Localization.h"

namespace Interface::ConfigurableComponents::Windows {

void OfferTexts::Set(const Engine::Ref<Engine::TextRenderer>& text, const std::optional<std::string>& key) {
    if (Engine::TextRenderer* renderer = text.Get()) {
        renderer->text = SDK::Localization::GetTranslation(key.value_or(""));
    }
}

void OfferTexts::Set(const Engine::Ref<Engine::TextRenderer>& text, const std::optional<std::string>& key,
                     double number) {
    if (Engine::TextRenderer* renderer = text.Get()) {
        renderer->text = SDK::Localization::GetTranslation(key.value_or(""), number);
    }
}

}  // namespace Interface::ConfigurableComponents::Windows
