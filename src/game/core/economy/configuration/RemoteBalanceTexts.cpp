/*
 * Looks up balance texts among the registered remote strings. Both lookups find the wrapper by
 * name through one shared search, then return either its live value or its default.
 */
#include "game/core/economy/configuration/RemoteBalanceTexts.h"

#include <stdexcept>

#include "game/core/config/RemoteConfig.h"

namespace Core::Economy::Configuration {
namespace {

const SDK::RemoteConfigString& Wrapper(std::string_view key) {
    // The scan runs in list order, so the first matching name wins.
    for (const SDK::RemoteConfigString* wrapper : SDK::RemoteConfig::Strings) {
        if (wrapper->Name() == key) {
            return *wrapper;
        }
    }
    throw std::logic_error("The remote value \"" + std::string(key) + "\" is not made");
}

}  // namespace

std::string RemoteBalanceTexts::Current(std::string_view key) const {
    return Wrapper(key).Value();
}

std::string RemoteBalanceTexts::Default(std::string_view key) const {
    return Wrapper(key).DefaultValue();
}

}  // namespace Core::Economy::Configuration
