/*
 * Gives tests balance texts from two layers, a map filled by the test and the remote values behind
 * it. Current looks in the map first, while Default bypasses it, so a replaced text never changes
 * the default. ContentFile stands apart and reads the shipped JSON straight from the content
 * directory.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/configuration/RemoteBalanceTexts.h"

namespace EconomyTests {

// The shipped remote values with any key's current text replaceable. Makes the remote values, so it needs
// a data folder first (GameTestFolder).
class TestBalanceTexts : public Core::Economy::Configuration::IBalanceTexts {
public:
    TestBalanceTexts() { SDK::RemoteConfig::InitializeRemoteParams(); }

    static std::string ContentFile(std::string_view key) {
        const std::filesystem::path path =
            std::filesystem::path(QUILLO_CONTENT_DIR) / "remote" / (std::string(key) + ".json");
        std::ifstream file(path, std::ios::binary);
        // Throwing with the path names the missing file, where an empty text would only fail later
        // in a parser.
        if (!file) {
            throw std::runtime_error("missing " + path.string());
        }
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string Default(std::string_view key) const override { return _remote.Default(key); }

    std::string Current(std::string_view key) const override {
        if (const auto it = _current.find(key); it != _current.end()) {
            return it->second;
        }
        return _remote.Current(key);
    }

    // A second call for the same key replaces the earlier text.
    void Set(std::string_view key, std::string text) { _current[std::string(key)] = std::move(text); }

private:
    Core::Economy::Configuration::RemoteBalanceTexts _remote;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> _current;
};

}  // namespace EconomyTests
