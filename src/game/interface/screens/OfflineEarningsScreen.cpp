/*
 * Shows what was earned while the player was away and pays it when the screen closes. Build
 * creates the node tree and leaves it closed; one of the two show methods then stores the amount
 * and its kind, fills in the texts and opens the screen. The Collect button pays nothing itself:
 * it calls Hide, where the payment is made. The amount and the city flag link showing to paying,
 * so both must be set before the screen can close.
 */
#include "game/interface/screens/OfflineEarningsScreen.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/ICityOfflineIncome.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/PassiveIncomeModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/ScreenControlButton.h"
#include "game/interface/framework/ScreenFrame.h"
#include "game/utils/CalcUtils.h"
#include "game/utils/TimeSpanExtensions.h"

namespace Interface::Screens {
namespace {

constexpr Engine::Vector2 kSize{11.0f, 8.2f};
constexpr Engine::Vector2 kCollectSize{4.6f, 1.5f};
constexpr float kCollectY = -2.6f;

std::string Translate(const char* key) {
    return Core::Game::Localization().GetTranslation(key);
}

// Finds the text of a named child in a frame row. It gives null if the child or its text component
// is missing, and RefreshTexts then skips that text.
Engine::TextRenderer* RowText(Engine::Node& row, const char* child) {
    Engine::Node* node = row.Find(child);
    return node != nullptr ? node->GetComponent<Engine::TextRenderer>() : nullptr;
}

}  // namespace

OfflineEarningsScreen& OfflineEarningsScreen::Build(Engine::Node& parent) {
    Engine::Scene& scene = parent.GetScene();
    Engine::Node& node = scene.CreateNode("OfflineEarningsScreen", &parent);
    node.SetLayer(parent.Layer());
    auto& screen = node.AddComponent<OfflineEarningsScreen>();
    screen.backdropCanClose = true;

    // The frame supplies the title, close button and rows; references to them are kept because
    // RefreshTexts rewrites the texts on each showing.
    ScreenFrame& frame = ScreenFrame::Build(screen, Translate("offline_earnings_title"), kSize);
    screen._title = &frame.Title();
    screen._close = &frame.CloseButton().GetNode();
    Engine::Node& amountRow = frame.AddRow(Translate("offline_earnings_coins"));
    Engine::Node& timeRow = frame.AddRow(Translate("offline_earnings_time_away"));
    screen._amountLabel = RowText(amountRow, "Label");
    screen._amountText = RowText(amountRow, "Value");
    screen._timeAwayLabel = RowText(timeRow, "Label");
    screen._timeAwayText = RowText(timeRow, "Value");

    Engine::Node& collect = scene.CreateNode("CollectButton", &frame.Panel());
    // The layer is set on each node made here, so that the button and its label share the parent's
    // layer.
    collect.SetLayer(parent.Layer());
    collect.SetLocalPosition({0.0f, kCollectY, 0.0f});
    auto& sprite = collect.AddComponent<Engine::SpriteRenderer>("field_buy_button");
    sprite.size = kCollectSize;
    sprite.sortingOrder = 4;
    sprite.SetSortingLayerName(ScreenFrame::kSortingLayer);
    collect.AddComponent<Engine::TapBox>().SetSize(kCollectSize);
    auto& button = collect.AddComponent<Buttons::ActionButton>();
    screen._collect = &button;
    Engine::Node& label = scene.CreateNode("Label", &collect);
    label.SetLayer(parent.Layer());
    auto& text = label.AddComponent<Engine::TextRenderer>(Translate("offline_earnings_collect"));
    text.fontSize = 0.6f;
    text.alignment = Engine::TextAlignment::Center;
    // One above the button sprite's order of 4 in the same sorting layer, so the label is drawn
    // over the sprite.
    text.sortingOrder = 5;
    text.SetSortingLayerName(ScreenFrame::kSortingLayer);
    screen._collectLabel = &text;
    // The subscription is stored in the very screen that the handler captures by reference, which
    // ties the handler to the screen's lifetime.
    screen._collectTap = button.onTap.Subscribe([&screen] { screen.Hide(); });

    // The closed state: zero width and height, and inactive until the screen is shown.
    node.SetLocalScale({0.0f, 0.0f, 1.0f});
    node.SetActive(false);
    return screen;
}

void OfflineEarningsScreen::ShowCityPassiveIncome(double reward, Engine::TimeSpan timeAway) {
    ShowPassiveIncome(reward, timeAway);
    // This must follow ShowPassiveIncome, which clears the flag. Set earlier, it would be lost and
    // the city's income would be paid as farm coins. The second RefreshTexts is needed because the
    // first one wrote the coins label.
    _isCity = true;
    RefreshTexts(timeAway);
}

void OfflineEarningsScreen::ShowPassiveIncome(double reward, Engine::TimeSpan timeAway) {
    // Amount, kind and texts are all set before the base Show, so the screen never opens with
    // values from an earlier showing.
    _amount = reward;
    _isCity = false;
    RefreshTexts(timeAway);
    Engine::Log::Info("Offline earnings shown: " + Engine::InvariantNumber::ToString(reward) + " for " +
                      Engine::InvariantNumber::ToString(timeAway.TotalSeconds()) + " s away");
    InterfaceScreen::Show();
}

void OfflineEarningsScreen::Hide() {
    // A call on a closed screen, or after the amount has been paid, skips the payment and goes
    // straight to the base Hide.
    if (IsVisible() && _amount > 0.0) {
        const double amount = _amount;
        // The amount is cleared before the payment, so a further Hide set off during it finds 0.
        // With 120 on show, the first call pays 120 and the next pays nothing.
        _amount = 0.0;
        if (_isCity) {
            PayCity(amount);
        } else if (auto* passiveIncome = Core::Game::TryGet<Core::Modules::PassiveIncomeModule>()) {
            passiveIncome->PayOfflineIncome(amount);
        }
    }
    InterfaceScreen::Hide();
}

// Pays in dollars and tells the city about it. Both the currency module and the city are looked up
// before any money moves, so dollars are not added without the city being marked as paid.
void OfflineEarningsScreen::PayCity(double amount) {
    auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    auto* city = Core::Modules::ReferenceModule::ComponentOn<Core::ICityOfflineIncome>(
        &Core::Modules::ReferenceModule::cityManager);
    // An infinite amount passes the greater-than-zero test in Hide, so it is the finiteness check
    // here that keeps it out of the balance.
    if (currency == nullptr || city == nullptr || !std::isfinite(amount) || amount <= 0.0) {
        Engine::Log::Warning("The city's offline dollars are not paid");
        return;
    }
    currency->Dollars().Add(amount, true);
    city->MarkPassiveIncomePaid();
    Engine::Log::Info("Paid the city's offline dollars: " + Engine::InvariantNumber::ToString(amount));
}

// Rewrites every text of the screen, skipping those whose reference is null. The time away comes
// in as an argument because the screen does not store it, while the amount is read from the field.
void OfflineEarningsScreen::RefreshTexts(Engine::TimeSpan timeAway) {
    // The language may have changed since the screen was built.
    if (auto* title = _title.Get()) {
        title->text = Translate("offline_earnings_title");
    }
    if (auto* label = _amountLabel.Get()) {
        // The label follows the city flag, which is why ShowCityPassiveIncome refreshes again
        // after setting it.
        label->text = Translate(_isCity ? "offline_earnings_dollars" : "offline_earnings_coins");
    }
    if (auto* label = _timeAwayLabel.Get()) {
        label->text = Translate("offline_earnings_time_away");
    }
    if (auto* label = _collectLabel.Get()) {
        label->text = Translate("offline_earnings_collect");
    }
    if (auto* amount = _amountText.Get()) {
        amount->text = "<sprite=0>" + Utils::CalcUtils::FormatNumber(_amount, false);
    }
    if (auto* time = _timeAwayText.Get()) {
        time->text = Utils::Extensions::TimeSpanExtensions::ToGameFormat(timeAway, true);
    }
}

}  // namespace Interface::Screens
