#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "game/core/modules/SaveModule.h"

namespace Core::Modules {

// A hot read of one save key (global or of the current location) that keeps the cached object it found,
// so a steady-state read builds no key and hashes nothing: it looks the key up again only when the save
// object, its cache or the current location changed since (a state reset, a prestige, a relaunch, a
// travel). Texts are read as std::optional<std::string>, as LoadStringValue reads them.
template <class T>
class SaveSlot {
public:
    SaveSlot(std::string key, bool global) : _key(std::move(key)), _global(global) {}

    // The save store's own object for the key, as SaveModule::LoadShared hands it out; a missing key takes
    // the default, as there.
    const std::shared_ptr<T>& Shared() {
        return SharedOr([] { return T{}; });
    }
    const std::shared_ptr<T>& Shared(const T& defaultValue) {
        return SharedOr([&defaultValue] { return defaultValue; });
    }
    // The default is worked out only when the key is looked up again, never on a steady-state read.
    template <class MakeDefault>
    const std::shared_ptr<T>& SharedOr(MakeDefault&& makeDefault) {
        if (_value && SaveModule::CacheEpoch(_global) == _epoch) {
            return _value;
        }
        return LookUp(makeDefault());
    }
    T& Get() { return *Shared(); }
    T& Get(const T& defaultValue) { return *Shared(defaultValue); }
    template <class MakeDefault>
    T& GetOr(MakeDefault&& makeDefault) {
        return *SharedOr(std::forward<MakeDefault>(makeDefault));
    }

private:
    const std::shared_ptr<T>& LookUp(T defaultValue) {
        if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            _value = SaveModule::LoadSharedString(_key, std::move(defaultValue), _global);
        } else {
            _value = SaveModule::LoadShared<T>(_key, _global, std::move(defaultValue));
        }
        // Read after the lookup, which may itself bring the epoch up to date (a first read of the location).
        _epoch = SaveModule::CacheEpoch(_global);
        return _value;
    }

    std::string _key;
    bool _global;
    std::uint64_t _epoch = 0;
    std::shared_ptr<T> _value;
};

}  // namespace Core::Modules
