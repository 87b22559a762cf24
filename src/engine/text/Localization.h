#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/events/Event.h"

namespace Engine {

// The player-facing texts of every language, one table per language code, and the language in use.
class Localization {
public:
    explicit Localization(std::string language = "en") : _language(std::move(language)) {}

    // Raised after SetLanguage switched to a different code.
    Event<> OnLanguageChange;

    // Loads every "<code>.json" in the folder (an object of key to text). A file that cannot be read
    // is logged with its name and skipped; the others still load. False when the folder is missing or
    // any file was skipped.
    bool LoadFolder(const std::filesystem::path& folder);
    // Replaces the table of one language. Values that are not strings are logged and skipped.
    void LoadTable(std::string code, const nlohmann::ordered_json& table);

    const std::string& Language() const { return _language; }
    // A code without a table is allowed: every text then reads "".
    void SetLanguage(std::string code);
    // The loaded codes, sorted.
    std::vector<std::string> Languages() const;

    // The text of the key in the current language; "" when missing (no other language is tried).
    std::string GetTranslation(std::string_view key) const;
    // The text with every "%d" replaced by the number's invariant text.
    std::string GetTranslation(std::string_view key, double number) const;
    // The text with every "%d" removed, the double space a removal leaves collapsed, and the ends trimmed.
    std::string GetTranslationWithoutNumber(std::string_view key) const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    const std::string* Find(std::string_view key) const;

    std::map<std::string, Table, std::less<>> _tables;
    std::string _language;
};

}  // namespace Engine
