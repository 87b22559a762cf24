/*
 * Loads the game's static content from JSON files in one folder and collects faults as messages
 * instead of letting them stop the game. Load passes each file to ReadContentFile, which parses it
 * and hands the object to a reader that writes straight into the content or one of its modules. A
 * field of the wrong type throws, the helpers on the way up add the list entry or key to the
 * message, and ReadContentFile adds the path and stores it. What a reader stored before the throw
 * stays in place.
 */
#include "game/scene/GameContent.h"

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/json/Json.h"
#include "engine/json/JsonFieldError.h"
#include "engine/json/JsonRead.h"
#include "engine/json/OrderedMap.h"
#include "game/core/economy/configuration/BalanceJson.h"

namespace Scenes {
namespace {

using Engine::Json;

// Gives a JSON object or nothing, with one message for each way to fail: the file does not open,
// does not parse, or holds something else at the top. A file with just [1, 2] parses but is
// refused, so readers can look up keys without testing the top level.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, std::vector<std::string>& errors) {
    // Binary mode hands the bytes over as they are, without the newline translation that text mode
    // does on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path.string() + ": cannot be opened");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto json = Engine::TryParse(text.str(), &error);
    if (!json) {
        errors.push_back(path.string() + ": " + error);
    } else if (!json->is_object()) {
        errors.push_back(path.string() + ": the file must hold an object");
        return std::nullopt;
    }
    return json;
}

// Reads one content file; a field of the wrong type stops that file with its place in the message.
void ReadContentFile(const std::filesystem::path& path, std::vector<std::string>& errors,
                     const std::function<void(const Json&)>& read) {
    // The reason is already in errors by now, so an empty result needs no second message.
    auto json = ReadJsonFile(path, errors);
    if (!json) {
        return;
    }
    // The reader is not undone on failure. If the fourth vegetable has a bad field, the first
    // three remain in the module and the fourth and later ones are missing.
    try {
        read(*json);
    } catch (const std::exception& error) {
        // The path is added here alone, so errors thrown further down need to name only the field.
        errors.push_back(path.string() + ": " + error.what());
    }
}

// The entries of a list field; anything but a list is a fault of the file.
const Json& List(const Json& object, const char* key) {
    // Static, because the function returns a reference and a local value would be gone by then.
    // Otherwise the result points into the object passed in and must not outlive it.
    static const Json kEmpty = Json::array();
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return kEmpty;
    }
    if (!it->is_array()) {
        throw Engine::JsonFieldError(key, std::string("expected a list, found ") + it->type_name());
    }
    return *it;
}

// Takes the first of the two keys that holds a string, and gives an empty text if neither does.
// ForEachEntry also calls this for entries that are not objects; both iterators are then the end,
// so the loop falls through.
std::string EntryName(const Json& entry) {
    for (const char* key : {"name", "i2Key"}) {
        auto it = entry.is_object() ? entry.find(key) : entry.end();
        if (it != entry.end() && it->is_string()) {
            return it->get<std::string>();
        }
    }
    return {};
}

// Names the entry in a field error, so that the message leads to the line.
template <class Read>
void ForEachEntry(const Json& list, const std::string& what, Read read) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            // Thrown inside the try on purpose, so that this fault gets the same index prefix as a
            // fault from the reader.
            if (!list[i].is_object()) {
                throw Engine::JsonFieldError(what, "entry " + std::to_string(i) + " is not an object");
            }
            read(list[i]);
        } catch (const Engine::JsonFieldError& error) {
            // Nested lists build the place up step by step. A bad second field in a first location
            // whose i2Key is "valley" is wrapped as fields[1] by the inner call, then as
            // locations[0 valley] by the outer one. Other kinds of exception pass through without
            // an index.
            const std::string name = EntryName(list[i]);
            throw Engine::JsonFieldError(
                what + "[" + std::to_string(i) + (name.empty() ? "" : " " + name) + "]", error.what());
        }
    }
}

// The value passed in is the fallback for a field that was not read. Callers pass the current
// setting, so it survives a file that leaves the field out. A list of two or four numbers is
// refused rather than padded or cut.
Engine::Vector3 ReadVector3(const Json& object, const char* key, Engine::Vector3 value) {
    std::vector<float> parts;
    if (!Engine::ReadField(object, key, parts)) {
        return value;
    }
    if (parts.size() != 3) {
        throw Engine::JsonFieldError(key, "expected three numbers");
    }
    return {parts[0], parts[1], parts[2]};
}

