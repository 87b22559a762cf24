#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/text/InvariantNumber.h"
#include "game/core/config/RemoteTextKind.h"
#include "game/core/modules/SaveModule.h"

namespace SDK {

// One remote value with its compiled default, remembered under its own name as a global save key so that
// the next start begins with the last fetched value. A wrapper that was never made reads 0, false or "".
template <class T>
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;

    // Starts from the saved value when the save file itself (not its read cache) holds the key.
    RemoteConfigValue(std::string name, T defaultValue, bool savePersistent, bool defaultFromSave,
                      RemoteTextKind kind = RemoteTextKind::Plain)
        : _name(std::move(name)),
          _value(defaultValue),
          _defaultValue(std::move(defaultValue)),
          _savePersistent(savePersistent),
          _defaultFromSave(defaultFromSave),
          _kind(kind) {
        if ((_savePersistent || _defaultFromSave) && Core::Modules::SaveModule::GlobalKeyExists(_name)) {
            _value = Core::Modules::SaveModule::LoadGlobalValue<T>(_name, _defaultValue);
        }
    }

    const std::string& Name() const { return _name; }
    const T& Value() const { return _value; }
    const T& DefaultValue() const { return _defaultValue; }
    bool SavePersistent() const { return _savePersistent; }
    bool DefaultFromSave() const { return _defaultFromSave; }
    RemoteTextKind Kind() const { return _kind; }
    bool IsMade() const { return !_name.empty(); }

    // A persistent key keeps the first value ever saved; every other key takes the value and, when it
    // starts from the save, writes it to the in-memory save (it reaches storage with the next sync).
    void SetValue(T value) {
        if (_savePersistent) {
            if (Core::Modules::SaveModule::GlobalKeyExists(_name)) {
                return;
            }
            _value = std::move(value);
            Core::Modules::SaveModule::SaveGlobalValue<T>(_name, _value);
            return;
        }
        _value = std::move(value);
        if (_defaultFromSave) {
            Core::Modules::SaveModule::SaveGlobalValue<T>(_name, _value);
        }
    }

    // Whether a fetched value may replace the current one: texts must match what they claim to hold.
    bool Accepts(const T& value) const {
        if constexpr (std::is_same_v<T, std::string>) {
            return IsWellFormedRemoteText(_kind, value);
        } else {
            return true;
        }
    }

    std::string ToString() const {
        if constexpr (std::is_same_v<T, std::string>) {
            return _value;
        } else if constexpr (std::is_same_v<T, bool>) {
            return _value ? "True" : "False";
        } else {
            return Engine::InvariantNumber::ToString(_value);
        }
    }

    operator const T&() const { return _value; }

private:
    std::string _name;
    T _value{};
    T _defaultValue{};
    bool _savePersistent = false;
    bool _defaultFromSave = false;
    RemoteTextKind _kind = RemoteTextKind::Plain;
};

using RemoteConfigInt = RemoteConfigValue<int>;
using RemoteConfigFloat = RemoteConfigValue<float>;
using RemoteConfigBool = RemoteConfigValue<bool>;
using RemoteConfigString = RemoteConfigValue<std::string>;

}  // namespace SDK
