/*
 * Reads balance tables from JSON text through recursive overloads of Read: Parse starts from a
 * value holding its compiled defaults, and the overload for its type descends through arrays,
 * dictionaries and records down to single numbers and strings. Records pick their members by name
 * with Field or Required, so names they do not ask for are ignored. A fault throws TableError,
 * every Within it passes puts a step in front of its path, and Parse turns it into nullopt and one
 * message. Comma lists skip this machinery and go through the text parser.
 */
#include "game/core/economy/configuration/BalanceJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/json/Json.h"
#include "engine/json/JsonKeys.h"
#include "engine/json/JsonRead.h"
#include "engine/json/OrderedMap.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/config/RemoteRange.h"
#include "game/core/economy/configuration/BalanceTables.h"
#include "game/core/economy/configuration/CartonsBalanceParameters.h"
#include "game/core/economy/configuration/ExperienceParameters.h"
#include "game/core/economy/configuration/FarmBalanceParameters.h"
#include "game/core/economy/configuration/FieldBalanceParameters.h"
#include "game/core/economy/configuration/ShopBalanceParameters.h"
#include "game/utils/Parser.h"

namespace Core::Economy::Configuration {
namespace {

using Engine::Json;
using Gameplay::Boosters::Booster;
using Gameplay::Managers::ManagerBoosterType;
using Gameplay::Managers::ManagerQuality;
using Interface::ConfigurableComponents::ViewSettings;

// Serves both directions, ParseKey from text to value and NameOf from value to text. A new
// enumerator needs an entry and a larger array size: without the entry its key fails the table
// that uses it, and NameOf gives an empty name.
constexpr std::array<Engine::EnumName<ManagerQuality>, 3> kQualityNames{{
    {"common", ManagerQuality::Common},
    {"rare", ManagerQuality::Rare},
    {"legendary", ManagerQuality::Legendary},
}};

constexpr std::array<Engine::EnumName<ManagerBoosterType>, 6> kBoosterTypeNames{{
    {"upgradesDiscount", ManagerBoosterType::UpgradesDiscount},
    {"increaseWorkSpeed", ManagerBoosterType::IncreaseWorkSpeed},
    {"moreCrops", ManagerBoosterType::MoreCrops},
    {"fasterLoading", ManagerBoosterType::FasterLoading},
    {"increaseCartonCapacity", ManagerBoosterType::IncreaseCartonCapacity},
    {"increaseDrivingSpeed", ManagerBoosterType::IncreaseDrivingSpeed},
}};

// These spellings are part of the remote format: renaming one makes texts that still use the old
// key fail to parse.
constexpr std::array<Engine::EnumName<Enums::ExperienceActivity>, 5> kActivityNames{{
    {"upgrade", Enums::ExperienceActivity::Upgrade},
    {"fieldPurchase", Enums::ExperienceActivity::FieldPurchase},
    {"locationPurchase", Enums::ExperienceActivity::LocationPurchase},
    {"cartonTap", Enums::ExperienceActivity::CartonTap},
    {"vegetableHarvest", Enums::ExperienceActivity::VegetableHarvest},
}};

// Thrown inside the reader only; the path grows as the error travels out of the nesting.
struct TableError {
    // Empty at the throw and filled from the inside out, so a fault at the root of the document
    // ends with no path at all.
    std::string path;
    std::string problem;
};

// Knows nothing of the place in the document; callers that do wrap the call in Within, which adds
// it.
[[noreturn]] void Fail(std::string problem) {
    throw TableError{std::string(), std::move(problem)};
}

// The step's text is only made when an error passes through it.
template <class Step, class F>
void Within(Step&& step, F&& read) {
    try {
        read();
    } catch (TableError& error) {
        // Goes in front because unwinding meets the innermost step first: ".growthRate" is there
        // already when "[\"10\"]" arrives, giving "[\"10\"].growthRate", and ".parameters" then
        // lands before both.
        error.path.insert(0, step());
        // The error was caught by reference, so the bare rethrow sends on the same object with its
        // longer path.
        throw;
    }
}

// Counts from zero, as the document's array does: the fourth element is "[3]".
std::string IndexStep(std::size_t index) {
    std::string step = "[";
    step += std::to_string(index);
    step += ']';
    return step;
}

// Quotes the key as the document spells it, not as parsed, so a bad "4.00e+01" can be searched for
// in the text. Quotes inside a key are not escaped.
std::string KeyStep(std::string_view key) {
    std::string step = "[\"";
    step += key;
    step += "\"]";
    return step;
}

// The dot stays even at the root, so a fault in a table that is itself a record reads
// ".baseTractorCapacity: ...".
std::string FieldStep(std::string_view name) {
    std::string step = ".";
    step += name;
    return step;
}

// Chooses the parser from the dictionary's key type at compile time. A text that does not parse
// gives nullopt rather than a TableError, since the caller holds the key and can name it; string
// keys are taken as they are and cannot fail.
template <class K>
std::optional<K> ParseKey(std::string_view text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return std::string(text);
    } else if constexpr (std::is_same_v<K, int>) {
        return Engine::ParseIntKey<int>(text);
    } else if constexpr (std::is_same_v<K, float>) {
        return Engine::ParseFloatKey(text);
    } else if constexpr (std::is_same_v<K, double>) {
        return Engine::ParseDoubleKey(text);
    } else if constexpr (std::is_same_v<K, ManagerQuality>) {
        return Engine::ParseEnumKey(text, kQualityNames);
    } else if constexpr (std::is_same_v<K, ManagerBoosterType>) {
        return Engine::ParseEnumKey(text, kBoosterTypeNames);
    } else {
        // Depends on K, so it fires only when a dictionary with an unsupported key type is
        // instantiated. A new enumeration key needs its own branch above this one.
        static_assert(std::is_same_v<K, Enums::ExperienceActivity>, "no key parser for this type");
        return Engine::ParseEnumKey(text, kActivityNames);
    }
}

// Every overload is declared before the templates below use it: the unnamed namespace is not searched by
// argument-dependent lookup.
void Read(const Json& json, BalanceParameters& out);
void Read(const Json& json, MultiplicableBalanceParameters& out);
void Read(const Json& json, CartonsParam& out);
void Read(const Json& json, FieldBalanceParameters& out);
void Read(const Json& json, ShopBalanceParameters& out);
void Read(const Json& json, FarmBalanceParameters& out);
void Read(const Json& json, CartonsBalanceParameters& out);
void Read(const Json& json, PriceParameters& out);
void Read(const Json& json, LocationParameters& out);
void Read(const Json& json, ManagersParameters& out);
void Read(const Json& json, ManagerQualityParameters& out);
void Read(const Json& json, ProgressGateParameters& out);
void Read(const Json& json, CoinsProgressGateParameters& out);
void Read(const Json& json, FieldAdCounter& out);
void Read(const Json& json, ExperienceParameters& out);
void Read(const Json& json, Booster& out);
void Read(const Json& json, ViewSettings& out);
void Read(const Json& json, std::optional<std::string>& out);

template <class T>
requires(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) void Read(const Json& json, T& out) {
    // ConvertValue describes the mismatch here; the text becomes the problem part of the error,
    // while the enclosing Within calls supply the place.
    std::string problem;
    if (!Engine::JsonDetail::ConvertValue(json, out, problem)) {
        Fail(std::move(problem));
    }
    if constexpr (std::is_floating_point_v<T>) {
        // A double beyond a float's range turns into infinity, which no table can use.
        if (!std::isfinite(out)) {
            Fail(Engine::ToText(json) + " is out of range");
        }
    }
}

// The array replaces the whole list, so its length comes from the document and not from the
// compiled record. If an element fails, the list stays partly filled, which no caller sees because
// Parse drops the value.
template <class T>
void Read(const Json& json, std::vector<T>& out) {
    if (!json.is_array()) {
        Fail(std::string("expected an array, found ") + json.type_name());
    }
    out.clear();
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        // Made anew for each element: a field missing from the second element takes the compiled
        // default, not what the first element gave.
        T value{};
        Within([i] { return IndexStep(i); }, [&] { Read(json[i], value); });
        out.push_back(std::move(value));
    }
}

