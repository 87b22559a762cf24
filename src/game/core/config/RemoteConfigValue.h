#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/log/Log.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/config/RemoteRange.h"
#include "game/core/config/RemoteTextKind.h"
#include "game/core/modules/SaveModule.h"

namespace SDK {

// One remote value with its compiled default, remembered under its own name as a global save key so that
// the next start begins with the last fetched value. A wrapper that was never made reads 0, false or "".
template <class T>
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;

    // Starts from the saved value when the save file itself (not its read cache) holds the key and the
    // value is within the range (one remembered from before the range existed is not used again).
    RemoteConfigValue(std::string name, T defaultValue, bool savePersistent, bool defaultFromSave,
                      RemoteTextKind kind = RemoteTextKind::Plain, RemoteRange range = RemoteRange::Any())
        : _name(std::move(name)),
          _value(defaultValue),
          _defaultValue(std::move(defaultValue)),
          _savePersistent(savePersistent),
          _defaultFromSave(defaultFromSave),
          _kind(kind),
          _range(range) {
        if ((_savePersistent || _defaultFromSave) && Core::Modules::SaveModule::GlobalKeyExists(_name)) {
            T saved = Core::Modules::SaveModule::LoadGlobalValue<T>(_name, _defaultValue);
            if (InRange(saved)) {
                _value = std::move(saved);
            } else {
                Engine::Log::Warning("Remote Config key " + _name + " is out of range in the save: " +
                                     Describe(saved) + "; the default is used");
            }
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

    // Whether a well-typed value is one the game can use: numbers within the key's range; lists of levels
    // non-negative and ascending, lists of prices non-negative.
    bool InRange(const T& value) const {
        if constexpr (std::is_same_v<T, std::string>) {
            return IsRemoteTextInRange(_kind, value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return true;
        } else {
            return _range.Contains(static_cast<double>(value));
        }
    }
    const RemoteRange& Range() const { return _range; }

    static std::string Describe(const T& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            return value.size() > 80 ? value.substr(0, 80) + "..." : value;
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else {
            return Engine::InvariantNumber::ToString(value);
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
    RemoteRange _range;
};

using RemoteConfigInt = RemoteConfigValue<int>;
using RemoteConfigFloat = RemoteConfigValue<float>;
using RemoteConfigBool = RemoteConfigValue<bool>;
using RemoteConfigString = RemoteConfigValue<std::string>;

}  // namespace SDK
