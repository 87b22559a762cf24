#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/storage/StorageKind.h"

namespace Engine {

// Reads the text SaveFileWriter writes, checking strict JSON and every value against its kind. It is our
// own small parser because the save is read at every start and must load a large file within a few ms.
class SaveFileReader {
public:
    // Called in document order; a key may repeat in a hand-edited file.
    using EntryHandler = std::function<void(std::string key, StorageKind kind, Json value)>;

    // On failure returns false and names the fault with its line and column; entries already handed over
    // are then to be dropped.
    static bool Read(std::string_view text, const EntryHandler& onEntry, std::string& error);

private:
    SaveFileReader(std::string_view text, std::string& error) : _text(text), _error(error) {}

    bool Document(const EntryHandler& onEntry);
    bool Values(const EntryHandler& onEntry);
    bool Entry(std::string key, const EntryHandler& onEntry);
    bool Value(Json& out, int depth);
    bool Number(Json& out);
    bool String(std::string& out);
    bool Escape(std::string& out);
    bool Hex4(unsigned& out);
    bool Literal(std::string_view word);
    bool Expect(char c);
    bool Peek(char c);
    void SkipSpace();
    bool Fail(std::string_view problem);

    std::string_view _text;
    std::size_t _at = 0;
    std::string& _error;
};

}  // namespace Engine
