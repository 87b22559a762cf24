/*
 * Times the building of the economy's data: the per-level tables of a single field, and the whole
 * GameEconomy from its balance texts. Both benchmarks first set up a temporary data folder and the
 * remote parameters through a guard object, which undoes this when the benchmark returns. What is
 * built inside the loop is also destroyed there, so the timings include freeing it.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/SoftCurrency.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/CoreMath.h"
#include "game/core/economy/UpgradableElementMath.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/economy/configuration/RemoteBalanceTexts.h"
#include "game/core/modules/SaveModule.h"

namespace {

namespace fs = std::filesystem;
using namespace Core::Economy;

// A fresh data folder and the shipped remote values, with the log kept quiet.
class EconomyBenchGame {
public:
    EconomyBenchGame() {
        std::string pattern = (fs::temp_directory_path() / "economy-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and pattern holds the real folder name afterwards.
        if (::mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
        }
        Core::Game::Reset();
        Core::Modules::SaveModule::SetDataFolder(_path);
        SDK::RemoteConfig::InitializeRemoteParams();
        // Swapped last, so messages logged during the setup above still reach the previous sink.
        _previousSink = Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    }
    ~EconomyBenchGame() {
        // Undone in this order so that the game is reset before its folder is deleted. The
        // error_code overload keeps a failed delete from throwing out of the destructor.
        Engine::Log::SetSink(std::move(_previousSink));
        Core::Game::Reset();
        std::error_code ec;
        fs::remove_all(_path, ec);
    }

private:
    fs::path _path;
    Engine::Log::Sink _previousSink;
};

// What a field builds at construction: the price table, the vegetable prices and the seeds.
class BenchField : public UpgradableElementMath {
public:
    // Keeps references only, so the economy and the coins must outlive the field.
    BenchField(const Configuration::GameEconomy& economy, Core::SoftCurrency& coins)
        : UpgradableElementMath(false, 600), _economy(economy), _coins(coins) {
        const auto& params = _economy.Fields()[0];
        CalculateUpgradesPrices(params.parameters, params.baseUpgradePrice);
        // Called from this constructor's body, where the override below is already in effect; the
        // base class constructor could not have reached it.
        CalculateBaseValues();
        _seeds = CoreMath::CalculateIncrementalRange(_economy.SeedsLevels(), 5, MaxLevel());
    }

    std::string LevelSaveKey() const override { return "field_0_level"; }
    std::string UpgradeMethodSaveKey() const override { return "fields_upgrade_method"; }
    float UpgradeDiscountMultiplier() const override { return 1; }
    int DefaultLevel() const override { return 1; }
    Core::SoftCurrency& Currency() const override { return _coins; }
    std::string Name() const override { return "field_0"; }
    void CalculateBaseValues() override {
        const auto& params = _economy.Fields()[0];
        _vegetablePrices =
            CoreMath::CalculateValuesRange(params.parameters, params.baseVegetablePrice, MaxLevel());
    }

    // Reads the end of the tables, so their contents feed a result the benchmark consumes. back()
    // needs both vectors to be non-empty.
    double Last() const { return _vegetablePrices.back() + _seeds.back() + GetUpgradePrice(MaxLevel()); }

private:
    const Configuration::GameEconomy& _economy;
    Core::SoftCurrency& _coins;
    std::vector<double> _vegetablePrices;
    std::vector<int> _seeds;
};

void BM_ElementTables600Levels(benchmark::State& state) {
    // Declared first, so the remote parameters are set before the texts are built, and destroyed
    // last, after everything that was built on them.
    EconomyBenchGame game;
    const Configuration::RemoteBalanceTexts texts;
    const Configuration::GameEconomy economy(texts);
    Core::SoftCurrency coins("coins");
    for (auto _ : state) {
        BenchField field(economy, coins);
        benchmark::DoNotOptimize(field.Last());
    }
}
BENCHMARK(BM_ElementTables600Levels)->Unit(benchmark::kMicrosecond);

void BM_GameEconomyFromDefaults(benchmark::State& state) {
    EconomyBenchGame game;
    // Built once outside the loop, so only the step from texts to GameEconomy is timed.
    const Configuration::RemoteBalanceTexts texts;
    for (auto _ : state) {
        const Configuration::GameEconomy economy(texts);
        benchmark::DoNotOptimize(economy.Fields().data());
    }
}
BENCHMARK(BM_GameEconomyFromDefaults)->Unit(benchmark::kMillisecond);

}  // namespace
