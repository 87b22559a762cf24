#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/economy/configuration/LevelSet.h"
#include "game/core/enums/ExperienceActivity.h"
#include "game/gameplay/managers/ManagerBoosterType.h"
#include "game/gameplay/managers/ManagerQuality.h"

namespace Core::Economy::Configuration {

// Turns the remote texts of the balance into typed tables: JSON objects onto records by field name (a
// missing or null field keeps the record's compiled value, a present dictionary replaces it), dictionary
// keys from their text (integers, floats, exponent-form doubles, camelCase enumeration names), document
// order kept throughout. Never throws: a text that does not make the table gives nullopt and, when asked,
// the reason with the place in the document ("[3].parameters[\"10\"].growthRate: expected a number").
class BalanceJson {
public:
    // T is one of the table types of GameEconomy, or ExperienceParameters.
    template <class T>
    static std::optional<T> Parse(std::string_view text, std::string* error = nullptr);

    // An integer comma list as a set: a repeated level counts once, in the place it first had.
    static std::optional<LevelSet> ParseLevelSet(std::string_view text, std::string* error = nullptr);
    static std::optional<std::vector<double>> ParseDoubleList(std::string_view text,
                                                              std::string* error = nullptr);

    // The names the tables write enumeration keys with ("legendary", "upgradesDiscount", "cartonTap").
    static std::string_view NameOf(Gameplay::Managers::ManagerQuality quality);
    static std::string_view NameOf(Gameplay::Managers::ManagerBoosterType type);
    static std::string_view NameOf(Enums::ExperienceActivity activity);
};

}  // namespace Core::Economy::Configuration
