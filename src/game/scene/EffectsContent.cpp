/*
 * Turns the text of an effects file into an EffectsContent that keeps its defaults wherever the
 * file is silent or wrong. Load reads the file whole and hands the text to Parse, which walks the
 * top-level keys and passes each object to the Reader overload for that member's type. The Reader
 * writes a field only after its value passes the check. Problems don't stop the walk: they collect
 * in the caller's error list, so one load can report several.
 */
#include "game/scene/EffectsContent.h"

#include <fstream>
#include <sstream>

#include "engine/json/Json.h"
#include "engine/scene/SortingLayer.h"
#include "engine/text/RichText.h"

namespace Scenes {
namespace {

// Holds references to the source name and the error list, so both have to outlive it; Parse meets
// that by making it on the stack from its own arguments.
class Reader {
public:
    Reader(const std::string& source, std::vector<std::string>& errors) : _source(source), _errors(errors) {}

    void Error(const std::string& where, const std::string& problem) {
        _errors.push_back(_source + ": " + where + ": " + problem);
    }

    // A missing key is no error and leaves value as it came in. For a burst size, whose default is
    // 0.3, both 0 and "big" are reported and the size stays 0.3, while 1 is accepted.
    void PositiveFloat(const Engine::Json& object, const std::string& where, const char* key, float& value) {
        auto it = object.find(key);
        if (it == object.end()) {
            return;
        }
        if (!it->is_number() || it->get<double>() <= 0.0) {
            Error(where, std::string(key) + " must be a positive number");
            return;
        }
        value = it->get<float>();
    }

    void PositiveInt(const Engine::Json& object, const std::string& where, const char* key, int& value) {
        auto it = object.find(key);
        if (it == object.end()) {
            return;
        }
        // The type test comes first: 2.5 fails it, while 0 and -3 fail the second test, so a count
        // that gets through is at least 1.
        if (!it->is_number_integer() || it->get<int>() <= 0) {
            Error(where, std::string(key) + " must be a positive whole number");
            return;
        }
        value = it->get<int>();
    }

    void Name(const Engine::Json& object, const std::string& where, const char* key, std::string& value) {
        auto it = object.find(key);
        if (it == object.end()) {
            return;
        }
        // An empty string is refused like a wrong type, so the file can't blank out a default
        // name.
        if (!it->is_string() || it->get<std::string>().empty()) {
            Error(where, std::string(key) + " must be a name");
            return;
        }
        value = it->get<std::string>();
    }

    void Layer(const Engine::Json& object, const std::string& where, std::string& value) {
        // Works on a copy, so that value changes only once the layer is known to exist. If the key
        // is missing or not a name, the copy still holds the default, and the search below checks
        // that default instead.
        std::string name = value;
        Name(object, where, "sortingLayer", name);
        if (Engine::SortingLayer::Find(name) < 0) {
            Error(where, "unknown sorting layer \"" + name + "\"");
            return;
        }
        value = name;
    }

    void ColorOf(const Engine::Json& object, const std::string& where, Engine::Color& value) {
        auto it = object.find("color");
        if (it == object.end()) {
            return;
        }
        // A value that isn't a string becomes an empty optional, so it ends in the same error as a
        // string that ParseColor refuses.
        auto color = it->is_string() ? Engine::RichText::ParseColor(it->get<std::string>()) : std::nullopt;
        if (!color) {
            Error(where, "color must be a colour name or #RRGGBB[AA]");
            return;
        }
        value = *color;
    }

    // The struct type picks the overload, so Parse calls Read the same way for each effect. Fields
    // are checked one by one: a bad count doesn't keep size or duration from being read. A key
    // that no line here asks for is ignored without a report.
    void Read(const Engine::Json& object, const std::string& where, EffectsContent::Burst& burst) {
        Name(object, where, "sprite", burst.sprite);
        ColorOf(object, where, burst.color);
        PositiveInt(object, where, "count", burst.count);
        PositiveFloat(object, where, "size", burst.size);
        PositiveFloat(object, where, "distance", burst.distance);
        PositiveFloat(object, where, "duration", burst.duration);
        Layer(object, where, burst.sortingLayer);
    }

    void Read(const Engine::Json& object, const std::string& where, EffectsContent::FloatingText& text) {
        Name(object, where, "spriteSet", text.spriteSet);
        PositiveFloat(object, where, "fontSize", text.fontSize);
        PositiveFloat(object, where, "rise", text.rise);
        PositiveFloat(object, where, "duration", text.duration);
        Layer(object, where, text.sortingLayer);
    }