// A present dictionary replaces the compiled one; a key that repeats ("40" and "4.00e+01") keeps its first
// place and its last value.
template <class K, class V>
void Read(const Json& json, Engine::OrderedMap<K, V>& out) {
    if (!json.is_object()) {
        Fail(std::string("expected an object, found ") + json.type_name());
    }
    out.clear();
    out.reserve(json.size());
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Shared by the key check and the value read, so both faults point at the same entry.
        const auto step = [&it] { return KeyStep(it.key()); };
        std::optional<K> key = ParseKey<K>(it.key());
        if (!key) {
            // Fail throws and Within rethrows, so the code below runs only with a parsed key and
            // may dereference it.
            Within(step, [] { Fail("the key does not parse"); });
        }
        V value{};
        Within(step, [&] { Read(it.value(), value); });
        // Searched by parsed key, because two spellings of one number differ as text. The later
        // value replaces the earlier one whole: a field only the first one gave goes back to its
        // compiled default instead of being merged.
        if (V* existing = Engine::Find(out, *key)) {
            *existing = std::move(value);
        } else {
            out.emplace_back(std::move(*key), std::move(value));
        }
    }
}

// Record readers call this before any Field, directly or through their base's reader, so a list or
// number standing where a record belongs is reported as such and not as a set of absent fields.
void RequireObject(const Json& json) {
    if (!json.is_object()) {
        Fail(std::string("expected an object, found ") + json.type_name());
    }
}

