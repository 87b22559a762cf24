/*
 * Keeps one key-to-text table per language code and answers lookups from the table of the current
 * language. Folder loading parses the JSON files and hands each result to LoadTable, which
 * replaces that language's table whole. Lookups go through Find, which resolves the current code
 * anew each time, so tables and language may be set in either order. A missing language and a
 * missing key both read as an empty text.
 */
#include "engine/text/Localization.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/text/InvariantNumber.h"

namespace Engine {
namespace {

constexpr std::string_view kNumberMark = "%d";

}  // namespace

bool Localization::LoadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The error_code overloads report a failure through error instead of throwing, so a folder
    // that cannot be opened ends the loop at once and is told apart from an empty one below.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".json" && it->is_regular_file(error)) {
            files.push_back(it->path());
        }
    }
    if (error) {
        Log::Error("Localization: cannot read the folder " + folder.string() + ": " + error.message());
        return false;
    }
    // Directory order is unspecified; sorting keeps the load and log order the same from run to
    // run.
    std::sort(files.begin(), files.end());

    bool allLoaded = true;
    for (const auto& file : files) {
        std::ifstream stream(file, std::ios::binary);
        if (!stream.is_open()) {
            Log::Error("Localization: cannot open " + file.string());
            allLoaded = false;
            continue;
        }
        std::ostringstream text;
        text << stream.rdbuf();
        nlohmann::ordered_json table;
        try {
            table = nlohmann::ordered_json::parse(text.str());
        } catch (const nlohmann::json::exception& e) {
            Log::Error("Localization: " + file.string() + " is not valid JSON: " + e.what());
            allLoaded = false;
            continue;
        }
        if (!table.is_object()) {
            Log::Error("Localization: " + file.string() + " must hold one object of key to text");
            allLoaded = false;
            continue;
        }
        // The file name without its extension becomes the language code: "en.json" fills the table
        // "en".
        LoadTable(file.stem().string(), table);
    }
    return allLoaded;
}

void Localization::LoadTable(std::string code, const nlohmann::ordered_json& table) {
    if (!table.is_object()) {
        Log::Error("Localization: the table for '" + code + "' is not an object of key to text");
        return;
    }
    Table texts;
    texts.reserve(table.size());
    for (const auto& [key, value] : table.items()) {
        if (!value.is_string()) {
            Log::Warning("Localization: '" + code + "' key '" + key + "' is not a text; skipped");
            continue;
        }
        texts.emplace(key, value.get<std::string>());
    }
    // The old table is replaced, not merged, so keys absent from the new one are gone, and
    // pointers that Find gave into it no longer hold.
    _tables[std::move(code)] = std::move(texts);
}

void Localization::SetLanguage(std::string code) {
    if (code == _language) {
        return;
    }
    // Set before the event, so that a listener asking for texts already gets the new language.
    _language = std::move(code);
    OnLanguageChange.Raise();
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> codes;
    codes.reserve(_tables.size());
    for (const auto& entry : _tables) {
        codes.push_back(entry.first);
    }
    return codes;
}

// The result points into the table, so the public methods copy the text before returning. A text
// stored as "" gives a non-null pointer, unlike a missing key.
const std::string* Localization::Find(std::string_view key) const {
    const auto table = _tables.find(_language);
    if (table == _tables.end()) {
        return nullptr;
    }
    const auto text = table->second.find(key);
    return text == table->second.end() ? nullptr : &text->second;
}

std::string Localization::GetTranslation(std::string_view key) const {
    const std::string* text = Find(key);
    return text ? *text : std::string();
}

std::string Localization::GetTranslation(std::string_view key, double number) const {
    const std::string* text = Find(key);
    if (!text) {
        return {};
    }
    const std::string numberText = InvariantNumber::ToString(number);
    std::string out;
    out.reserve(text->size() + numberText.size());
    // start is the first character not yet copied. In "Earn %d coins" the mark is at 5, so "Earn "
    // and the number go out, start becomes 7 and " coins" follows as the tail. The search runs
    // over the stored text, so inserted digits are never scanned.
    std::size_t start = 0;
    for (std::size_t mark = text->find(kNumberMark); mark != std::string::npos;
         mark = text->find(kNumberMark, start)) {
        out.append(*text, start, mark - start);
        out += numberText;
        start = mark + kNumberMark.size();
    }
    out.append(*text, start);
    return out;
}

std::string Localization::GetTranslationWithoutNumber(std::string_view key) const {
    const std::string* text = Find(key);
    if (!text) {
        return {};
    }
    std::string out;
    out.reserve(text->size());
    std::size_t i = 0;
    while (i < text->size()) {
        // Near the end, compare sees fewer characters than the mark has, so it reports a
        // difference and stays in bounds.
        if (text->compare(i, kNumberMark.size(), kNumberMark) == 0) {
            i += kNumberMark.size();
            // "Earn %d coins" must not read "Earn  coins".
            if (!out.empty() && out.back() == ' ') {
                while (i < text->size() && (*text)[i] == ' ') {
                    ++i;
                }
            }
            continue;
        }
        out.push_back((*text)[i++]);
    }
    // A text that starts with the mark keeps the space after it until here: "%d coins" has become
    // " coins". When only spaces or nothing remain, first is npos and substr would throw, hence
    // the early return.
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

}  // namespace Engine
