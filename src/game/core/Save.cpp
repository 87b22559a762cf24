/*
 * Handles the text values of the cached save and the wiping of one location's keys. Text is cached
 * as an optional string, so null can be remembered like any other value, and loads and saves of a
 * key share one object. When a cached object is dropped or replaced, the generation moves so that
 * holders know to look it up again.
 */
#include "game/core/Save.h"

#include <cctype>

#include "engine/log/Log.h"
#include "game/core/Game.h"

namespace Core {

Save::Save(std::filesystem::path folder, std::string name)
    : _folder(std::move(folder)), _name(std::move(name)), _file(_folder, _name) {
    _stateReset = Game::OnStateReset.Subscribe([this] { ClearCache(); });
}

std::optional<std::string> Save::LoadStringValue(const std::string& key,
                                                 std::optional<std::string> defaultValue) {
    return *LoadSharedString(key, std::move(defaultValue));
}

std::shared_ptr<std::optional<std::string>> Save::LoadSharedString(const std::string& key,
                                                                   std::optional<std::string> defaultValue) {
    // The default is cached as well: after a missing key is read with "a", a later read with "b"
    // still gives "a".
    if (auto cached = FindCached<std::optional<std::string>>(key)) {
        return cached;
    }
    std::optional<std::string> value = ReadStored<std::string>(key);
    if (!value) {
        value = std::move(defaultValue);
    }
    auto shared = std::make_shared<std::optional<std::string>>(std::move(value));
    _cache.insert_or_assign(key, CacheEntry{std::type_index(typeid(std::optional<std::string>)), shared});
    return shared;
}

void Save::SaveText(const std::string& key, std::string value) {
    // Must come before the cache update, which moves the text out of value.
    _file.Save(key, value);
    // Taken in place, as other values are, so holders of the cached text see the new one.
    auto it = _cache.find(key);
    if (it != _cache.end() && it->second.type == std::type_index(typeid(std::optional<std::string>))) {
        *std::static_pointer_cast<std::optional<std::string>>(it->second.value) = std::move(value);
        return;
    }
    // The key was cached as another type, so its holders now keep a detached object; a key not
    // cached before has no holders and leaves the generation alone.
    if (it != _cache.end()) {
        ++_generation;
    }
    _cache.insert_or_assign(key, CacheEntry{std::type_index(typeid(std::optional<std::string>)),
                                            std::make_shared<std::optional<std::string>>(std::move(value))});
}

void Save::WarnUnreadable(const Engine::StorageTypeError& error) {
    Engine::Log::Warning(std::string(error.what()) + "; the default is used until a value is saved over it");
}

bool Save::SyncMemoryFile() {
    return _file.Sync();
}

bool Save::IsKeyOfLocation(std::string_view key, int index) {
    const std::string prefix = "L_" + std::to_string(index);
    if (!key.starts_with(prefix)) {
        return false;
    }
    // The next character decides: for index 1, "L_1" and "L_1_x" match but "L_12" does not. The
    // cast is needed because isdigit is undefined for negative char values.
    return key.size() == prefix.size() || !std::isdigit(static_cast<unsigned char>(key[prefix.size()]));
}

void Save::ClearLocationData(int index) {
    SyncMemoryFile();
    for (const std::string& key : _file.Keys()) {
        if (key.find("prestige") != std::string::npos) {
            continue;
        }
        // Only keys that begin with the location's prefix: a global key that merely contains "L_1"
        // (a mission id such as "FIELD_LEVEL_10") must survive a prestige of location 1.
        if (IsKeyOfLocation(key, index) && key.find("ad_boost_time") == std::string::npos) {
            _file.DeleteKey(key);
        }
    }
    // Without this, reads would still return cached values of the deleted keys.
    ClearCache();
    SyncMemoryFile();
}

void Save::DeleteSaveFile() {
    Engine::KeyValueFile::DeleteFile(_folder, _name);
}

}  // namespace Core