// Reads straight into the member, which still holds its compiled value; returning early is what
// keeps that value for a missing or null field. No range applies here, so this form suits nested
// tables, texts and numbers without a set range.
template <class T>
void Field(const Json& object, const char* name, T& out) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
        return;
    }
    Within([name] { return FieldStep(name); }, [&] { Read(*it, out); });
}

// Tests the value after conversion to the member's own type, so the number in the message is the
// one the table would have held. The field's name is added here because the Within of the read has
// already ended.
template <class T>
void CheckRange(const char* name, const T& value, const SDK::RemoteRange& range) {
    if (!range.Contains(static_cast<double>(value))) {
        Within([name] { return FieldStep(name); },
               [&] {
                   Fail(Engine::InvariantNumber::ToString(value) +
                        " is out of range (valid: " + range.Describe() + ")");
               });
    }
}

// A field the game divides by, waits on, sizes by or pays out, with the values it can use: a value given
// outside them makes the table unusable.
template <class T>
void Field(const Json& object, const char* name, T& out, const SDK::RemoteRange& range) {
    // Looked up here as well as in the plain Field, so that the range is applied only to a value
    // the document gives. Without this return a compiled default outside the range would fail a
    // text that never mentions the field.
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
        return;
    }
    Field(object, name, out);
    CheckRange(name, out, range);
}

// The same for a base every value of the table is scaled from, checked last so other faults are named
// first: a record without it would earn or carry nothing, so its compiled zero does not stand in.
template <class T>
void Required(const Json& object, const char* name, T& out, const SDK::RemoteRange& range) {
    // Absence is not an error by itself: the plain Field leaves the compiled value, and the check
    // below then refuses it. With a compiled 0 and a positive range, a missing base is therefore
    // reported as 0 being out of range.
    Field(object, name, out);
    CheckRange(name, out, range);
}

// Positive suits factors and lengths of time that must not vanish, NonNegative suits prices and
// waits where 0 is a usable value, and the share bounds a probability.
constexpr SDK::RemoteRange kPositive = SDK::RemoteRange::Positive();
constexpr SDK::RemoteRange kNonNegative = SDK::RemoteRange::NonNegative();
constexpr SDK::RemoteRange kShare = SDK::RemoteRange::Between(0, 1);

void Read(const Json& json, BalanceParameters& out) {
    RequireObject(json);
    Field(json, "growthRate", out.growthRate, kPositive);
    // Each price is the previous one times this rate: from 100 a rate of 1.5 gives 100, 150, 225,
    // while a rate of 0 would make every later level free.
    Field(json, "upgradesGrowthRate", out.upgradesGrowthRate, kPositive);
}

void Read(const Json& json, MultiplicableBalanceParameters& out) {
    // The cast selects the base overload; without it the call would resolve to this same function
    // and recurse without end. It also does the object check, so none is repeated here.
    Read(json, static_cast<BalanceParameters&>(out));
    Field(json, "multiplier", out.multiplier, kPositive);
}

void Read(const Json& json, CartonsParam& out) {
    RequireObject(json);
    Field(json, "growthRate", out.growthRate, kPositive);
    Field(json, "multiplier", out.multiplier, kPositive);
}

void Read(const Json& json, FieldBalanceParameters& out) {
    RequireObject(json);
    // Zero passes and a negative price does not.
    Field(json, "baseUpgradePrice", out.baseUpgradePrice, kNonNegative);
    Field(json, "parameters", out.parameters);
    Required(json, "baseVegetablePrice", out.baseVegetablePrice, kPositive);
}

void Read(const Json& json, ShopBalanceParameters& out) {
    RequireObject(json);
    Field(json, "baseUpgradePrice", out.baseUpgradePrice, kNonNegative);
    Field(json, "parameters", out.parameters);
    Required(json, "baseProductIncome", out.baseProductIncome, kPositive);
}

