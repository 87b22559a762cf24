#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/offers/Variant.h"

namespace Interface::ConfigurableComponents {

// The offers one component can show: the presets by component type and every variant by name, each
// variant laid over the preset of its type so that it only has to give what differs.
template <class T>
class Collection {
public:
    // Empty: every request serves an empty variant.
    Collection() = default;

    // Never throws. A text that does not parse or has the wrong shape, a variant left without a button
    // list or naming an unknown button type, or presets that leave nothing to show, give no collection
    // and the reason in error (prefixed with the text it is about: "presets" or "variants"). A default
    // name that no variant has falls back to the first preset, logged.
    static std::optional<Collection> Build(const std::string& defaultVariant, std::string_view presetsJson,
                                           std::string_view variantsJson, std::string& error);

    // The variant of that name, else the default one with an error log.
    const Variant<T>& GetVariant(const std::string& name) const;

    const std::string& DefaultVariant() const { return _defaultVariant; }
    bool Contains(const std::string& name) const { return _variants.contains(name); }
    std::size_t VariantCount() const { return _variants.size(); }
    const Variant<T>* FindPreset(const std::string& type) const;

private:
    bool AddPresets(std::string_view json, std::string& error);
    bool AddVariants(std::string_view json, std::string& error);
    bool Validate(std::string& error) const;

    std::unordered_map<std::string, Variant<T>> _presets;
    std::unordered_map<std::string, Variant<T>> _variants;
    std::string _defaultVariant;
    std::string _firstPreset;
};

}  // namespace Interface::ConfigurableComponents
