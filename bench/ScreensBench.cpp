#include <benchmark/benchmark.h>

#include <memory>

#include "game/GameSession.h"
#include "game/RevealPlayer.h"
#include "game/core/Game.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/economy/UpgradeMethod.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/interface/buttons/OpenFieldUpgradesButton.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/FieldUpgradeScreen.h"

namespace {

// One coin change, as every loaded carton makes, with the field upgrade screen open on the most
// affordable amount and every open button listening, the wallet affording the whole level curve.
void BM_CoinChangeWithUpgradeScreenOpen(benchmark::State& state) {
    auto game = std::make_unique<GameTests::GameSession>();
    if (!game->RunUntilReady()) {
        state.SkipWithError("the game did not become ready");
        return;
    }
    auto& coins = Core::Game::Get<Core::Modules::CurrencyModule>()->Coins();
    coins.Add(1e300, true);
    auto* references = Core::Game::References();
    for (const auto& ref : references->fields) {
        ref.Get()->PurchaseForCoins();
    }
    // The last purchase's reveal would cover the farm.
    GameTests::PassReveal(game->Platform());
    game->Platform().Frames(2);
    Gameplay::Farm::Field& first = *references->fields.front().Get();
    first.MathParams()->SetUpgradeMethod(Core::Economy::UpgradeMethod::Max);
    game->Platform().Tap(
        first.GetNode().FindInChildren<Interface::Buttons::OpenFieldUpgradesButton>()->GetNode());
    game->Platform().Advance(0.5);
    auto* screen =
        Core::Game::Get<Core::Modules::InterfaceModule>()->Get<Interface::Screens::FieldUpgradeScreen>();
    if (screen == nullptr || !screen->IsVisible() || screen->AmountOfUpgrades() < 100) {
        state.SkipWithError("the field upgrade screen did not open on a long offer");
        return;
    }
    for (auto _ : state) {
        coins.Add(1.0, false);
    }
    state.counters["levels_offered"] = screen->AmountOfUpgrades();
}
BENCHMARK(BM_CoinChangeWithUpgradeScreenOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
