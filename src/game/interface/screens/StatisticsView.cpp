/*
 * Writes one upgrade row as two texts, the value now and the gain from the next press. OnRow
 * builds the view from a frame row, and the three value setters format their numbers and pass both
 * strings to Write. Callers give the current and next totals, not the gain.
 */
#include "game/interface/screens/StatisticsView.h"

#include "game/interface/framework/GameColors.h"
#include "game/utils/CalcUtils.h"
#include "game/utils/DoubleExtensions.h"

namespace Interface::Screens {

using Utils::CalcUtils;
using Utils::Extensions::DoubleExtensions;

// A missing "Value" or "Gain" child leaves its reference unset, and Write then skips that text.
StatisticsView& StatisticsView::OnRow(Engine::Node& row) {
    auto& view = row.AddComponent<StatisticsView>();
    if (Engine::Node* value = row.Find("Value")) {
        view.currentValue = value->GetComponent<Engine::TextRenderer>();
    }
    if (Engine::Node* gain = row.Find("Gain")) {
        view.nextValue = gain->GetComponent<Engine::TextRenderer>();
    }
    return view;
}

void StatisticsView::Write(const std::string& current, const std::string& next) {
    if (Engine::TextRenderer* text = currentValue.Get()) {
        text->text = current;
    }
    if (Engine::TextRenderer* text = nextValue.Get()) {
        text->text = next;
    }
}

void StatisticsView::SetColor(bool isBoostActive) {
    if (Engine::TextRenderer* text = currentValue.Get()) {
        text->color = isBoostActive ? GameColors::ActiveBooster : Engine::Color::White();
    }
}

void StatisticsView::SetCoinsPerSecond(double current, double next) {
    // The gain is the difference of the raw values, formatted afterwards, so the rounding of two
    // displayed totals does not distort it. From 100 to 120, the number formatted as the gain is
    // 20.
    Write("<sprite=0>" + CalcUtils::FormatNumber(current, false) + "/s",
          "+" + CalcUtils::FormatNumber(next - current, false));
}

void StatisticsView::SetCoins(double current, double next, bool twoPlaces) {
    Write("<sprite=0>" + CalcUtils::FormatNumber(current, twoPlaces),
          "+" + CalcUtils::FormatNumber(next - current, twoPlaces));
}

void StatisticsView::SetNumber(double current, double next) {
    const double gain = next - current;
    // A negative gain carries its own minus sign.
    Write(DoubleExtensions::ToRoundedString(current), gain >= 0.0
                                                          ? "+" + DoubleExtensions::ToRoundedString(gain)
                                                          : DoubleExtensions::ToRoundedString(gain));
}

}  // namespace Interface::Screens
