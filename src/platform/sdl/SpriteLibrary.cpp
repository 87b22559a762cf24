#include "platform/sdl/SpriteLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/text/RichText.h"

namespace Platform::Sdl {
namespace {

std::uint32_t HashName(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return h;
}

// Hue is in turns and expected to be non-negative. It selects one of six sectors: c is the
// strongest channel, x the middle one, and m is added to all three to reach the wanted value. Hue
// 0.5 with 0.45 and 0.78 gives h = 3 and c = x = 0.351, hence (0.429, 0.78, 0.78).
Engine::Color FromHsv(float hue, float saturation, float value) {
    const float h = std::fmod(hue, 1.0f) * 6.0f;
    const float c = value * saturation;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    const float m = value - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, 1.0f};
}

// Weighted brightness, in which green counts most and blue least, as the eye sees them.
float Luminance(const Engine::Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

Engine::Color Darker(const Engine::Color& c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// The match is exact and case-sensitive; on false, shape keeps its earlier value.
bool ReadShape(std::string_view text, SpriteShape& shape) {
    static constexpr std::pair<std::string_view, SpriteShape> kShapes[] = {
        {"rect", SpriteShape::Rect},         {"roundrect", SpriteShape::RoundRect},
        {"circle", SpriteShape::Circle},     {"ellipse", SpriteShape::Ellipse},
        {"triangle", SpriteShape::Triangle}, {"diamond", SpriteShape::Diamond},
        {"none", SpriteShape::None},
    };
    for (const auto& [name, value] : kShapes) {
        if (name == text) {
            shape = value;
            return true;
        }
    }
    return false;
}

bool ReadPattern(std::string_view text, SpritePattern& pattern) {
    static constexpr std::pair<std::string_view, SpritePattern> kPatterns[] = {
        {"plain", SpritePattern::Plain},     {"gradient", SpritePattern::Gradient},
        {"furrows", SpritePattern::Furrows}, {"stripes", SpritePattern::Stripes},
        {"road", SpritePattern::Road},       {"soft", SpritePattern::Soft},
    };
    for (const auto& [name, value] : kPatterns) {
        if (name == text) {
            pattern = value;
            return true;
        }
    }
    return false;
}

// Reads one entry; on failure error says which field is wrong.
bool ReadDescription(const Engine::Json& entry, SpriteDescription& out, std::string& error) {
    if (!entry.is_object()) {
        error = std::string("expected an object, found ") + entry.type_name();
        return false;
    }
    // Fields missing from the entry keep the defaults of SpriteDescription. A failure can leave
    // out partly filled, so the caller has to discard it.
    for (const auto& [key, value] : entry.items()) {
        if (key == "shape") {
            // The type test comes first so that get_ref is reached only for a string.
            if (!value.is_string() || !ReadShape(value.get_ref<const std::string&>(), out.shape)) {
                error = "\"shape\" must be one of rect, roundrect, circle, ellipse, triangle, diamond, none";
                return false;
            }
        } else if (key == "pattern") {
            if (!value.is_string() || !ReadPattern(value.get_ref<const std::string&>(), out.pattern)) {
                error = "\"pattern\" must be one of plain, gradient, furrows, stripes, road, soft";
                return false;
            }
        } else if (key == "fill" || key == "outline" || key == "labelColor" || key == "fill2") {
            // Stays empty both for a value that is not a string and for text that is not a colour,
            // so one check below covers both.
            std::optional<Engine::Color> color;
            if (value.is_string()) {
                color = Engine::RichText::ParseColor(value.get_ref<const std::string&>());
            }
            if (!color) {
                error = "\"" + key + "\" must be a colour such as \"#RRGGBBAA\"";
                return false;
            }
            if (key == "fill") {
                out.fill = *color;
            } else if (key == "outline") {
                out.outline = *color;
            } else if (key == "fill2") {
                out.fill2 = *color;
            } else {
                out.labelColor = *color;
            }
        } else if (key == "radius" || key == "outlineWidth") {
            // Both are fractions of the shorter side, so 0.5 already reaches the middle of the
            // shape.
            if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > 0.5) {
                error = "\"" + key + "\" must be a number from 0 to 0.5";
                return false;
            }
            (key == "radius" ? out.radius : out.outlineWidth) = value.get<float>();
        } else if (key == "pictureScale" || key == "pictureX" || key == "pictureY") {
            const double limit = key == "pictureScale" ? 2.0 : 1.0;
            const double low = key == "pictureScale" ? 0.0 : -1.0;
            if (!value.is_number() || value.get<double>() < low || value.get<double>() > limit) {
                error =
                    "\"" + key + "\" must be a number from " + (key == "pictureScale" ? "0 to 2" : "-1 to 1");
                return false;
            }
            (key == "pictureScale" ? out.pictureScale
             : key == "pictureX"   ? out.pictureX
                                   : out.pictureY) = value.get<float>();
        } else if (key == "pictureFlip") {
            if (!value.is_boolean()) {
                error = "\"pictureFlip\" must be true or false";
                return false;
            }
            out.pictureFlip = value.get<bool>();
        } else if (key == "picture") {
            // An empty picture means "none" in SpriteDescription, so an entry without a picture
            // leaves the field out. A label, by contrast, may be empty.
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                error = "\"picture\" must be a non-empty string";
                return false;
            }
            out.picture = value.get<std::string>();
        } else if (key == "label") {
            if (!value.is_string()) {
                error = "\"label\" must be a string";
                return false;
            }
            out.label = value.get<std::string>();
        } else {
            // Rejecting unknown keys makes a misspelt field show up in the log instead of silently
            // leaving a default in place.
            error = "unknown field \"" + key + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace

bool SpriteLibrary::Load(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Engine::Log::Error("Sprites: cannot read " + file.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

bool SpriteLibrary::Parse(std::string_view text, std::string_view sourceName) {
    std::string error;
    const std::optional<Engine::Json> document = Engine::TryParse(text, &error);
    if (!document) {
        Engine::Log::Error(std::string(sourceName) + ": " + error);
        return false;
    }
    if (!document->is_object()) {
        Engine::Log::Error(std::string(sourceName) + ": expected an object of sprites by name");
        return false;
    }
    // A bad entry is logged and skipped while the loop goes on, so a false result can still leave
    // the good sprites of the same text loaded. Only the two checks above reject the text as a
    // whole.
    bool ok = true;
    for (const auto& [name, entry] : document->items()) {
        SpriteDescription description;
        // Each failing path in ReadDescription sets error anew, so reusing the string cannot
        // report an earlier entry's problem.
        if (!ReadDescription(entry, description, error)) {
            Engine::Log::Error(std::string(sourceName) + ": sprite \"" + name + "\": " + error);
            ok = false;
            continue;
        }
        Add(name, std::move(description));
    }
    return ok;
}

void SpriteLibrary::Add(std::string name, SpriteDescription description) {
    // A later description replaces an earlier one of the same name, so a second file can override
    // the first.
    _sprites.insert_or_assign(std::move(name), std::move(description));
}

bool SpriteLibrary::Has(std::string_view name) const {
    return _sprites.find(name) != _sprites.end();
}

// Const, yet a miss writes to the mutable _standIns. The reference points into a map node, and
// nodes of both maps stay put when other names are added, so it remains valid then; Add with the
// same name changes a loaded description in place.
const SpriteDescription& SpriteLibrary::Find(std::string_view name) const {
    if (auto found = _sprites.find(name); found != _sprites.end()) {
        return found->second;
    }
    if (auto made = _standIns.find(name); made != _standIns.end()) {
        return made->second;
    }
    // Logged once per name: the shipped content describes every sprite it asks for.
    Engine::Log::Warning("Sprites: no picture for \"" + std::string(name) + "\"; drawing a stand-in");
    // Storing the result makes the lookup above succeed next time, which is what limits the
    // warning to one per name.
    return _standIns.emplace(std::string(name), DefaultFor(name)).first->second;
}

SpriteDescription SpriteLibrary::DefaultFor(std::string_view name) {
    SpriteDescription description;
    description.shape = SpriteShape::RoundRect;
    const std::uint32_t hash = HashName(name);
    description.fill = FromHsv(static_cast<float>(hash % 360u) / 360.0f, 0.45f, 0.78f);
    description.outline = Darker(description.fill, 0.6f);
    description.label = Initials(name);
    // Keeps the label readable: a yellow fill has a luminance near 0.74 and gets dark text, a blue
    // one near 0.47 and gets white.
    description.labelColor =
        Luminance(description.fill) > 0.6f ? Engine::Color(0.12f, 0.12f, 0.12f) : Engine::Color::White();
    return description;
}

SpriteDescription SpriteLibrary::InlineIcon(std::string_view spriteSet, int index,
                                            std::string_view name) const {
    const std::string set = spriteSet.empty() ? std::string(kDefaultSpriteSet) : std::string(spriteSet);
    // A non-negative index takes precedence over the name: an empty set with index 3 looks up
    // "icons/3".
    const std::string key = set + "/" + (index >= 0 ? std::to_string(index) : std::string(name));
    if (auto found = _sprites.find(key); found != _sprites.end()) {
        return found->second;
    }
    // Only an icon asked for by name may fall back to a sprite outside the set; a numbered one
    // goes straight to the coin.
    if (index < 0 && !name.empty()) {
        if (auto found = _sprites.find(name); found != _sprites.end()) {
            return found->second;
        }
    }
    // Built anew on each miss, with no warning and no entry in _standIns, which is why this method
    // returns by value.
    SpriteDescription coin;
    coin.shape = SpriteShape::Circle;
    coin.fill = {0.98f, 0.78f, 0.2f, 1.0f};
    coin.outline = Engine::Color{0.72f, 0.5f, 0.05f, 1.0f};
    coin.outlineWidth = 0.12f;
    return coin;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(_sprites.size());
    for (const auto& [name, description] : _sprites) {
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string SpriteLibrary::Initials(std::string_view name) {
    std::vector<std::string_view> words;
    std::size_t start = std::string_view::npos;
    // Runs one step past the end and treats that position as a space, so the last word is closed
    // by the same code as the others.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        const bool end = i == name.size();
        const unsigned char c = end ? ' ' : static_cast<unsigned char>(name[i]);
        // Bytes from 0x80 up are parts of UTF-8 sequences and count as word characters, so a
        // sequence is not split here.
        const bool separator = !std::isalnum(c) && c < 0x80;
        const auto at = [&](std::size_t k) { return static_cast<unsigned char>(name[k]); };
        // "FieldTile" breaks before the T, "HUDIcon" before the I.
        const bool camelBreak = start != std::string_view::npos && std::isupper(c) && i > start &&
                                (std::islower(at(i - 1)) ||
                                 (i + 1 < name.size() && std::isupper(at(i - 1)) && std::islower(at(i + 1))));
        if ((separator || camelBreak) && start != std::string_view::npos) {
            words.push_back(name.substr(start, i - start));
            start = std::string_view::npos;
        }
        // Has to follow the block above: at a camel break that block closes the old word and
        // clears start, and the same capital then opens the next word here.
        if (!separator && start == std::string_view::npos) {
            start = i;
        }
    }
    const auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    // The question mark remains when the name holds no word, as with "" or "__". A zero second
    // letter means there is just one.
    char letters[2] = {'?', '\0'};
    if (words.size() >= 2) {
        letters[0] = upper(words[0][0]);
        letters[1] = upper(words[1][0]);
    } else if (words.size() == 1) {
        letters[0] = upper(words[0][0]);
        // Taking one byte of a multi-byte character would give broken UTF-8, so the second letter
        // must be ASCII.
        if (words[0].size() > 1 && static_cast<unsigned char>(words[0][1]) < 0x80) {
            letters[1] = lower(words[0][1]);
        }
    }
    // A lone lead byte is not valid text either, so such a name gets the question mark.
    if (static_cast<unsigned char>(letters[0]) >= 0x80) {
        return "?";
    }
    const std::string initials(letters, letters[1] == '\0' ? 1 : 2);
    return initials;
}

}  // namespace Platform::Sdl
