#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scheduler/RoutineHandle.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/core/ICityOfflineIncome.h"
#include "game/gameplay/city/ShopKind.h"
#include "game/interface/hud/ICityIncome.h"

namespace Core::Economy {
class FieldMath;
}
namespace Core::Modules {
class BoostersModule;
class InterfaceModule;
}  // namespace Core::Modules

namespace Gameplay::City {

class Shop;
class ShopSlot;

// The city's root: its slots and shop catalogue, the price of the next obstacle removal, the build
// ordinals, the income per second and its saved maximum, the dollars owed for the time the city view was
// not shown, and a returning player's one-time dollars.
class CityManager : public Engine::Component, public Interface::ICityIncome, public Core::ICityOfflineIncome {
public:
    static constexpr const char* kMaxIncomeKey = "max_city_passive_income";
    static constexpr const char* kLastOpenDateKey = "last_open_date";
    static constexpr const char* kInitialDollarsKey = "set_initial_dollars";
    static constexpr float kDefaultDivider = 5.0f;

    CityManager();
    ~CityManager() override;

    std::vector<ShopKind> availableBuildings;
    std::vector<Engine::Ref<ShopSlot>> slots;
    Engine::Event<> OnMaxPassiveIncomeChangeEvent;

    const std::vector<ShopKind>& AvailableBuildings() const { return availableBuildings; }
    // The first kind with that key, or null.
    const ShopKind* FindKind(const std::string& i2Key) const;

    double MaxPassiveIncome() const override;
    Engine::Event<>& OnMaxPassiveIncomeChange() override { return OnMaxPassiveIncomeChangeEvent; }
    Engine::DateTime LastOpenDate() const;
    void SetLastOpenDate() override;
    bool SetInitialDollars() const;

    int RemovedObstacles() const;
    double CurrentBulldozerPrice() const;
    // The 0-based ordinal of the latest build: the slots with a shop, less one.
    int BuildIndex() const;
    Engine::TimeSpan ElapsedTime() const override;
    long long ElapsedSeconds() const;

    // The income per second now, without booster, and the maximum it raises.
    double CurrentPassiveIncome() const;
    void CalculatePassiveIncome();
    double CalculatePassiveReward() const override;
    void TriggerPassiveIncome() override;
    void MarkPassiveIncomePaid() override;
    void SettleInitialDollars();

    // A spawned shop's set-up, once it has its ordinal.
    void SetUpShop(Shop& shop);

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    void OnGameReady();
    void OnCityStateChange();
    double Divider() const;

    Core::Modules::InterfaceModule* _interfaceModule = nullptr;
    Core::Modules::BoostersModule* _boostersModule = nullptr;
    std::unique_ptr<Core::Economy::FieldMath> _rates;
    Engine::RoutineHandle _income;
    Engine::Subscription _gameReady;
    Engine::Subscription _cityState;
    mutable bool _dividerLogged = false;
    bool _viewGapLogged = false;
};

}  // namespace Gameplay::City
