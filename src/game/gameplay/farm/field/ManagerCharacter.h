#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace Gameplay::Farm {

// One character of the manager catalogue: its name (the identity), localization key, icon and body parts.
struct ManagerCharacter {
    std::string name;
    std::string i2Key;
    std::string icon;
    std::string head01;
    std::string head02;
    std::string body;
    std::string handL;
    std::string handR;

    // Saves keep only the name, so two records with one name are one character whatever their art says.
    friend bool operator==(const ManagerCharacter& a, const ManagerCharacter& b) { return a.name == b.name; }
};

}  // namespace Gameplay::Farm

template <>
struct std::hash<Gameplay::Farm::ManagerCharacter> {
    std::size_t operator()(const Gameplay::Farm::ManagerCharacter& character) const noexcept {
        return character.name.empty() ? 0 : std::hash<std::string>{}(character.name);
    }
};
