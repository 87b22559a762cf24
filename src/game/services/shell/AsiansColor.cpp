/*
 * Switches a set of text fields between two colours by whether the current language is in the
 * European list, at start and on each language change.
 */
#include "game/services/shell/AsiansColor.h"

#include <algorithm>

#include "game/core/Game.h"

namespace SDK {

bool AsiansColor::IsEuropean(std::string_view languageCode) {
    return std::find(euroLangCodes.begin(), euroLangCodes.end(), languageCode) != euroLangCodes.end();
}

void AsiansColor::OnStart() {
    SetColorForFields();
    _languageChange = Core::Game::OnLanguageChange.Subscribe([this] { SetColorForFields(); });
}

void AsiansColor::SetColorForFields() {
    const bool european = IsEuropean(Core::Game::Localization().Language());
    // Fields are repainted only when the group changes, so their initial colour must already agree
    // with euroMode.
    if (european == euroMode) {
        return;
    }
    euroMode = european;
    for (const auto& field : textFields) {
        if (Engine::TextRenderer* text = field.Get()) {
            text->color = european ? europeanColor : asianColor;
        }
    }
}

}  // namespace SDK