    void Read(const Engine::Json& object, const std::string& where, EffectsContent::VegetablePopUp& popUp) {
        PositiveFloat(object, where, "iconSize", popUp.iconSize);
        PositiveFloat(object, where, "fontSize", popUp.fontSize);
        PositiveFloat(object, where, "rise", popUp.rise);
        PositiveFloat(object, where, "duration", popUp.duration);
        Layer(object, where, popUp.sortingLayer);
    }
    void Read(const Engine::Json& object, const std::string& where, EffectsContent::CurrencyFlight& flight) {
        Name(object, where, "sprite", flight.sprite);
        PositiveFloat(object, where, "size", flight.size);
        Name(object, where, "tickClip", flight.tickClip);
        Layer(object, where, flight.sortingLayer);
    }

    void Read(const Engine::Json& object, const std::string& where, EffectsContent::BoosterAura& aura) {
        Name(object, where, "sprite", aura.sprite);
        PositiveFloat(object, where, "size", aura.size);
        Layer(object, where, aura.sortingLayer);
        // The struct gives an aura no default sprite, so a missing key, which Name lets pass, has
        // to be caught here.
        if (aura.sprite.empty()) {
            Error(where, "sprite must be a name");
        }
    }

private:
    const std::string& _source;
    std::vector<std::string>& _errors;
};

}  // namespace

std::vector<std::string> EffectsContent::SpriteNames() const {
    // A sprite set is listed through its sprite 0, so "coins" gives "coins/0". Names can repeat:
    // with the defaults, coinsEffect and boxEffect both add "effect_coin".
    std::vector<std::string> names{tapEffect.sprite,
                                   seedPlantParticle.sprite,
                                   seedFlowerParticle.sprite,
                                   waterParticle.sprite,
                                   coinsParticle.spriteSet + "/0",
                                   diamondsParticle.spriteSet + "/0",
                                   dollarsParticle.spriteSet + "/0",
                                   coinsEffect.sprite,
                                   dollarsEffect.sprite,
                                   diamondsEffect.sprite,
                                   boxEffect.sprite};
    for (const auto& [name, aura] : boosterEffects) {
        names.push_back(aura.sprite);
    }
    return names;
}

EffectsContent EffectsContent::Load(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    const std::filesystem::path path = folder / kFileName;
    // Binary mode passes the bytes on as they are on disk, with no line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path.string() + ": cannot be opened");
        // The caller still gets a full set of defaults, with an empty booster list.
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string(), errors);
}

EffectsContent EffectsContent::Parse(std::string_view text, const std::string& sourceName,
                                     std::vector<std::string>& errors) {
    EffectsContent content;
    std::string parseError;
    auto json = Engine::TryParse(text, &parseError);
    // A syntax error drops the whole file, not just the part after it, since no member has been
    // read yet.
    if (!json) {
        errors.push_back(sourceName + ": " + parseError);
        return content;
    }
    Reader reader(sourceName, errors);
    if (!json->is_object()) {
        reader.Error("effects", "must be an object");
        return content;
    }
    for (const auto& [name, value] : json->items()) {
        // JSON has no comments, so this key may hold a note of whatever type. The skip has to come
        // before the object test, or a plain string note would be reported.
        if (name == "_comment") {
            continue;
        }
        if (!value.is_object()) {
            reader.Error(name, "must be an object");
        } else if (name == "tapEffect") {
            reader.Read(value, name, content.tapEffect);
        } else if (name == "seedPlantParticle") {
            reader.Read(value, name, content.seedPlantParticle);
        } else if (name == "seedFlowerParticle") {
            reader.Read(value, name, content.seedFlowerParticle);
        } else if (name == "waterParticle") {
            reader.Read(value, name, content.waterParticle);
        } else if (name == "coinsParticle") {
            reader.Read(value, name, content.coinsParticle);
        } else if (name == "diamondsParticle") {
            reader.Read(value, name, content.diamondsParticle);
        } else if (name == "dollarsParticle") {
            reader.Read(value, name, content.dollarsParticle);
        } else if (name == "vegetableParticle") {
            reader.Read(value, name, content.vegetableParticle);
        } else if (name == "coinsEffect") {
            reader.Read(value, name, content.coinsEffect);
        } else if (name == "dollarsEffect") {
            reader.Read(value, name, content.dollarsEffect);
        } else if (name == "diamondsEffect") {
            reader.Read(value, name, content.diamondsEffect);
        } else if (name == "boxEffect") {
            reader.Read(value, name, content.boxEffect);
        } else if (name == "boosterEffects") {
            // Effect names are free here: whatever key the file uses becomes the aura's name, with
            // no check against a list.
            for (const auto& [effect, look] : value.items()) {
                const std::string where = name + "." + effect;
                if (!look.is_object()) {
                    reader.Error(where, "must be an object");
                    continue;
                }
                BoosterAura aura;
                reader.Read(look, where, aura);
                // Added even when Read reported errors; the fields that failed keep the struct's
                // defaults.
                content.boosterEffects.emplace_back(effect, aura);
            }
        } else {
            reader.Error(name, "is not an effect of the game");
        }
    }
    return content;
}

}  // namespace Scenes
