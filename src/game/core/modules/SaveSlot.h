#pragma once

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
    const std::shared_ptr<T>& Shared(const T& defaultValue = T{}) {
        const SaveModule::CacheStamp stamp = SaveModule::CurrentCacheStamp(_global);
        if (!_value || stamp != _stamp) {
            if constexpr (std::is_same_v<T, std::optional<std::string>>) {
                _value = SaveModule::LoadSharedString(_key, defaultValue, _global);
            } else {
                _value = SaveModule::LoadShared<T>(_key, _global, defaultValue);
            }
            _stamp = SaveModule::CurrentCacheStamp(_global);
        }
        return _value;
    }
    T& Get(const T& defaultValue = T{}) { return *Shared(defaultValue); }

private:
    std::string _key;
    bool _global;
    SaveModule::CacheStamp _stamp;
    std::shared_ptr<T> _value;
};

}  // namespace Core::Modules
