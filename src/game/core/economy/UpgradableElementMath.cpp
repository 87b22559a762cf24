#include "game/core/economy/UpgradableElementMath.h"

#include <cmath>

#include "game/core/Game.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/core/modules/SaveModule.h"

namespace Core::Economy {

UpgradableElementMath::UpgradableElementMath(bool isGlobal, int maxLevel)
    : _isGlobal(isGlobal),
      _maxLevel(std::max(1, maxLevel)),
      _economyRefresh(Game::OnEconomyRefresh.Subscribe([this] { CalculateBaseValues(); })) {}

int UpgradableElementMath::Level() const {
    return Modules::SaveModule::LoadValue<int>(LevelSaveKey(), DefaultLevel(), _isGlobal);
}

void UpgradableElementMath::SetLevel(int level) {
    Modules::SaveModule::SaveValue<int>(LevelSaveKey(), level, _isGlobal);
}

UpgradeMethod UpgradableElementMath::GetUpgradeMethod() const {
    return Modules::SaveModule::LoadGlobalValue<UpgradeMethod>(UpgradeMethodSaveKey(), UpgradeMethod::One);
}

void UpgradableElementMath::SetUpgradeMethod(UpgradeMethod method) {
    Modules::SaveModule::SaveGlobalValue<UpgradeMethod>(UpgradeMethodSaveKey(), method);
    OnUpgradeMethodChange.Raise();
}

double UpgradableElementMath::GetUpgradePrice(int level) const {
    return AtLevel(_upgradePrices, level) * static_cast<double>(UpgradeDiscountMultiplier());
}

UpgradeOffer UpgradableElementMath::GetSpecificUpgradePrice(int amountOfLevels) const {
    const int level = Level();
    UpgradeOffer offer;
    for (int i = 0; i < amountOfLevels && level + i < _maxLevel; ++i) {
        offer.price += GetUpgradePrice(level + i);
        ++offer.levels;
    }
    return offer;
}

UpgradeOffer UpgradableElementMath::GetMaxAvailableUpgrade() const {
    const int level = Level();
    if (level >= _maxLevel) {
        return {};
    }
    const double money = Currency().Current();
    UpgradeOffer offer{1, GetUpgradePrice(level)};
    while (level + offer.levels < _maxLevel) {
        const double next = GetUpgradePrice(level + offer.levels);
        if (money < offer.price + next) {
            break;
        }
        offer.price += next;
        ++offer.levels;
    }
    return offer;
}

UpgradeOffer UpgradableElementMath::GetUpgradeInformation(UpgradeMethod method) const {
    switch (method) {
        case UpgradeMethod::Ten:
            return GetSpecificUpgradePrice(10);
        case UpgradeMethod::One:
            return GetSpecificUpgradePrice(1);
        default:
            return GetMaxAvailableUpgrade();
    }
}

bool UpgradableElementMath::CanUpgrade() const {
    return Level() < _maxLevel && Currency().Current() >= GetUpgradeInformation().price;
}

bool UpgradableElementMath::IsDiscountActive() const {
    return std::fabs(UpgradeDiscountMultiplier() - 1.0f) > 0.01f;
}

void UpgradableElementMath::Upgrade(int amountOfUpgrades) {
    SetLevel(Level() + amountOfUpgrades);
    // Reached through the registry at the moment of use, so an element works where no experience module is
    // registered (tests of the math alone).
    if (auto* experience = Game::TryGet<Modules::ExperienceModule>()) {
        experience->AddExperience(Enums::ExperienceActivity::Upgrade, amountOfUpgrades);
    }
    OnLevelChange.Raise();
}

UpgradeOffer UpgradableElementMath::BuyUpgrade(
    const std::function<void(const UpgradeOffer&)>& beforeUpgrade) {
    const UpgradeOffer offer = GetUpgradeInformation();
    if (offer.levels <= 0 || IsMaxed()) {
        return {};
    }
    // Spend refuses a short balance itself, so the wallet is asked exactly once; it also refuses 0, and a
    // free offer (a full discount, a 0 in a fetched table) upgrades without a spend.
    if (offer.price > 0.0 && !Currency().Spend(offer.price)) {
        return {};
    }
    if (beforeUpgrade) {
        beforeUpgrade(offer);
    }
    Upgrade(offer.levels);
    return offer;
}

}  // namespace Core::Economy
