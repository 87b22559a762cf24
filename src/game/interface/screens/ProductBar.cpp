/*
 * Fills one bar with a vegetable's icon and its rate per second, and marks the bar when nothing is
 * produced.
 */
#include "game/interface/screens/ProductBar.h"

#include <cmath>

#include "game/core/Game.h"
#include "game/core/modules/VegetableModule.h"
#include "game/utils/DoubleExtensions.h"

namespace Interface::Screens {

std::string ProductBar::ProductionText(float amount, bool japanese) {
    // NaN and infinity are shown as 0.
    const double shown = std::isfinite(amount) ? static_cast<double>(amount) : 0.0;
    return Utils::Extensions::DoubleExtensions::ToRoundedString(shown) + "/" + (japanese ? "秒" : "s");
}

void ProductBar::SetData(const std::string& vegetable, float amount) {
    if (Engine::Node* icon = noMaterialsIcon.Get()) {
        // Written as a negated test so that NaN also counts as no production.
        icon->SetActive(!(amount > 0.0f));
    }
    if (Engine::SpriteRenderer* icon = vegetableIcon.Get()) {
        // Without the module the icon keeps its previous sprite.
        if (const auto* vegetables = Core::Game::TryGet<Core::Modules::VegetableModule>()) {
            icon->sprite = vegetables->GetVegetableIcon(vegetable, false);
        }
    }
    if (Engine::TextRenderer* text = production.Get()) {
        text->text = ProductionText(amount, Core::Game::IsCurrentLanguageJapanese());
    }
}

}  // namespace Interface::Screens