void Read(const Json& json, FarmBalanceParameters& out) {
    RequireObject(json);
    Field(json, "baseUpgradePrice", out.baseUpgradePrice, kNonNegative);
    Field(json, "parameters", out.parameters);
    Required(json, "baseTractorCapacity", out.baseTractorCapacity, kPositive);
}

// Reads no upgrade price, unlike the field, shop and farm records; a "baseUpgradePrice" in this
// text would be ignored.
void Read(const Json& json, CartonsBalanceParameters& out) {
    RequireObject(json);
    Field(json, "parameters", out.parameters);
    Required(json, "baseCartonCapacity", out.baseCartonCapacity, kPositive);
}

// The two prices are independent: a text that gives only coins keeps the compiled diamonds price.
void Read(const Json& json, PriceParameters& out) {
    RequireObject(json);
    Field(json, "diamonds", out.diamonds, kNonNegative);
    Field(json, "coins", out.coins, kNonNegative);
}

void Read(const Json& json, LocationParameters& out) {
    RequireObject(json);
    Field(json, "prestigeMultiplier", out.prestigeMultiplier, kPositive);
    Field(json, "purchasePrice", out.purchasePrice, kNonNegative);
}

void Read(const Json& json, ManagersParameters& out) {
    RequireObject(json);
    Field(json, "basePrice", out.basePrice, kNonNegative);
    Field(json, "growthRate", out.growthRate, kPositive);
}

// A quality may have no cooldown but must have a duration. Each chance is tested alone; the sum
// over the qualities is not looked at here.
void Read(const Json& json, ManagerQualityParameters& out) {
    RequireObject(json);
    Field(json, "duration", out.duration, kPositive);
    Field(json, "cooldown", out.cooldown, kNonNegative);
    Field(json, "chance", out.chance, kShare);
}

void Read(const Json& json, ProgressGateParameters& out) {
    RequireObject(json);
    Field(json, "duration", out.duration, kNonNegative);
    Field(json, "adDecreaseTime", out.adDecreaseTime, kNonNegative);
    Field(json, "diamondsPrice", out.diamondsPrice, kNonNegative);
}

void Read(const Json& json, CoinsProgressGateParameters& out) {
    // Casts for the same reason as the multiplicable record: the base overload reads the shared
    // gate fields and checks for an object, then the coin price is added.
    Read(json, static_cast<ProgressGateParameters&>(out));
    Field(json, "coinsPrice", out.coinsPrice, kNonNegative);
}

void Read(const Json& json, FieldAdCounter& out) {
    RequireObject(json);
    Field(json, "adsToUnlock", out.adsToUnlock, kNonNegative);
    Field(json, "secondsToShow", out.secondsToShow, kNonNegative);
}

// Nothing here is Required, so an empty object is valid and gives the compiled record unchanged.
void Read(const Json& json, ExperienceParameters& out) {
    RequireObject(json);
    Field(json, "maxExperiencePoints", out.maxExperiencePoints);
    Field(json, "minRankSeconds", out.minRankSeconds);
    Field(json, "passiveBonusDivisor", out.passiveBonusDivisor);
    Field(json, "maxPassiveExperience", out.maxPassiveExperience);
    Field(json, "activities", out.activities);
}

void Read(const Json& json, Booster& out) {
    RequireObject(json);
    Field(json, "multiplier", out.multiplier, kPositive);
    Field(json, "duration", out.duration, kPositive);
}

void Read(const Json& json, ViewSettings& out) {
    RequireObject(json);
    Field(json, "window", out.window);
    Field(json, "module", out.module);
}

// Reads into a local string first, so the optional changes only after a successful read. A null
// never arrives through Field, which returns earlier and leaves the optional as it was.
void Read(const Json& json, std::optional<std::string>& out) {
    std::string value;
    Read(json, value);
    out = std::move(value);
}

}  // namespace

// Two kinds of failure end in one message: text that is not JSON, described by TryParse, and JSON
// that does not fit the table, described by TableError. On success the caller's error string is
// left untouched, so the returned optional is the thing to test.
template <class T>
std::optional<T> BalanceJson::Parse(std::string_view text, std::string* error) {
    std::string problem;
    std::optional<Json> json = Engine::TryParse(text, &problem);
    if (json) {
        // Value-initialized, so every field the document leaves out already holds its compiled
        // default before reading begins.
        T value{};
        try {
            Read(*json, value);
            return value;
        } catch (const TableError& failure) {
            // Without a path the problem stands alone, as when the root is a number and the table
            // is a list; otherwise the two are joined, as in ".multiplier: ...".
            problem = failure.path.empty() ? failure.problem : failure.path + ": " + failure.problem;
        }
    }
    if (error != nullptr) {
        *error = std::move(problem);
    }
    return std::nullopt;
}

