#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/events/Subscription.h"
#include "engine/storage/KeyValueFile.h"

namespace Core {

// One save file with its read cache: reads go cache, then file, then the caller's default, and are cached;
// writes go to the cache and the in-memory file; only SyncMemoryFile reaches storage.
class Save {
public:
    Save(std::filesystem::path folder, std::string name);
    Save(const Save&) = delete;
    Save& operator=(const Save&) = delete;

    template <class T>
    T LoadValue(const std::string& key, T defaultValue) {
        if constexpr (std::is_same_v<T, std::string>) {
            return LoadStringValue(key, std::move(defaultValue)).value_or(std::string());
        } else {
            return *LoadShared<T>(key, std::move(defaultValue));
        }
    }

    // The cached object itself: every read of the key returns the same object until the cache is cleared,
    // so a list changed in place is seen by the next reader (it persists only once someone saves it).
    template <class T>
    std::shared_ptr<T> LoadShared(const std::string& key, T defaultValue = T{}) {
        if (auto cached = FindCached<T>(key)) {
            return cached;
        }
        auto value = std::make_shared<T>(ReadStored<T>(key).value_or(std::move(defaultValue)));
        _cache.insert_or_assign(key, CacheEntry{std::type_index(typeid(T)), value});
        return value;
    }

    // Text with a possible null: a missing key with a null default yields null, and null is cached.
    std::optional<std::string> LoadStringValue(const std::string& key,
                                               std::optional<std::string> defaultValue);
    // The cached text object itself, read as LoadStringValue reads it.
    std::shared_ptr<std::optional<std::string>> LoadSharedString(const std::string& key,
                                                                 std::optional<std::string> defaultValue);

    template <class T>
    void SaveValue(const std::string& key, const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            SaveText(key, std::string(std::string_view(value)));
        } else {
            // The cached object takes the value in place, so a list read earlier stays the key's one object.
            auto it = _cache.find(key);
            if (it != _cache.end() && it->second.type == std::type_index(typeid(T))) {
                T& cached = *std::static_pointer_cast<T>(it->second.value);
                if (&cached != &value) {
                    cached = value;
                }
            } else {
                if (it != _cache.end()) {
                    ++_generation;
                }
                _cache.insert_or_assign(key,
                                        CacheEntry{std::type_index(typeid(T)), std::make_shared<T>(value)});
            }
            _file.Save(key, value);
        }
    }

    bool KeyExists(std::string_view key) const { return _file.HasKey(key); }
    bool SyncMemoryFile();
    bool HasUnsyncedChanges() const { return _file.HasUnsyncedChanges(); }
    // Deletes the keys of one location (all but its prestige and ad-boost time) between two syncs.
    void ClearLocationData(int index);
    // Removes the file from storage; memory and cache stay as they are.
    void DeleteSaveFile();
    void ClearCache() {
        _cache.clear();
        ++_generation;
    }
    // Moves whenever a cached object stops being its key's object (the cache cleared, or a key saved as
    // another type), so a holder of cached objects knows when to look them up again.
    std::uint64_t CacheGeneration() const { return _generation; }

    Engine::KeyValueFile& MemoryFile() { return _file; }
    const std::string& Name() const { return _name; }

    // The location prefix "L_" + index at the start of a key, not followed by another digit.
    static bool IsKeyOfLocation(std::string_view key, int index);

private:
    struct CacheEntry {
        std::type_index type;
        std::shared_ptr<void> value;
    };

    void SaveText(const std::string& key, std::string value);

    // A stored value of another kind or shape than the one read (a hand-edited or older file) reads as
    // absent, so the game starts on the default; the entry itself stays until a value is saved over it.
    template <class T>
    std::optional<T> ReadStored(const std::string& key) const {
        try {
            return _file.Load<T>(key);
        } catch (const Engine::StorageTypeError& error) {
            WarnUnreadable(error);
            return std::nullopt;
        }
    }
    static void WarnUnreadable(const Engine::StorageTypeError& error);

    template <class T>
    std::shared_ptr<T> FindCached(const std::string& key) const {
        auto it = _cache.find(key);
        if (it == _cache.end()) {
            return nullptr;
        }
        if (it->second.type != std::type_index(typeid(T))) {
            throw std::logic_error("Save key \"" + key + "\" is cached as another type than the one read");
        }
        return std::static_pointer_cast<T>(it->second.value);
    }

    std::filesystem::path _folder;
    std::string _name;
    Engine::KeyValueFile _file;
    std::unordered_map<std::string, CacheEntry> _cache;
    std::uint64_t _generation = 0;
    Engine::Subscription _stateReset;
};

}  // namespace Core
