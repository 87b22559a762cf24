#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/Save.h"

namespace Core::Modules {

// What SaveModule's hot reads (CacheEpoch, CurrentLocationId) check, kept beside the save object it owns.
// The save's cached object of "current_location" is read through savedLocation at each ask, so a save of
// the key (which changes that object in place) shows at once; the module holds that object alive.
struct SaveCacheView {
    Save* save = nullptr;
    std::uint64_t generation = 0;
    const int* savedLocation = nullptr;
    int resolvedSaved = 0;
    int resolvedLocation = 0;
    std::uint64_t globalEpoch = 1;
    std::uint64_t localEpoch = 1;
};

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
    static Save& SaveFile() { return _hot.save != nullptr ? *_hot.save : OpenSaveFile(); }

    static std::string LocationKey(int index, std::string_view key);

    // Both are read within their tables: a saved index outside them reads as the nearest valid one (with a
    // warning), so no lookup by a saved index can fail. The location is free while none is registered.
    static int CurrentLocationId() {
        return HotViewHolds(true) ? _hot.resolvedLocation : ResolveCurrentLocation();
    }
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

    // A number that moves whenever a cached object read for a key may stop being the key's one: another save
    // object, its cache dropped or a key saved as another type, and, for keys of the current location, a
    // change of that location. It never repeats, so a holder of cached objects compares one number to
    // know when to look them up again. Asked many times a frame: a few reads and compares when nothing moved.
    static std::uint64_t CacheEpoch(bool global) {
        if (HotViewHolds(!global)) {
            return global ? _hot.globalEpoch : _hot.localEpoch;
        }
        return RefreshEpoch(global);
    }
    // The locations table changed: the current location is worked out again at the next ask.
    static void ForgetCurrentLocation() { _hot.savedLocation = nullptr; }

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
    static inline SaveCacheView _hot;

    // Whether the hot view still matches the save object's cache and, with `location`, the saved location.
    static bool HotViewHolds(bool location) {
        const SaveCacheView& hot = _hot;
        return hot.save != nullptr && hot.save->CacheGeneration() == hot.generation &&
               (!location || (hot.savedLocation != nullptr && *hot.savedLocation == hot.resolvedSaved));
    }

    static Save& OpenSaveFile();
    // Brings the epochs up to date with the save object and its cache generation.
    static Save& CheckSaveFile();
    static std::uint64_t RefreshEpoch(bool global);
    static int ResolveCurrentLocation();

    static std::string ScopedKey(std::string_view key, bool global) {
        return global ? std::string(key) : LocationKey(CurrentLocationId(), key);
    }
};

}  // namespace Core::Modules
