#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/storage/StorageKind.h"

namespace Engine {

// Writes the text of a save file, one entry per line in the order given:
//   {"format":1,"values":{
//   "coins":{"t":"double","v":12.5},
//   ...
//   }}
// Floats and doubles are written in their shortest round-trip form; NaN and the infinities, which JSON has no
// numbers for, as the strings "NaN", "Infinity" and "-Infinity".
class SaveFileWriter {
public:
    explicit SaveFileWriter(std::size_t expectedEntries = 0);

    // value must already have the shape of its kind, as KeyValueFile keeps it.
    void Add(std::string_view key, StorageKind kind, const Json& value);
    std::string Finish();

private:
    void AppendString(std::string_view text);
    void AppendValue(StorageKind kind, const Json& value);
    template <class Real>
    void AppendReal(Real value);

    std::string _text;
    bool _first = true;
};

}  // namespace Engine
