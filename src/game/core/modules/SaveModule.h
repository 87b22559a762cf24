#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/Save.h"

namespace Core::Modules {

// The game's one way to the save file "quillofarm": global keys, keys of the current location
// ("L_" + index + key, the index read at each call) and keys of any location.
class SaveModule {
public:
    static constexpr std::string_view kFileName = "quillofarm";
    static constexpr std::string_view LocationPrefix = "L_";
    static constexpr std::string_view PrestigeKey = "prestige";
    // The play-time counter moves every second: on its own it is no reason for the autosave to write.
    static constexpr std::string_view PlayTimeKey = "time_elapsed";

    // Where the save file lives; must be set before the first use (the app does it at start).
    static void SetDataFolder(std::filesystem::path folder);
    static const std::filesystem::path& DataFolder();
    // Drops the save object (not the file): the next use opens the file again. For tests and relaunches.
    static void Reset();
    static Save& SaveFile();

    static std::string LocationKey(int index, std::string_view key);

    // Both are read within their tables: a saved index outside them reads as the nearest valid one (with a
    // warning), so no lookup by a saved index can fail. The location is free while none is registered.
    static int CurrentLocationId();
    static void SetCurrentLocation(int index) { SaveGlobalValue<int>("current_location", index); }
    static int GetLocationPrestige(int index);
    static int CurrentLocationPrestige() { return GetLocationPrestige(CurrentLocationId()); }
    static bool IsFirstLocationAndPrestige() {
        return CurrentLocationId() == 0 && CurrentLocationPrestige() == 0;
    }
    // Raises the location's prestige by one and wipes its keys, only while its prestige is 3 or less.
    static void SetLocationPrestige(int index);

    template <class T>
    static T LoadGlobalValue(std::string_view key, T defaultValue) {
        return SaveFile().LoadValue<T>(std::string(key), std::move(defaultValue));
    }
    template <class T>
    static void SaveGlobalValue(std::string_view key, const T& value) {
        SaveFile().SaveValue<T>(std::string(key), value);
    }
    template <class T>
    static T LoadValue(std::string_view key, T defaultValue, bool global) {
        return SaveFile().LoadValue<T>(ScopedKey(key, global), std::move(defaultValue));
    }
    template <class T>
    static void SaveValue(std::string_view key, const T& value, bool global) {
        SaveFile().SaveValue<T>(ScopedKey(key, global), value);
    }
    template <class T>
    static T LoadNLocationValue(int index, std::string_view key, T defaultValue) {
        return SaveFile().LoadValue<T>(LocationKey(index, key), std::move(defaultValue));
    }
    template <class T>
    static void SaveNLocationValue(int index, std::string_view key, const T& value) {
        SaveFile().SaveValue<T>(LocationKey(index, key), value);
    }
    // The cached collection itself (the same object on every read until the cache is cleared).
    template <class T>
    static std::shared_ptr<T> LoadShared(std::string_view key, bool global, T defaultValue = T{}) {
        return SaveFile().LoadShared<T>(ScopedKey(key, global), std::move(defaultValue));
    }

    // The cached text object itself.
    static std::shared_ptr<std::optional<std::string>> LoadSharedString(
        std::string_view key, std::optional<std::string> defaultValue, bool global) {
        return SaveFile().LoadSharedString(ScopedKey(key, global), std::move(defaultValue));
    }

    // Whatever a cached object read for a key depends on: the save object, its cache's generation and,
    // for keys of the current location, that location. While it stays the same, an object read earlier is
    // still the key's one.
    struct CacheStamp {
        std::uint64_t save = 0;
        std::uint64_t generation = 0;
        int location = -1;
        bool operator==(const CacheStamp&) const = default;
    };
    static CacheStamp CurrentCacheStamp(bool global);

    static std::optional<std::string> LoadGlobalStringValue(std::string_view key,
                                                            std::optional<std::string> defaultValue) {
        return SaveFile().LoadStringValue(std::string(key), std::move(defaultValue));
    }
    static std::optional<std::string> LoadStringValue(std::string_view key,
                                                      std::optional<std::string> defaultValue, bool global) {
        return SaveFile().LoadStringValue(ScopedKey(key, global), std::move(defaultValue));
    }
    static std::optional<std::string> LoadNLocationStringValue(int index, std::string_view key,
                                                               std::optional<std::string> defaultValue) {
        return SaveFile().LoadStringValue(LocationKey(index, key), std::move(defaultValue));
    }

    static bool GlobalKeyExists(std::string_view key) { return SaveFile().KeyExists(key); }
    static bool LocalKeyExists(std::string_view key) { return SaveFile().KeyExists(ScopedKey(key, false)); }

    template <class T>
    static void SaveValueAndSync(std::string_view key, const T& value, bool global) {
        SaveValue<T>(key, value, global);
        SyncMemoryFile();
    }
    static bool SyncMemoryFile() { return SaveFile().SyncMemoryFile(); }
    // The autosave's step: a sync only when something changed since the last one.
    static bool SyncIfChanged() { return SaveFile().HasUnsyncedChanges() && SaveFile().SyncMemoryFile(); }
    static void DeleteSaveFile() { SaveFile().DeleteSaveFile(); }

private:
    static std::string ScopedKey(std::string_view key, bool global) {
        return global ? std::string(key) : LocationKey(CurrentLocationId(), key);
    }
};

}  // namespace Core::Modules
