#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/Field.h"

namespace EconomyTests {

// A fresh game past the loading gate: the shipped remote values and balance tables, the currencies, and a
// scene of fields numbered 0 upward that the reference module lists.
class EconomyGame {
public:
    explicit EconomyGame(int fields = 12) {
        for (int i = 0; i < fields; ++i) {
            auto& field = scene.CreateNode("field" + std::to_string(i)).AddComponent<Gameplay::Farm::Field>();
            field.number = i;
            _fields.emplace_back(&field);
        }
        Start();
    }

    // Opens the game again on the same data folder, as a relaunch does (an older save written meanwhile
    // is read from then on).
    void Restart() {
        folder.Reopen();
        Start();
    }

    // Rebuilds the balance tables after a test changed a remote value.
    static void RebuildEconomy() { Core::Game::InitiateEconomy(); }

    Gameplay::Farm::Field& Field(int number) {
        return *Core::Game::References()->fields.at(static_cast<std::size_t>(number)).Get();
    }

    static void Buy(int fieldNumber) {
        Core::Modules::SaveModule::SaveValue<bool>("field_" + std::to_string(fieldNumber) + "_isPurchased",
                                                   true, false);
    }

    // A prestige of the current location without a location list: the keys go, the tables follow.
    static void Prestige() {
        Core::Modules::SaveModule::SetLocationPrestige(Core::Modules::SaveModule::CurrentLocationId());
        Core::Game::OnEconomyRefresh.Raise();
    }

    GameTests::GameTestFolder folder;
    Engine::Scene scene;
    std::shared_ptr<Core::Modules::CurrencyModule> currency;

private:
    void Start() {
        SDK::RemoteConfig::InitializeRemoteParams();
        Core::Game::InitiateEconomy();
        currency = std::make_shared<Core::Modules::CurrencyModule>();
        Core::Game::RegisterModule(currency);
        Core::Game::InitializeModules();
        auto references = std::make_shared<Core::Modules::ReferenceModule>();
        references->fields = _fields;
        Core::Game::RegisterLocations({}, references);
    }

    std::vector<Engine::Ref<Gameplay::Farm::Field>> _fields;
};

}  // namespace EconomyTests