// All or nothing: if the parser refuses the text, no levels are returned.
std::optional<LevelSet> BalanceJson::ParseLevelSet(std::string_view text, std::string* error) {
    std::optional<std::vector<int>> values = Utils::Parser::ParseCommaConfig(text);
    if (!values) {
        if (error != nullptr) {
            *error = "not a comma list of integers";
        }
        return std::nullopt;
    }
    LevelSet levels;
    levels.reserve(values->size());
    for (int value : *values) {
        // A linear search keeps the first occurrence and the order of the text: "10,5,10" gives
        // 10, 5.
        if (std::find(levels.begin(), levels.end(), value) == levels.end()) {
            levels.push_back(value);
        }
    }
    return levels;
}

// Passes the parser's values on as they are, without the removal of repeats that level sets get.
std::optional<std::vector<double>> BalanceJson::ParseDoubleList(std::string_view text, std::string* error) {
    std::optional<std::vector<double>> values = Utils::Parser::ParseDoubleCommaConfig(text);
    if (!values && error != nullptr) {
        *error = "not a comma list of numbers";
    }
    return values;
}

// An enumerator without an entry in the array gives an empty view instead of an error. Sharing the
// array with ParseKey means a name obtained here parses back to the same enumerator.
std::string_view BalanceJson::NameOf(ManagerQuality quality) {
    return Engine::EnumKeyName(quality, kQualityNames).value_or("");
}

std::string_view BalanceJson::NameOf(ManagerBoosterType type) {
    return Engine::EnumKeyName(type, kBoosterTypeNames).value_or("");
}

std::string_view BalanceJson::NameOf(Enums::ExperienceActivity activity) {
    return Engine::EnumKeyName(activity, kActivityNames).value_or("");
}

// The body of Parse and the readers it needs exist only in this translation unit, so a table type
// links elsewhere only if it is instantiated here. A new type needs one line below, and a Read
// overload if it brings a new record. T is deduced from the return type, and each type may appear
// once, including under another alias.
template std::optional<std::vector<FieldBalanceParameters>> BalanceJson::Parse(std::string_view,
                                                                               std::string*);
template std::optional<std::vector<ShopBalanceParameters>> BalanceJson::Parse(std::string_view, std::string*);
template std::optional<FarmBalanceParameters> BalanceJson::Parse(std::string_view, std::string*);
template std::optional<CartonsBalanceParameters> BalanceJson::Parse(std::string_view, std::string*);
template std::optional<PerLocation<PriceParameters>> BalanceJson::Parse(std::string_view, std::string*);
template std::optional<ManagersTable> BalanceJson::Parse(std::string_view, std::string*);
template std::optional<PerLocation<LocationParameters>> BalanceJson::Parse(std::string_view, std::string*);
template std::optional<ManagersQualityTable> BalanceJson::Parse(std::string_view, std::string*);
template std::optional<ManagersBoostersTable> BalanceJson::Parse(std::string_view, std::string*);
template std::optional<BoostersColorsTable> BalanceJson::Parse(std::string_view, std::string*);
template std::optional<std::vector<Booster>> BalanceJson::Parse(std::string_view, std::string*);
template std::optional<PerLocation<CoinsProgressGateParameters>> BalanceJson::Parse(std::string_view,
                                                                                    std::string*);
template std::optional<PerLocation<FieldAdCounter>> BalanceJson::Parse(std::string_view, std::string*);
template std::optional<std::vector<ProgressGateParameters>> BalanceJson::Parse(std::string_view,
                                                                               std::string*);
template std::optional<PassiveOffersTable> BalanceJson::Parse(std::string_view, std::string*);
// Takes a JSON array such as "[1, 2.5]"; the bare comma form of such a list belongs to
// ParseDoubleList.
template std::optional<std::vector<double>> BalanceJson::Parse(std::string_view, std::string*);
template std::optional<NotificationsTable> BalanceJson::Parse(std::string_view, std::string*);
template std::optional<ExperienceParameters> BalanceJson::Parse(std::string_view, std::string*);

}  // namespace Core::Economy::Configuration
