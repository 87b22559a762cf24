/*
 * Fills the upgrade screen with the figures of whichever field was set last. MathParams, the title
 * and the rows resolve through _currentField, so SetCurrentField is what switches the screen from
 * one field to another. With no field the math is null, the title is empty and the rows stay as
 * they were.
 */
#include "game/interface/screens/FieldUpgradeScreen.h"

#include "game/core/Game.h"
#include "game/gameplay/farm/field/Field.h"

namespace Interface::Screens {

void FieldUpgradeScreen::SetCurrentField(Gameplay::Farm::Field* field) {
    // The old listeners go while MathParams still answers for the former field; the new ones are
    // added after the swap, when it answers for the new field.
    ClearListeners();
    _currentField = Engine::Ref<Gameplay::Farm::Field>(field);
    RegisterListeners();
}

Core::Economy::FieldMath* FieldUpgradeScreen::MathParams() const {
    const Gameplay::Farm::Field* field = _currentField.Get();
    return field != nullptr ? field->MathParams() : nullptr;
}

std::string FieldUpgradeScreen::ScreenTitle() const {
    const Gameplay::Farm::Field* field = _currentField.Get();
    const Core::Economy::FieldMath* math = MathParams();
    if (field == nullptr || math == nullptr) {
        return {};
    }
    const Core::VegetableDetails* vegetable = field->VegetableDetails();
    // One is added for display: Number 2 with carrots at level 5 reads "3. Carrot - Level 5".
    return std::to_string(field->Number() + 1) + ". " +
           (vegetable != nullptr ? vegetable->GetLocalizeName() : "") + " - " +
           Core::Game::Localization().GetTranslation("level_levelnumber") + " " +
           std::to_string(math->Level());
}

void FieldUpgradeScreen::LoadData() {
    UpgradeRewardScreen::LoadData();
    const Core::Economy::FieldMath* math = MathParams();
    if (!IsVisible() || math == nullptr) {
        return;
    }
    const int next = NextLevel();
    // This one flag colours the price, crops and work speed rows; the seeds row takes no colour.
    const bool boosted = math->IsVegetablePriceMultiplierActive();
    if (StatisticsView* row = vegetablePrice.Get()) {
        row->SetColor(boosted);
        row->SetCoins(math->VegetablePrice(), math->GetVegetablePrice(next), false);
    }
    if (StatisticsView* row = seeds.Get()) {
        row->SetNumber(math->Seeds(), math->GetSeeds(next));
    }
    if (StatisticsView* row = yields.Get()) {
        row->SetColor(boosted);
        row->SetCoins(math->Crops(), math->CalculateCrops(next), false);
    }
    if (StatisticsView* row = speedOfWork.Get()) {
        row->SetColor(boosted);
        row->SetCoinsPerSecond(math->WorkSpeed(), math->CalculateWorkSpeed(next));
    }
}

}  // namespace Interface::Screens
