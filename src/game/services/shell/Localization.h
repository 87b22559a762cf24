#pragma once

#include <string>
#include <string_view>

#include "game/core/Game.h"

namespace SDK {

// The game's translations of localization keys in the current language, from the table the game holds.
// A key without a translation reads "", with or without a number.
class Localization {
public:
    static std::string GetTranslation(std::string_view key) {
        return Core::Game::Localization().GetTranslation(key);
    }
    // Every "%d" replaced by the number's invariant text (2.5, 5).
    static std::string GetTranslation(std::string_view key, double number) {
        return Core::Game::Localization().GetTranslation(key, number);
    }
    // Every "%d" removed; the double space a removal leaves folds into one and the ends are trimmed.
    static std::string GetTranslationWithoutNumber(std::string_view key) {
        return Core::Game::Localization().GetTranslationWithoutNumber(key);
    }
};

}  // namespace SDK
