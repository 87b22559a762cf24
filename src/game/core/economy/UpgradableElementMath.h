#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "game/core/SoftCurrency.h"
#include "game/core/economy/UpgradeMethod.h"
#include "game/core/economy/UpgradeOffer.h"
#include "game/core/economy/configuration/BalanceParameters.h"
#include "game/core/economy/configuration/BracketTable.h"
#include "game/core/modules/SaveSlot.h"

namespace Core::Economy {

// The machinery every upgradable element shares: the level kept in the save, the price table, the three
// buy amounts and the upgrade step; concrete elements supply keys, currency and their own value tables.
//
// The cap is taken once, when the element is made, and every table and offer uses that cap until the
// element is made again: a cap fetched later can then neither outgrow the tables nor shrink them under a
// reader. Per-level lookups clamp the level to the tables, so a saved level above the cap (a cap lowered
// between runs) reads the last entry and counts as maxed.
class UpgradableElementMath {
public:
    Engine::Event<> OnLevelChange;
    Engine::Event<> OnUpgradeMethodChange;

    virtual ~UpgradableElementMath() = default;
    UpgradableElementMath(const UpgradableElementMath&) = delete;
    UpgradableElementMath& operator=(const UpgradableElementMath&) = delete;

    virtual std::string LevelSaveKey() const = 0;
    virtual std::string UpgradeMethodSaveKey() const = 0;
    virtual float UpgradeDiscountMultiplier() const = 0;
    virtual int DefaultLevel() const = 0;
    // Coins or dollars.
    virtual SoftCurrency& Currency() const = 0;
    virtual std::string Name() const = 0;
    // Rebuilds the value tables; also runs on every economy refresh.
    virtual void CalculateBaseValues() = 0;

    int MaxLevel() const { return _maxLevel; }

    // Read from and written to the save at every access: the global key, or the current location's.
    int Level() const;
    void SetLevel(int level);
    // Shared by every element of a kind (one global key).
    UpgradeMethod GetUpgradeMethod() const;
    void SetUpgradeMethod(UpgradeMethod method);

    // The discounted price of the step from level to level + 1.
    double GetUpgradePrice(int level) const;
    UpgradeOffer GetSpecificUpgradePrice(int amountOfLevels) const;
    // Always offers the first level, even when the wallet cannot pay it.
    UpgradeOffer GetMaxAvailableUpgrade() const;
    UpgradeOffer GetUpgradeInformation(UpgradeMethod method) const;
    UpgradeOffer GetUpgradeInformation() const { return GetUpgradeInformation(GetUpgradeMethod()); }

    bool CanUpgrade() const;
    bool IsMaxed() const { return Level() >= _maxLevel; }
    bool IsDiscountActive() const;

    // Raises the level, reports the experience and raises OnLevelChange; neither checks the cap nor pays.
    void Upgrade(int amountOfUpgrades);

    // One press of an upgrade button: computes the offer of the saved method at this moment, spends it
    // from Currency and upgrades only when the spend went through, so a discount that started or ended
    // since the screen last read its offer can neither give levels away nor charge a stale price.
    // beforeUpgrade runs between payment and upgrade (milestone rewards read the level before it rises).
    // Returns what was bought, {0, 0} when nothing was.
    UpgradeOffer BuyUpgrade(const std::function<void(const UpgradeOffer&)>& beforeUpgrade = nullptr);

protected:
    // The cap is taken here (at least 1); the concrete constructor then builds the price table and calls
    // CalculateBaseValues itself.
    UpgradableElementMath(bool isGlobal, int maxLevel);

    // p[1] = startPrice; a bracket changes the price growth from its own level on (prices never jump).
    template <class T>
    void CalculateUpgradesPrices(const Configuration::BracketTable<T>& parameters, double startPrice) {
        static_assert(std::is_base_of_v<Configuration::BalanceParameters, T>);
        if (parameters.empty()) {
            throw std::invalid_argument("A price curve needs at least one bracket");
        }
        _upgradePrices.assign(static_cast<std::size_t>(_maxLevel), 0.0);
        _upgradePrices[0] = startPrice;
        const T* bracket = &parameters.front().second;
        for (int level = 2; level <= _maxLevel; ++level) {
            if (const T* next = Engine::Find(parameters, level)) {
                bracket = next;
            }
            _upgradePrices[static_cast<std::size_t>(level - 1)] =
                _upgradePrices[static_cast<std::size_t>(level - 2)] *
                static_cast<double>(bracket->upgradesGrowthRate);
        }
    }

    // The entry of a per-level table for a level, clamped to the table.
    template <class T>
    static const T& AtLevel(const std::vector<T>& table, int level) {
        if (table.empty()) {
            throw std::logic_error("A level table was read before it was built");
        }
        return table[static_cast<std::size_t>(std::clamp(level, 1, static_cast<int>(table.size())) - 1)];
    }

private:
    bool _isGlobal;
    int _maxLevel;
    std::vector<double> _upgradePrices;
    // Read on every coin change by each listening button and screen.
    mutable std::optional<Modules::SaveSlot<int>> _level;
    mutable std::optional<Modules::SaveSlot<UpgradeMethod>> _upgradeMethod;
    Engine::Subscription _economyRefresh;
};

}  // namespace Core::Economy
