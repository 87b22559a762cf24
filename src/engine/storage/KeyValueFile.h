#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/json/Json.h"
#include "engine/storage/StorageKind.h"
#include "engine/storage/StorageTypeError.h"
#include "engine/time/DateTime.h"

namespace Engine {

// The save file: typed values by key held in memory, loaded from one file in a folder and written back
// atomically by Sync, so a crash at any moment leaves either the old file or the new one.
class KeyValueFile {
public:
    // Points where Sync can be stopped by crash tests: the probe may end the process there.
    enum class SyncStage { TempWritten, TempFlushed, BackupKept, Replaced };
    using SyncProbe = std::function<void(SyncStage)>;

    // Loads folder/name when present. A file that cannot be read is logged, moved aside to name.corrupt
    // (name.corrupt.1, ... when taken) and replaced by the backup name.bak, or by nothing. A missing file
    // with a backup (moved aside before, never synced since) loads the backup. Throws std::invalid_argument
    // when name is not a plain file name.
    KeyValueFile(std::filesystem::path folder, std::string name);

    // nullopt when absent; throws StorageTypeError when the key holds another kind than T's.
    template <class T>
    std::optional<T> Load(std::string_view key) const;
    template <class T>
    T Load(std::string_view key, T fallback) const;
    std::string Load(std::string_view key, const char* fallback) const;

    // Replaces any value under key (of any kind); a new key goes to the end of the order.
    template <class T>
    void Save(std::string key, const T& value);

    bool HasKey(std::string_view key) const;
    std::optional<StorageKind> KindOf(std::string_view key) const;
    // A snapshot in insertion order.
    std::vector<std::string> Keys() const;
    std::size_t Count() const { return _index.size(); }
    bool DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes name.tmp, flushes it to the device, keeps the current file as name.bak and renames name.tmp
    // over name. On an I/O failure logs an error and returns false; memory is kept either way.
    bool Sync();

    // Whether memory differs from what the last sync (or the load) left on storage; saving a value equal to
    // the one held changes nothing.
    bool HasUnsyncedChanges() const { return _unsynced; }
    // A key whose changes alone do not count as unsynced (a counter that moves every second); it is still
    // written with the next sync.
    void IgnoreChangesOf(std::string key) { _ignoredChanges.push_back(std::move(key)); }

    const std::filesystem::path& Path() const { return _path; }
    void SetSyncProbe(SyncProbe probe) { _probe = std::move(probe); }

    static bool FileExists(const std::filesystem::path& folder, std::string_view name);
    // Removes the file with its backup and any unfinished temporary; false when there was no file.
    static bool DeleteFile(const std::filesystem::path& folder, std::string_view name);

private:
    struct Entry {
        std::string key;
        StorageKind kind;
        Json value;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };

    const Entry* Find(std::string_view key) const;
    void Put(std::string key, StorageKind kind, Json value);
    void Compact();
    bool LoadFrom(const std::filesystem::path& path, std::string& error);
    void Probe(SyncStage stage) const;
    [[noreturn]] void ThrowKindMismatch(std::string_view key, StorageKind stored, StorageKind asked) const;
    [[noreturn]] void ThrowShapeMismatch(std::string_view key, const char* problem) const;

    std::filesystem::path _folder;
    std::string _name;
    std::filesystem::path _path;
    // Insertion order; a deleted key leaves a hole until the next compaction.
    std::vector<std::optional<Entry>> _entries;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> _index;
    SyncProbe _probe;
    bool _unsynced = false;
    std::vector<std::string> _ignoredChanges;
};

template <class T>
std::optional<T> KeyValueFile::Load(std::string_view key) const {
    constexpr StorageKind kind = StorageKindOf<T>();
    const Entry* entry = Find(key);
    if (entry == nullptr) {
        return std::nullopt;
    }
    if (entry->kind != kind) {
        ThrowKindMismatch(key, entry->kind, kind);
    }
    const Json& value = entry->value;
    if constexpr (kind == StorageKind::Bool) {
        return value.get<bool>();
    } else if constexpr (kind == StorageKind::Int32 || kind == StorageKind::Int64) {
        return static_cast<T>(value.get<std::int64_t>());
    } else if constexpr (kind == StorageKind::Float || kind == StorageKind::Double) {
        return static_cast<T>(value.get<double>());
    } else if constexpr (kind == StorageKind::String) {
        static_assert(std::is_same_v<T, std::string>, "text is read as std::string");
        return value.get<std::string>();
    } else if constexpr (kind == StorageKind::Date) {
        return DateTime::FromTicks(value.get<std::int64_t>());
    } else if constexpr (kind == StorageKind::Enum) {
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(value.get<std::int64_t>()));
    } else {
        try {
            return value.get<T>();
        } catch (const std::exception& e) {
            ThrowShapeMismatch(key, e.what());
        }
    }
}

template <class T>
T KeyValueFile::Load(std::string_view key, T fallback) const {
    std::optional<T> value = Load<T>(key);
    return value ? std::move(*value) : std::move(fallback);
}

inline std::string KeyValueFile::Load(std::string_view key, const char* fallback) const {
    return Load<std::string>(key, std::string(fallback));
}

template <class T>
void KeyValueFile::Save(std::string key, const T& value) {
    constexpr StorageKind kind = StorageKindOf<T>();
    if constexpr (kind == StorageKind::Bool) {
        Put(std::move(key), kind, Json(static_cast<bool>(value)));
    } else if constexpr (kind == StorageKind::Int32 || kind == StorageKind::Int64 ||
                         kind == StorageKind::Enum) {
        Put(std::move(key), kind, Json(static_cast<std::int64_t>(value)));
    } else if constexpr (kind == StorageKind::Float || kind == StorageKind::Double) {
        Put(std::move(key), kind, Json(static_cast<double>(value)));
    } else if constexpr (kind == StorageKind::String) {
        Put(std::move(key), kind, Json(std::string(std::string_view(value))));
    } else if constexpr (kind == StorageKind::Date) {
        Put(std::move(key), kind, Json(value.Ticks()));
    } else {
        Put(std::move(key), kind, Json(value));
    }
}

}  // namespace Engine
