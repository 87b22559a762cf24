#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/core/economy/configuration/IBalanceTexts.h"

namespace EconomyTests {

// The shipped defaults (content/remote for the JSON tables, the remote-value table's texts for the comma
// lists), with any key's current text replaceable.
class TestBalanceTexts : public Core::Economy::Configuration::IBalanceTexts {
public:
    static std::string ContentFile(std::string_view key) {
        const std::filesystem::path path =
            std::filesystem::path(QUILLO_CONTENT_DIR) / "remote" / (std::string(key) + ".json");
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            throw std::runtime_error("missing " + path.string());
        }
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string Default(std::string_view key) const override {
        static const std::map<std::string, std::string, std::less<>> lists{
            {"seeds_levels",
             "1,5,10,15,20,25,30,40,50,60,70,85,100,120,140,160,180,200,225,250,275,300,325,"
             "350,375,400"},
            {"workers_levels_v2", "4,15,200"},
            {"shelves_levels", "1,50,200,350"},
            {"bulldozer_prices",
             "1,94320000,697300000000,36420000000000,8.4292E+15,2.683E+17,6.783E+19,2.8352E+22,5.2312E+24,"
             "7.1251E+26,4.972E+28,5.5921E+30,3.762E+32,9.524E+34,1.9832E+36"},
            {"shops_build_prices",
             "1,8000,191000,24300000,7432000000,2153000000000,543200000000000,8.375E+15,3.955E+17,2.345E+18,"
             "8.985E+19,3.143E+21,2.976E+23,8.321E+25,5.163E+27"},
            {"coins_porters_prices", "1,2000,12000,300000,53000000"},
        };
        if (const auto it = lists.find(key); it != lists.end()) {
            return it->second;
        }
        auto cached = _files.find(key);
        if (cached == _files.end()) {
            cached = _files.emplace(std::string(key), ContentFile(key)).first;
        }
        return cached->second;
    }

    std::string Current(std::string_view key) const override {
        if (const auto it = _current.find(key); it != _current.end()) {
            return it->second;
        }
        return Default(key);
    }

    void Set(std::string_view key, std::string text) { _current[std::string(key)] = std::move(text); }

private:
    std::map<std::string, std::string, std::less<>> _current;
    mutable std::map<std::string, std::string, std::less<>> _files;
};

}  // namespace EconomyTests