// Enumeration keys and values are written as the balance tables write them ("legendary", "moreCrops").
template <class E, int Count>
E ParseEnum(std::string_view text, const std::string& where) {
    // Tries the values 0 to Count - 1 and compares names exactly, so "Legendary" does not match
    // "legendary". This relies on the enumerators being numbered from zero without gaps.
    for (int i = 0; i < Count; ++i) {
        const E value = static_cast<E>(i);
        if (Core::Economy::Configuration::BalanceJson::NameOf(value) == text) {
            return value;
        }
    }
    throw Engine::JsonFieldError(where, "\"" + std::string(text) + "\" names no such value");
}

Gameplay::Managers::ManagerQuality ParseQuality(std::string_view text, const std::string& where) {
    // The count limits the search. A quality added with the value 3 would be refused as unknown
    // until this number is raised.
    return ParseEnum<Gameplay::Managers::ManagerQuality, 3>(text, where);
}

Gameplay::Managers::ManagerBoosterType ParseBoosterType(std::string_view text, const std::string& where) {
    // This count has to grow with the booster types for the same reason; only the values 0 to 5
    // are tried.
    return ParseEnum<Gameplay::Managers::ManagerBoosterType, 6>(text, where);
}

// The counterpart of List for objects: a missing or null field counts as empty, and any other type
// is a fault. The same rule on the lifetime of the result applies.
const Json& Object(const Json& json, const char* key) {
    static const Json kEmpty = Json::object();
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) {
        return kEmpty;
    }
    if (!it->is_object()) {
        throw Engine::JsonFieldError(key, std::string("expected an object, found ") + it->type_name());
    }
    return *it;
}

// The keys are quality names and the values are sprite names. The map is returned whole, so if one
// name is unknown the exception leaves the caller's old map as it was.
Engine::OrderedMap<Gameplay::Managers::ManagerQuality, std::string> ReadQualitySprites(const Json& json,
                                                                                       const char* key) {
    Engine::OrderedMap<Gameplay::Managers::ManagerQuality, std::string> map;
    for (const auto& [name, sprite] : Engine::ReadOrderedMap<std::string, std::string>(Object(json, key))) {
        map.emplace_back(ParseQuality(name, key), sprite);
    }
    return map;
}

// Here the enumeration is the value and the key stays free text. The collection goes into the
// error's place, so a bad type under "farm" is reported at tutorialTypes.farm.
Engine::OrderedMap<std::string, Gameplay::Managers::ManagerBoosterType> ReadCollectionTypes(const Json& json,
                                                                                            const char* key) {
    Engine::OrderedMap<std::string, Gameplay::Managers::ManagerBoosterType> map;
    for (const auto& [collection, type] :
         Engine::ReadOrderedMap<std::string, std::string>(Object(json, key))) {
        map.emplace_back(collection, ParseBoosterType(type, std::string(key) + "." + collection));
    }
    return map;
}

void ReadManagers(const Json& json, Core::Modules::ManagersModule& managers) {
    managers.managersBackgrounds = ReadQualitySprites(json, "managersBackgrounds");
    managers.boostersButtons = ReadQualitySprites(json, "boostersButtons");
    managers.boosterWindowButtons = ReadQualitySprites(json, "boosterWindowButtons");
    // This field has two levels: each outer key holds its own map from booster type to sprite. The
    // outer entries are appended to the module, whereas the maps above replace what was there.
    const Json& icons = Object(json, "boostersIcons");
    for (auto it = icons.begin(); it != icons.end(); ++it) {
        const std::string where = "boostersIcons." + it.key();
        Core::Modules::ManagersModule::BoosterSprites sprites;
        for (const auto& [type, sprite] : Engine::ReadOrderedMap<std::string, std::string>(*it)) {
            sprites.emplace_back(ParseBoosterType(type, where), sprite);
        }
        managers.boostersIcons.emplace_back(it.key(), std::move(sprites));
    }
    managers.newSystemType = ReadCollectionTypes(json, "newSystemType");
    managers.tutorialTypes = ReadCollectionTypes(json, "tutorialTypes");
    Engine::ReadField(json, "boosterButtonBackgroundLocked", managers.boosterButtonBackgroundLocked);
    Engine::ReadField(json, "disabledBoosterButton", managers.disabledBoosterButton);
    Engine::ReadField(json, "disabledWindowBoosterButton", managers.disabledWindowBoosterButton);
}

