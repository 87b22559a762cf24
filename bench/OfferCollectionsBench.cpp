/*
 * Times the rebuild of offer collections from JSON presets and variants. The texts are read from
 * the content folder's remote files before the timed loop, so disk access stays out of the result,
 * and the log is muted while collections are built. One iteration builds the whole list in turn,
 * so the reported time is for the set and not for a single collection.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "game/offers/Collection.h"
#include "game/offers/rewards/Details.h"

namespace {

using Interface::ConfigurableComponents::Collection;
using Interface::ConfigurableComponents::Rewards::Details;

// A file that cannot be opened yields an empty string and no error, so a mistyped key is not
// reported here.
std::string ReadRemoteDefault(const std::string& key) {
    std::ifstream file(std::filesystem::path(QUILLO_CONTENT_DIR) / "remote" / (key + ".json"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct OfferKeys {
    std::string defaultVariant;
    std::string presets;
    std::string variants;
};

// Every offer collection a configuration event rebuilds (the five windows and the module), from the
// compiled defaults; the plane offer's 30 variants dominate.
void BM_BuildEveryOfferCollection(benchmark::State& state) {
    const std::vector<OfferKeys> keys = {
        {"coins_multiplicable_passive_income", ReadRemoteDefault("passive_income_presets"),
         ReadRemoteDefault("passive_income_variants")},
        {"coins_multiplicable", ReadRemoteDefault("passive_offer_presets"),
         ReadRemoteDefault("passive_offer_variants")},
        {"coins", ReadRemoteDefault("rank_up_presets_v2"), ReadRemoteDefault("rank_up_variants_v2")},
        {"coins_multiplicable", ReadRemoteDefault("coins_plane_presets"), "[]"},
        {"diamonds", ReadRemoteDefault("diamonds_plane_presets"), "[]"},
        {"coins", ReadRemoteDefault("modules_presets"), ReadRemoteDefault("modules_variants")},
    };
    // SetSink hands back the sink it replaces; it is put back after the loop so that benchmarks
    // run later still log.
    Engine::Log::Sink previous = Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    std::string error;
    for (auto _ : state) {
        for (const OfferKeys& key : keys) {
            auto collection =
                Collection<Details>::Build(key.defaultVariant, key.presets, key.variants, error);
            benchmark::DoNotOptimize(collection);
        }
    }
    Engine::Log::SetSink(std::move(previous));
}
BENCHMARK(BM_BuildEveryOfferCollection)->Unit(benchmark::kMicrosecond);

}  // namespace
