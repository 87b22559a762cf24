#pragma once

#include "game/core/Game.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/interface/hud/IFarmIncome.h"

namespace Interface {

// The farm income counter's source in the game: the current location's passive income kept by the economy.
class EconomyFarmIncome final : public IFarmIncome {
public:
    double PassiveIncome() const override { return Core::Game::Economy().PassiveIncome(); }
    Engine::Event<>& OnPassiveIncomeChange() const override {
        return Core::Game::Economy().OnPassiveIncomeChange;
    }
};

}  // namespace Interface
