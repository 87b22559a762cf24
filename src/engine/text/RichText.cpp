/*
 * Turns tagged text into styled runs in one pass. Parse finds each candidate tag, ReadTag decides
 * whether its body means anything, and RunBuilder applies it to the open colours and bold depth
 * and collects the runs. Plain text stays pending until a tag is recognised, which is how unknown
 * tags survive as written. StripTags filters the result of Parse, and ParseColor serves both
 * colour tags and outside callers.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>
#include <utility>
#include <variant>

namespace Engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr float Channel(int byte) {
    return static_cast<float>(byte) / 255.0f;
}

constexpr std::array<NamedColor, 10> kNamedColors{{
    {"white", Color(1, 1, 1)},
    {"black", Color(0, 0, 0)},
    {"red", Color(1, 0, 0)},
    {"green", Color(0, 1, 0)},
    {"blue", Color(0, 0, 1)},
    {"yellow", Color(1, 1, 0)},
    {"orange", Color(1, Channel(0x80), 0)},
    {"purple", Color(Channel(0xA0), Channel(0x20), Channel(0xF0))},
    {"grey", Color(Channel(0x80), Channel(0x80), Channel(0x80))},
    {"gray", Color(Channel(0x80), Channel(0x80), Channel(0x80))},
}};

// Touches ASCII letters only and ignores the locale, so the bytes of UTF-8 characters never
// change.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test must come first: std::equal takes no end for b and would read past a shorter
    // one.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Removes one pair of quotes at most. The size test keeps a lone quote from counting as both the
// opening and the closing one.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = Lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

struct OpenColor {
    Color color;
};
struct CloseColor {};
struct Bold {
    bool on;
};
// A sprite given by name has index -1; one given by number has an empty name.
struct Sprite {
    int index;
    std::string name;
};
using Tag = std::variant<OpenColor, CloseColor, Bold, Sprite>;

std::optional<int> SpriteIndex(std::string_view value) {
    int index = 0;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), index);
    // from_chars accepts a minus sign, so "-0" would pass without the explicit test. The end
    // pointer must reach the end of the value, which refuses "12a"; a number too large for int
    // fails through ec.
    if (value.empty() || value.front() == '-' || result.ec != std::errc() ||
        result.ptr != value.data() + value.size()) {
        return std::nullopt;
    }
    return index;
}

// The meaning of the text between '<' and '>', if it is one of our tags.
std::optional<Tag> ReadTag(std::string_view body) {
    // Bodies are matched whole, without trimming, so a space inside the brackets makes the tag
    // unknown.
    if (body == "b" || body == "B") {
        return Bold{true};
    }
    if (body == "/b" || body == "/B") {
        return Bold{false};
    }
    if (EqualsIgnoreCase(body, "/color")) {
        return CloseColor{};
    }
    const auto equals = body.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view name = body.substr(0, equals);
    const std::string_view value = body.substr(equals + 1);
    if (EqualsIgnoreCase(name, "color")) {
        if (auto color = RichText::ParseColor(Unquote(value))) {
            return OpenColor{*color};
        }
        return std::nullopt;
    }
    if (EqualsIgnoreCase(name, "sprite")) {
        // A quoted value is always a name, even "3". An empty pair of quotes fails the size test
        // here, then fails as a number too, and so is no tag.
        if (value.size() > 2 && value.front() == '"' && value.back() == '"') {
            const std::string_view spriteName = Unquote(value);
            if (spriteName.find('"') == std::string_view::npos) {
                return Sprite{-1, std::string(spriteName)};
            }
            return std::nullopt;
        }
        if (auto index = SpriteIndex(value)) {
            return Sprite{*index, {}};
        }
    }
    return std::nullopt;
}

// Holds the style in force and the runs built so far. The text before a tag must be added before
// the tag is applied, or it would take the wrong style.
class RunBuilder {
public:
    void AddText(std::string_view text) {
        if (text.empty()) {
            return;
        }
        const std::optional<Color> color = CurrentColor();
        // Text joins the last run when the style is equal, even if tags stood between: "a<b></b>b"
        // gives the single run "ab". A sprite run never takes text, because its text field holds a
        // name.
        if (_runs.empty() || _runs.back().kind != TextRun::Kind::Text || _runs.back().color != color ||
            _runs.back().bold != Bolded()) {
            TextRun run;
            run.color = color;
            run.bold = Bolded();
            _runs.push_back(std::move(run));
        }
        _runs.back().text.append(text);
    }

    // False when the tag does nothing here (a close with nothing open), so that it stays as text.
    bool Apply(Tag& tag) {
        if (auto* open = std::get_if<OpenColor>(&tag)) {
            // Colours stack, so closing an inner one brings back the outer one. Bold is counted
            // apart from them, so bold and colour tags may overlap without nesting properly.
            _colors.push_back(open->color);
        } else if (std::holds_alternative<CloseColor>(tag)) {
            if (_colors.empty()) {
                return false;
            }
            _colors.pop_back();
        } else if (auto* bold = std::get_if<Bold>(&tag)) {
            if (bold->on) {
                ++_boldDepth;
            } else if (_boldDepth == 0) {
                return false;
            } else {
                --_boldDepth;
            }
        } else if (auto* sprite = std::get_if<Sprite>(&tag)) {
            TextRun run;
            run.kind = TextRun::Kind::Sprite;
            // The name is moved out, so the tag must not be used again after this.
            run.text = std::move(sprite->name);
            run.spriteIndex = sprite->index;
            run.color = CurrentColor();
            run.bold = Bolded();
            _runs.push_back(std::move(run));
        }
        return true;
    }

    // Empties the builder; call it last.
    std::vector<TextRun> Take() { return std::move(_runs); }

private:
    std::optional<Color> CurrentColor() const {
        return _colors.empty() ? std::nullopt : std::optional<Color>(_colors.back());
    }
    bool Bolded() const { return _boldDepth > 0; }

    std::vector<TextRun> _runs;
    std::vector<Color> _colors;
    int _boldDepth = 0;
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        // Alpha starts at 1 and is overwritten only when eight digits are given.
        std::array<float, 4> channels{0, 0, 0, 1};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int high = HexDigit(hex[i]);
            const int low = HexDigit(hex[i + 1]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            // "#FF8000" gives 255, 128 and 0, thus 1, about 0.502 and 0. The length is 6 or 8 by
            // now, so each digit has its partner.
            channels[i / 2] = Channel(high * 16 + low);
        }
        return Color(channels[0], channels[1], channels[2], channels[3]);
    }
    for (const auto& named : kNamedColors) {
        if (EqualsIgnoreCase(value, named.name)) {
            return named.color;
        }
    }
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
    RunBuilder builder;
    // plainStart is the first character not yet handed to the builder and i is the scan position.
    // In "Hi <b>you</b>!" the first tag spans 3 to 5, so "Hi " is added and plainStart becomes 6;
    // the second spans 9 to 12, so "you" is added in bold and "!" is left for the tail.
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        // A tag ends at the first '>'; a '<' before it means this '<' was only a character.
        const std::size_t close = text.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || text[close] == '<') {
            // With no bracket left there can be no further tag, so the scan ends. Otherwise it
            // restarts at the later '<', which may open a real tag.
            i = close == std::string_view::npos ? text.size() : close;
            continue;
        }
        std::optional<Tag> tag = ReadTag(text.substr(i + 1, close - i - 1));
        if (!tag) {
            // plainStart stays where it is, so the unknown tag goes out with the text around it.
            i = close + 1;
            continue;
        }
        // The text before the tag takes the style in force before the tag.
        builder.AddText(text.substr(plainStart, i - plainStart));
        if (builder.Apply(*tag)) {
            plainStart = close + 1;
        } else {
            // The refused tag becomes the start of the pending text. The style has not changed, so
            // it joins the run before it.
            plainStart = i;
        }
        i = close + 1;
    }
    // plainStart may equal the size, which yields an empty piece that AddText ignores.
    builder.AddText(text.substr(plainStart));
    return builder.Take();
}

std::string RichText::StripTags(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (const TextRun& run : Parse(text)) {
        // Sprite runs must be left out by kind, since their text is a name and not something to
        // show.
        if (run.kind == TextRun::Kind::Text) {
            plain += run.text;
        }
    }
    return plain;
}

}  // namespace Engine
