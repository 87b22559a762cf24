/*
 * Builds a lookup of offer variants from two JSON lists. Presets are read first and kept both by
 * type and by name; each variant is then laid over the preset of its type and stored by name,
 * replacing a preset of the same name. Build runs these steps in order, validates the merged
 * result and settles a default that exists, which GetVariant later falls back on. Unsupported
 * types are logged and skipped, while malformed data fails the whole build with a message in
 * error.
 */
#include "game/offers/Collection.h"

#include <exception>
#include <vector>

#include "engine/json/JsonMerge.h"
#include "engine/log/Log.h"
#include "game/offers/Type.h"
#include "game/offers/buttons/Type.h"
#include "game/offers/rewards/Details.h"

namespace Interface::ConfigurableComponents {
namespace {

const std::string kLogPrefix = "[Configurable Components] ";

// On failure the list may already hold the entries read before the bad one; both callers drop it.
// Entries are numbered from 1 in messages, so index 0 is reported as entry 1.
template <class T>
bool ReadList(std::string_view text, const char* what, std::vector<Variant<T>>& list, std::string& error) {
    std::string parseError;
    const std::optional<Engine::Json> json = Engine::TryParse(text, &parseError);
    if (!json) {
        error = std::string(what) + " do not parse: " + parseError;
        return false;
    }
    if (!json->is_array()) {
        error = std::string(what) + ": expected an array, found " + json->type_name();
        return false;
    }
    list.reserve(json->size());
    for (std::size_t i = 0; i < json->size(); ++i) {
        try {
            list.push_back((*json)[i].template get<Variant<T>>());
        } catch (const std::exception& e) {
            error = std::string(what) + ", entry " + std::to_string(i + 1) + ": " + e.what();
            return false;
        }
    }
    return true;
}

bool IsBlankJson(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

template <class T>
std::optional<Collection<T>> Collection<T>::Build(const std::string& defaultVariant,
                                                  std::string_view presetsJson, std::string_view variantsJson,
                                                  std::string& error) {
    Collection collection;
    collection._defaultVariant = defaultVariant;
    if (!collection.AddPresets(presetsJson, error)) {
        return std::nullopt;
    }
    // Variants are optional, so blank text skips them. Blank presets go to the parser and fail
    // there.
    if (!IsBlankJson(variantsJson) && !collection.AddVariants(variantsJson, error)) {
        return std::nullopt;
    }
    if (!collection.Validate(error)) {
        return std::nullopt;
    }
    // Checked after the merge, because the default may name a variant as well as a preset. An
    // unknown default is replaced, not treated as a failure.
    if (!collection._variants.contains(collection._defaultVariant)) {
        if (collection._firstPreset.empty()) {
            error = "presets: no preset of a supported type";
            return std::nullopt;
        }
        Engine::Log::Error(kLogPrefix + std::string("Default variant ") + defaultVariant +
                           " doesn't exist. Selected first preset: " + collection._firstPreset);
        collection._defaultVariant = collection._firstPreset;
    }
    return collection;
}

template <class T>
bool Collection<T>::AddPresets(std::string_view json, std::string& error) {
    std::vector<Variant<T>> presets;
    if (!ReadList(json, "presets", presets, error)) {
        return false;
    }
    for (Variant<T>& preset : presets) {
        const std::string type = preset.type.value_or("");
        if (!Type::IsSupported(type)) {
            Engine::Log::Info(kLogPrefix + type + " not supported!");
            continue;
        }
        const std::string name = preset.name.value_or("");
        if (_firstPreset.empty()) {
            _firstPreset = name;
        }
        // Copied before the move on the next line empties the preset. With duplicates the last one
        // wins, by name and by type separately.
        _variants[name] = preset;
        _presets[type] = std::move(preset);
    }
    return true;
}

template <class T>
bool Collection<T>::AddVariants(std::string_view json, std::string& error) {
    std::vector<Variant<T>> variants;
    if (!ReadList(json, "variants", variants, error)) {
        return false;
    }
    for (const Variant<T>& variant : variants) {
        const std::string type = variant.type.value_or("");
        const std::string name = variant.name.value_or("");
        if (!Type::IsSupported(type)) {
            Engine::Log::Info(kLogPrefix + type + " not supported!");
            continue;
        }
        // Merging always starts from _presets, so a variant that took over a preset's name in
        // _variants does not affect later variants of that type.
        const auto preset = _presets.find(type);
        if (preset == _presets.end()) {
            Engine::Log::Error(kLogPrefix + "Couldn't merge " + name + " with preset! Type " + type +
                               " not found. Make sure that type or preset name is correct.");
            continue;
        }
        // Objects merge field by field, a given array replaces the preset's whole list, and a null (a
        // field the variant does not give) leaves the preset's value.
        Engine::Json merged = preset->second;
        // A preset with buttons [A, B] under a variant giving only [C] ends with [C] and the
        // preset's other fields.
        Engine::MergeOver(merged, Engine::Json(variant));
        try {
            _variants[name] = merged.template get<Variant<T>>();
        } catch (const std::exception& e) {
            error = "variants, " + name + ": " + e.what();
            return false;
        }
    }
    return true;
}

// Runs on merged variants, so one without its own buttons passes if its preset has them. An empty
// list passes too; only an absent one is refused.
template <class T>
bool Collection<T>::Validate(std::string& error) const {
    for (const auto& [name, variant] : _variants) {
        if (!variant.buttons) {
            error = "variant " + name + " has no buttons list";
            return false;
        }
        for (const Buttons::Settings& button : *variant.buttons) {
            if (!Buttons::Type::IsKnown(button.type.value_or(""))) {
                error =
                    "variant " + name + " names the unknown button type \"" + button.type.value_or("") + "\"";
                return false;
            }
        }
    }
    return true;
}

// The reference points into this collection, or to a shared static, so callers must not keep it
// longer than the collection.
template <class T>
const Variant<T>& Collection<T>::GetVariant(const std::string& name) const {
    if (const auto found = _variants.find(name); found != _variants.end()) {
        return found->second;
    }
    Engine::Log::Error(kLogPrefix + std::string("Variant: ") + name +
                       " doesn't exist. Make sure that cycles config is correct. Selected default variant: " +
                       _defaultVariant);
    if (const auto fallback = _variants.find(_defaultVariant); fallback != _variants.end()) {
        return fallback->second;
    }
    static const Variant<T> kEmpty = [] {
        Variant<T> empty;
        // The list is present but empty, so a caller can loop over the buttons without testing for
        // them.
        empty.buttons.emplace();
        return empty;
    }();
    return kEmpty;
}

// Returns the preset as read, before any variant is laid over it, or null for an unknown type.
template <class T>
const Variant<T>* Collection<T>::FindPreset(const std::string& type) const {
    const auto found = _presets.find(type);
    return found != _presets.end() ? &found->second : nullptr;
}

// The template bodies live in this source file, so a collection of another type needs its own
// instantiation here to link.
template class Collection<Rewards::Details>;

}  // namespace Interface::ConfigurableComponents