// The file name is needed only for the message about a missing i2Key, which goes directly into
// errors and so does not pass through ReadContentFile's handler.
void ReadLocations(const Json& json, GameContent& content, const std::string& file,
                   std::vector<std::string>& errors) {
    ForEachEntry(List(json, "locations"), "locations", [&](const Json& entry) {
        auto location = std::make_shared<Gameplay::Location>();
        Engine::ReadField(entry, "i2Key", location->i2Key);
        Engine::ReadField(entry, "icon", location->icon);
        Engine::ReadField(entry, "backgroundTop", location->backgroundTop);
        Engine::ReadField(entry, "backgroundGround", location->backgroundGround);
        Engine::ReadField(entry, "tree", location->tree);
        Engine::ReadField(entry, "truck", location->truck);
        Engine::ReadField(entry, "farmTopBar", location->farmTopBar);
        Engine::ReadField(entry, "tractorGarage", location->tractorGarage);
        Engine::ReadField(entry, "wholesaleBuilding", location->wholesaleBuilding);
        // A wrong type in one of the fields leaves through both entry loops. The location being
        // read is then dropped, as it is added only at the end.
        ForEachEntry(List(entry, "fields"), "fields", [&](const Json& field) {
            Gameplay::FieldDetails details;
            Engine::ReadField(field, "fieldType", details.fieldType);
            Engine::ReadField(field, "fieldSprite", details.fieldSprite);
            Engine::ReadField(field, "vegetable", details.vegetable);
            location->fields.push_back(std::move(details));
        });
        if (location->i2Key.empty()) {
            errors.push_back(file + ": a location has no i2Key");
            // This leaves only the function for the current entry. The location is skipped and the
            // next ones are still read, while a field of the wrong type would end the whole file.
            return;
        }
        content.locations.push_back(std::move(location));
    });
}

void ReadVegetables(const Json& json, Core::Modules::VegetableModule& module) {
    ForEachEntry(List(json, "vegetables"), "vegetables", [&](const Json& entry) {
        Core::VegetableDetails vegetable;
        Engine::ReadField(entry, "name", vegetable.name);
        Engine::ReadField(entry, "i2Key", vegetable.i2Key);
        Engine::ReadField(entry, "icon", vegetable.icon);
        Engine::ReadField(entry, "warehouseIcon", vegetable.warehouseIcon);
        Engine::ReadField(entry, "growingSprite", vegetable.growingSprite);
        Engine::ReadField(entry, "grownSprite", vegetable.grownSprite);
        Engine::ReadField(entry, "unlockIcon", vegetable.unlockIcon);
        // Added only after its fields have been read, so a faulty entry never gets into the list
        // half filled.
        module.vegetables.push_back(std::move(vegetable));
    });
}

void ReadFarmers(const Json& json, Core::Modules::FarmersModule& module) {
    // The order in the file becomes the order in the module, and two entries with the same name
    // are both kept.
    ForEachEntry(List(json, "farmers"), "farmers", [&](const Json& entry) {
        Gameplay::Farm::ManagerCharacter character;
        Engine::ReadField(entry, "name", character.name);
        Engine::ReadField(entry, "i2Key", character.i2Key);
        Engine::ReadField(entry, "icon", character.icon);
        Engine::ReadField(entry, "head01", character.head01);
        Engine::ReadField(entry, "head02", character.head02);
        Engine::ReadField(entry, "body", character.body);
        Engine::ReadField(entry, "handL", character.handL);
        Engine::ReadField(entry, "handR", character.handR);
        module.farmers.push_back(std::move(character));
    });
}

void ReadConfig(const Json& json, Core::Modules::ConfigModule& config) {
    Engine::ReadField(json, "uiAnimationTime", config.uiAnimationTime);
    Engine::ReadField(json, "prestigeStars", config.prestigeStars);
    Engine::ReadField(json, "prestigeStarPlaceholder", config.prestigeStarPlaceholder);
    // Without this field the icons stay as they were. The quality maps below behave differently: a
    // missing one is read as an empty object and replaces the old map with an empty one.
    if (auto it = json.find("boostersIcons"); it != json.end()) {
        config.boostersIcons = Engine::ReadOrderedMap<std::string, std::string>(*it);
    }
    Engine::ReadField(json, "boosterIconPlaceholder", config.boosterIconPlaceholder);
    config.boosterEffects = ReadQualitySprites(json, "boosterEffects");
    config.boosterEffectsTop = ReadQualitySprites(json, "boosterEffectsTop");
    config.boosterMaterials = ReadQualitySprites(json, "boosterMaterials");
    Engine::ReadField(json, "defaultMaterial", config.defaultMaterial);
    Engine::ReadField(json, "happyEmoji", config.happyEmoji);
    Engine::ReadField(json, "sadEmoji", config.sadEmoji);
    Engine::ReadField(json, "veryHappyEmoji", config.veryHappyEmoji);
    Engine::ReadField(json, "employeeBoxMaxDistance", config.employeeBoxMaxDistance);
    Engine::ReadField(json, "boxJumpTime", config.boxJumpTime);
    Engine::ReadField(json, "farmConveyorSpeed", config.farmConveyorSpeed);
    Engine::ReadField(json, "boxConveyorSpeed", config.boxConveyorSpeed);
    // The current scale is passed in as the fallback, so it is kept when the file does not give
    // one.
    config.carBoxScale = ReadVector3(json, "carBoxScale", config.carBoxScale);
    Engine::ReadField(json, "minVegetableJumpDelta", config.minVegetableJumpDelta);
    Engine::ReadField(json, "maxVegetableJumpDelta", config.maxVegetableJumpDelta);
    Engine::ReadField(json, "modalBackdropAlpha", config.modalBackdropAlpha);
    Engine::ReadField(json, "adsApplicationKey", config.adsApplicationKey);
    config.tabletScale = ReadVector3(json, "tabletScale", config.tabletScale);
}

