#include "game/core/economy/UpgradableElementMath.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"

#include "game/core/Game.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/core/modules/SaveModule.h"

namespace Core::Economy {

UpgradableElementMath::UpgradableElementMath(bool isGlobal, int maxLevel)
    : _isGlobal(isGlobal),
      _maxLevel(std::max(1, maxLevel)),
      _economyRefresh(Game::OnEconomyRefresh.Subscribe([this] { CalculateBaseValues(); })) {}

int UpgradableElementMath::Level() const {
    // The keys are fixed for the element's life, but virtual: the slots are made at the first read.
    if (!_level) {
        _level.emplace(LevelSaveKey(), _isGlobal);
    }
    return _level->GetOr([this] { return DefaultLevel(); });
}

void UpgradableElementMath::SetLevel(int level) {
    Modules::SaveModule::SaveValue<int>(LevelSaveKey(), level, _isGlobal);
}

UpgradeMethod UpgradableElementMath::GetUpgradeMethod() const {
    if (!_upgradeMethod) {
        _upgradeMethod.emplace(UpgradeMethodSaveKey(), true);
    }
    return _upgradeMethod->Get(UpgradeMethod::One);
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
    const double discount = UpgradeDiscountMultiplier();
    UpgradeOffer offer;
    for (int i = 0; i < amountOfLevels && level + i < _maxLevel; ++i) {
        offer.price += AtLevel(_upgradePrices, level + i) * discount;
        ++offer.levels;
    }
    return offer;
}

UpgradeOffer UpgradableElementMath::GetMaxAvailableUpgrade() const {
    const int level = Level();
    if (level >= _maxLevel) {
        return {};
    }
    // The discount is read once: through the managers it costs far more than the walk over the levels, and
    // the offer runs on every coin change while an upgrade screen or an open button listens.
    const double discount = UpgradeDiscountMultiplier();
    const double money = Currency().Current();
    UpgradeOffer offer{1, AtLevel(_upgradePrices, level) * discount};
    while (level + offer.levels < _maxLevel) {
        const double next = AtLevel(_upgradePrices, level + offer.levels) * discount;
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
    const int level = Level();
    if (level >= _maxLevel) {
        return false;
    }
    // The most affordable amount always starts with one level, so the first level's price decides it
    // without walking the whole curve.
    const UpgradeMethod method = GetUpgradeMethod();
    const double price =
        method == UpgradeMethod::Max ? GetUpgradePrice(level) : GetUpgradeInformation(method).price;
    return Currency().Current() >= price;
}

bool UpgradableElementMath::IsDiscountActive() const {
    return std::fabs(UpgradeDiscountMultiplier() - 1.0f) > 0.01f;
}

void UpgradableElementMath::Upgrade(int amountOfUpgrades) {
    SetLevel(Level() + amountOfUpgrades);
    // Reached through the registry at the moment of use, so an element works where no experience module is
    // registered (tests of the math alone).
    if (auto* experience = Game::TryGet<Modules::ExperienceModule>()) {
        try {
            experience->AddExperience(Enums::ExperienceActivity::Upgrade, amountOfUpgrades);
        } catch (const std::logic_error& error) {
            // The level is raised and heard all the same; the missing experience is logged.
            Engine::Log::Error(std::string("Upgrade: ") + error.what());
        }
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
