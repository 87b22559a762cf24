/*
 * Builds the save text by appending to one string: the constructor writes the opening, Add writes
 * one keyed entry, and Finish closes both objects and moves the text out. Add sends the key
 * through AppendString and the value through AppendValue, which picks the JSON form from the kind
 * and hands reals to AppendReal. Finish must come last and once, since the moved-out buffer is not
 * set up again. Keys are not compared, so a key added twice is written twice.
 */
#include "engine/storage/SaveFileWriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/storage/Utf8Sequence.h"

namespace Engine {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// True for bytes that can't be copied straight through: control characters, quote and backslash
// need an escape, and bytes from 0x80 up must first be checked as UTF-8. The parameter is unsigned
// because, with a signed char, non-ASCII bytes would be negative.
bool NeedsCare(unsigned char c) {
    return c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
}

}  // namespace

SaveFileWriter::SaveFileWriter(std::size_t expectedEntries) {
    _text.reserve(64 + expectedEntries * 56);
    _text += "{\"format\":";
    _text += std::to_string(kSaveFileFormatVersion);
    _text += ",\"values\":{";
}

void SaveFileWriter::Add(std::string_view key, StorageKind kind, const Json& value) {
    // The separator goes before the entry, so the last one has no trailing comma and a save
    // without entries still closes as valid JSON.
    _text += _first ? "\n" : ",\n";
    _first = false;
    AppendString(key);
    _text += ":{\"t\":\"";
    _text += StorageKindName(kind);
    _text += "\",\"v\":";
    AppendValue(kind, value);
    _text += '}';
}

std::string SaveFileWriter::Finish() {
    _text += "\n}}\n";
    return std::move(_text);
}

// Invalid UTF-8 becomes U+FFFD so the file always parses; the game only stores UTF-8 text.
void SaveFileWriter::AppendString(std::string_view text) {
    _text += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t plain = i;
        while (plain < text.size() && !NeedsCare(static_cast<unsigned char>(text[plain]))) {
            ++plain;
        }
        _text.append(text.data() + i, plain - i);
        i = plain;
        if (i == text.size()) {
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                _text += kReplacementCharacter;
                // Skips a single byte, so checking resumes right after it: E2 82 followed by 'A'
                // gives two replacement characters and keeps the 'A'.
                ++i;
            } else {
                _text.append(text.data() + i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                _text += "\\\"";
                break;
            case '\\':
                _text += "\\\\";
                break;
            case '\n':
                _text += "\\n";
                break;
            case '\r':
                _text += "\\r";
                break;
            case '\t':
                _text += "\\t";
                break;
            default: {
                static constexpr char kHex[] = "0123456789abcdef";
                _text += "\\u00";
                _text += kHex[c >> 4];
                _text += kHex[c & 0xF];
            }
        }
        ++i;
    }
    _text += '"';
}

template <class Real>
void SaveFileWriter::AppendReal(Real value) {
    if (std::isnan(value)) {
        _text += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        _text += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
    _text += digits;
    // "-0" or "100" would read back as integers, losing the sign of zero and the kind of number.
    if (digits.find_first_of(".e") == std::string_view::npos) {
        _text += ".0";
    }
}

void SaveFileWriter::AppendValue(StorageKind kind, const Json& value) {
    switch (kind) {
        case StorageKind::Bool:
            _text += value.get<bool>() ? "true" : "false";
            return;
        case StorageKind::Int32:
        case StorageKind::Int64:
        case StorageKind::Date:
        case StorageKind::Enum: {
            char buffer[24];
            // 24 bytes are enough for the longest value, -9223372036854775808, which takes 20
            // characters.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get<std::int64_t>());
            _text.append(buffer, result.ptr);
            return;
        }
        case StorageKind::Float:
            // The cast picks the float form of to_chars: 0.1f is written as 0.1, while the same
            // value as a double would give 0.10000000149011612.
            AppendReal(static_cast<float>(value.get<double>()));
            return;
        case StorageKind::Double:
            AppendReal(value.get<double>());
            return;
        case StorageKind::String:
            AppendString(value.get_ref<const std::string&>());
            return;
        case StorageKind::Json:
            // Goes in unquoted and unescaped, so it must itself be valid JSON text.
            _text += ToText(value);
            return;
    }
}

}  // namespace Engine