void ReadAudio(const Json& json, Core::Modules::AudioModule& audio) {
    Engine::ReadField(json, "musicVolume", audio.musicVolume);
    Engine::ReadField(json, "sfxVolume", audio.sfxVolume);
    Engine::ReadField(json, "alwaysUnmuteAudio", audio.alwaysUnmuteAudio);
    // Ties each key in the file to the member it fills. A new sound needs a line here, because the
    // loop goes through this table and not through the file, so a key that is not listed is
    // ignored without a message.
    const std::pair<const char*, Core::Modules::AudioFile*> sounds[] = {
        {"loopMusic", &audio.loopMusic},
        {"boxClicked", &audio.boxClicked},
        {"slotUnlocked", &audio.slotUnlocked},
        {"vegetableCollected", &audio.vegetableCollected},
        {"truckDrive", &audio.truckDrive},
        {"farmerUnlocked", &audio.farmerUnlocked},
        {"workerHired", &audio.workerHired},
        {"rankUp", &audio.rankUp},
        {"buttonClicked", &audio.buttonClicked},
        {"currencyEffect", &audio.currencyEffect},
        {"processorUnlocked", &audio.processorUnlocked},
        {"processableUnlocked", &audio.processableUnlocked},
        {"fieldTapped", &audio.fieldTapped},
        {"fieldTappedSeed", &audio.fieldTappedSeed},
        {"fieldTappedWater", &audio.fieldTappedWater},
        {"fieldTappedLight", &audio.fieldTappedLight},
        {"upgradeUnlocked", &audio.upgradeUnlocked},
    };
    auto it = json.find("sounds");
    if (it == json.end()) {
        return;
    }
    for (const auto& [key, file] : sounds) {
        // A sound that the file leaves out is skipped and keeps the clip and volume it already
        // had.
        auto sound = it->find(key);
        if (sound == it->end()) {
            continue;
        }
        try {
            Engine::ReadField(*sound, "clip", file->clip);
            Engine::ReadField(*sound, "volumeMultiplier", file->volumeMultiplier);
        } catch (const Engine::JsonFieldError& error) {
            // Every sound has the same two fields, so an error about "clip" alone would not tell
            // which sound is meant. The key is put in front, as in sounds.rankUp.
            throw Engine::JsonFieldError(std::string("sounds.") + key, error.what());
        }
    }
}

}  // namespace

// Messages are added to errors, which is not cleared first, so a caller that reuses the list has
// to compare its length before and after. The modules are dereferenced right away, so constructing
// GameContent has to create them.
GameContent GameContent::Load(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    GameContent content;
    // Kept in a variable because it is used twice: to open the file, and to name it in the
    // messages that ReadLocations writes itself.
    const auto locationsFile = folder / "locations.json";
    ReadContentFile(locationsFile, errors,
                    [&](const Json& json) { ReadLocations(json, content, locationsFile.string(), errors); });
    ReadContentFile(folder / "languages.json", errors, [&](const Json& json) {
        ForEachEntry(List(json, "languages"), "languages", [&](const Json& entry) {
            Core::Language language;
            Engine::ReadField(entry, "flag", language.flag);
            Engine::ReadField(entry, "code", language.code);
            Engine::ReadField(entry, "langName", language.langName);
            content.languages.push_back(std::move(language));
        });
    });
    ReadContentFile(folder / "vegetables.json", errors,
                    [&](const Json& json) { ReadVegetables(json, *content.vegetables); });
    ReadContentFile(folder / "farmers.json", errors,
                    [&](const Json& json) { ReadFarmers(json, *content.farmers); });
    ReadContentFile(folder / "config.json", errors,
                    [&](const Json& json) { ReadConfig(json, *content.config); });
    ReadContentFile(folder / "audio.json", errors, [&](const Json& json) {
        ReadAudio(json, *content.audio);
        ReadContentFile(folder / "managers.json", errors,
                        [&](const Json& json) { ReadManagers(json, *content.managers); });
    });
    return content;
}

}  // namespace Scenes
