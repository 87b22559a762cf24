/*
 * Times saving and loading a key-value file in a temporary folder. Fill stores a fixed mix of
 * value types; the sync benchmark then calls Sync repeatedly on that one open file, while the load
 * benchmark opens the saved file anew in each iteration. The folder is declared before the files
 * in it, so it is removed after they are closed.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/KeyValueFile.h"

namespace {

namespace fs = std::filesystem;
using Engine::DateTime;
using Engine::KeyValueFile;

constexpr const char* kName = "quillofarm";

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "storage-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in the buffer itself, so the pattern holds the
        // real folder name only once the call has succeeded.
        if (::mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
        }
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// A save like a late game's: 2,000 short location keys over every kind the game stores.
void Fill(KeyValueFile& file) {
    const DateTime date(2024, 6, 1, 12, 0, 0);
    for (int i = 0; i < 2000; ++i) {
        // The two numbers together spell out i, so no key repeats: 1234 gives L_4_field_123_ and,
        // as 1234 % 8 is 2, an isPurchased entry.
        const std::string prefix = "L_" + std::to_string(i % 10) + "_field_" + std::to_string(i / 10) + "_";
        switch (i % 8) {
            case 0:
                file.Save(prefix + "level", i * 7);
                break;
            case 1:
                // Widened before multiplying because the product leaves the 32-bit range from i =
                // 9 on.
                file.Save(prefix + "counter", std::int64_t{i} * 1'000'000'007);
                break;
            case 2:
                file.Save(prefix + "isPurchased", i % 3 == 0);
                break;
            case 3:
                file.Save(prefix + "speed", 0.5f + 0.01f * static_cast<float>(i));
                break;
            case 4:
                file.Save(prefix + "coins", 1234.5678 * i + 0.1);
                break;
            case 5:
                file.Save(prefix + "manager", "farmer_" + std::to_string(i % 17));
                break;
            case 6:
                file.Save(prefix + "unlock_time", date.AddSeconds(i * 13.25));
                break;
            default:
                file.Save(prefix + "tags", std::vector<std::string>{"harvest", "tap"});
                break;
        }
    }
}

void BM_StorageSync2000(benchmark::State& state) {
    TempFolder folder;
    KeyValueFile file(folder.Path(), kName);
    Fill(file);
    for (auto _ : state) {
        if (!file.Sync()) {
            state.SkipWithError("sync failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(folder.Path() / kName));
}
BENCHMARK(BM_StorageSync2000)->Unit(benchmark::kMillisecond);

void BM_StorageLoad2000(benchmark::State& state) {
    TempFolder folder;
    {
        // The inner scope closes the writing file before the timed loop opens the same path.
        KeyValueFile file(folder.Path(), kName);
        Fill(file);
        file.Sync();
    }
    for (auto _ : state) {
        KeyValueFile file(folder.Path(), kName);
        benchmark::DoNotOptimize(file.Count());
    }
}
BENCHMARK(BM_StorageLoad2000)->Unit(benchmark::kMillisecond);

}  // namespace
