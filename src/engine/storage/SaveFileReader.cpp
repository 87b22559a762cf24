/*
 * Parses the JSON text of a save file by recursive descent and hands its entries to a callback one
 * by one, without building the whole document first. Document reads the outer object, Values and
 * Entry read the stored keys, and Value with its helpers reads plain JSON; they all move one
 * shared position through the text. A false result means Fail has already recorded the problem,
 * and callers pass it straight up, so the first error is the one reported. Entries are delivered
 * before the rest of the text is checked, so the receiver must drop them when Read returns false.
 */
#include "engine/storage/SaveFileReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/storage/Utf8Sequence.h"

namespace Engine {
namespace {

// Value calls itself for each nested array or object, so this bound keeps a deeply nested text
// from exhausting the stack.
constexpr int kMaxDepth = 256;

// Encodes one code point in one to four bytes: the first carries the length mark and the top bits,
// each later one six more bits. 0xE9 becomes C3 A9, since 0xE9 >> 6 is 3 and its low six bits are
// 0x29. The caller must pass no surrogates and nothing above 0x10FFFF.
void AppendUtf8(std::string& out, unsigned codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Gives the number as a signed 64-bit value, or nullopt when it does not fit or is not whole. A
// number written as 3.0 was parsed as a double and is refused too.
std::optional<std::int64_t> WholeNumber(const Json& value) {
    // Unsigned must be asked first, because is_number_integer also holds for unsigned values, and
    // reading those as signed would wrap the large ones.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(v);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    return std::nullopt;
}

// Brings a stored value to the one shape KeyValueFile keeps for its kind, or says it has none.
bool Normalize(StorageKind kind, Json& value) {
    switch (kind) {
        case StorageKind::Bool:
            return value.is_boolean();
        case StorageKind::String:
            return value.is_string();
        case StorageKind::Int32:
        case StorageKind::Int64:
        case StorageKind::Date:
        case StorageKind::Enum: {
            const auto whole = WholeNumber(value);
            // An Int32 entry of 2147483648 is refused here, where Load's cast would otherwise
            // change it silently.
            if (!whole || (kind == StorageKind::Int32 && !std::in_range<std::int32_t>(*whole)) ||
                (kind == StorageKind::Date && (*whole < 0 || *whole > DateTime::kMaxTicks))) {
                return false;
            }
            // Number yields unsigned for non-negative input, whereas KeyValueFile::Save stores
            // signed 64-bit; this brings both to the same type.
            value = *whole;
            return true;
        }
        case StorageKind::Float:
        case StorageKind::Double:
            if (value.is_number()) {
                const double number = value.get<double>();
                // A float entry beyond a float's range would load as an infinity nobody saved. The bound
                // is halfway to the next power of two: anything below rounds to the largest float.
                if (kind == StorageKind::Float && std::fabs(number) >= 0x1.ffffffp127) {
                    return false;
                }
                // A whole number such as 2 is stored as the double 2.0, the type Save uses for
                // both floating kinds.
                value = number;
                return true;
            }
            if (value.is_string()) {
                const auto& text = value.get_ref<const std::string&>();
                const double inf = std::numeric_limits<double>::infinity();
                // JSON has no number syntax for these three, so they are stored as strings,
                // matched exactly and with case. The new value is computed before the assignment
                // destroys the string that text refers to.
                if (text == "NaN" || text == "Infinity" || text == "-Infinity") {
                    value = text == "NaN"    ? std::numeric_limits<double>::quiet_NaN()
                            : text[0] == '-' ? -inf
                                             : inf;
                    return true;
                }
            }
            return false;
        case StorageKind::Json:
            // Any parsed value will do; whether it fits the requested type shows only when
            // KeyValueFile::Load converts it.
            return true;
    }
    return false;
}

}  // namespace

bool SaveFileReader::Read(std::string_view text, const EntryHandler& onEntry, std::string& error) {
    SaveFileReader reader(text, error);
    return reader.Document(onEntry);
}

// The members may come in any order and unknown ones are parsed and dropped. If the values come
// before an unsupported format, their entries have already been delivered when the format is
// refused.
bool SaveFileReader::Document(const EntryHandler& onEntry) {
    if (!Expect('{')) {
        return false;
    }
    bool sawFormat = false;
    bool sawValues = false;
    if (!Peek('}')) {
        // A comma must be followed by another member: after a trailing one, String finds no quote
        // and fails.
        do {
            std::string key;
            if (!String(key) || !Expect(':')) {
                return false;
            }
            if (key == "format") {
                Json version;
                if (!Value(version, 0)) {
                    return false;
                }
                if (!version.is_number_integer() || version.get<std::int64_t>() != kSaveFileFormatVersion) {
                    return Fail("unsupported format " + ToText(version));
                }
                sawFormat = true;
            } else if (key == "values") {
                if (!Values(onEntry)) {
                    return false;
                }
                sawValues = true;
            } else {
                Json ignored;
                if (!Value(ignored, 0)) {
                    return false;
                }
            }
        } while (Peek(','));
    }
    if (!Expect('}')) {
        return false;
    }
    SkipSpace();
    // Only white space may follow the closing brace, so two documents run together are refused.
    if (_at != _text.size()) {
        return Fail("text after the document");
    }
    if (!sawFormat || !sawValues) {
        return Fail(sawFormat ? "no \"values\"" : "no \"format\"");
    }
    return true;
}

bool SaveFileReader::Values(const EntryHandler& onEntry) {
    if (!Expect('{')) {
        return false;
    }
    // Peek has consumed the closing brace, so this returns without the Expect below.
    if (Peek('}')) {
        return true;
    }
    do {
        std::string key;
        if (!String(key) || !Expect(':') || !Entry(std::move(key), onEntry)) {
            return false;
        }
    } while (Peek(','));
    return Expect('}');
}

// Reads one stored key's object: t names the kind and v holds the value, in either order. Other
// fields are parsed, so that their syntax is still checked, and then ignored; a repeated field
// overrides the earlier one.
bool SaveFileReader::Entry(std::string key, const EntryHandler& onEntry) {
    if (!Expect('{')) {
        return false;
    }
    std::optional<StorageKind> kind;
    std::optional<Json> value;
    if (!Peek('}')) {
        do {
            std::string field;
            if (!String(field) || !Expect(':')) {
                return false;
            }
            if (field == "t") {
                std::string name;
                SkipSpace();
                if (!String(name)) {
                    return false;
                }
                kind = ParseStorageKind(name);
                if (!kind) {
                    return Fail("unknown kind \"" + name + "\" of \"" + key + "\"");
                }
            } else {
                Json parsed;
                if (!Value(parsed, 1)) {
                    return false;
                }
                if (field == "v") {
                    value = std::move(parsed);
                }
            }
        } while (Peek(','));
    }
    if (!Expect('}')) {
        return false;
    }
    // Both are checked only after the whole object is read, as neither has a fixed place. When
    // both are absent, the message names the kind.
    if (!kind || !value) {
        return Fail("\"" + key + "\" lacks its " + (kind ? "value" : "kind"));
    }
    // Normalize changes the value only when it succeeds, so the message shows what the file really
    // held.
    if (!Normalize(*kind, *value)) {
        return Fail("\"" + key + "\" holds " + ToText(*value) + ", not a " +
                    std::string(StorageKindName(*kind)));
    }
    onEntry(std::move(key), *kind, std::move(*value));
    return true;
}

// Reads any JSON value, with depth counting the containers around it. For an entry holding [[1]]
// the outer array is at depth 1, the inner at 2 and the number at 3. On failure out may be partly
// filled, so callers discard it.
bool SaveFileReader::Value(Json& out, int depth) {
    if (depth > kMaxDepth) {
        return Fail("nested too deeply");
    }
    SkipSpace();
    if (_at == _text.size()) {
        return Fail("unexpected end");
    }
    switch (_text[_at]) {
        case '{': {
            ++_at;
            out = Json::object();
            if (Peek('}')) {
                return true;
            }
            do {
                std::string key;
                Json member;
                if (!String(key) || !Expect(':') || !Value(member, depth + 1)) {
                    return false;
                }
                // A key repeated within one object keeps its last value.
                out[key] = std::move(member);
            } while (Peek(','));
            return Expect('}');
        }
        case '[': {
            ++_at;
            out = Json::array();
            if (Peek(']')) {
                return true;
            }
            do {
                // After a trailing comma, as in [1,], Value meets the bracket, falls through to
                // Number and fails there.
                Json element;
                if (!Value(element, depth + 1)) {
                    return false;
                }
                out.push_back(std::move(element));
            } while (Peek(','));
            return Expect(']');
        }
        case '"': {
            std::string text;
            if (!String(text)) {
                return false;
            }
            out = std::move(text);
            return true;
        }
        case 't':
            // The first letter picks the word, and Literal then checks all of it; out is set
            // beforehand but counts only if that check succeeds.
            out = true;
            return Literal("true");
        case 'f':
            out = false;
            return Literal("false");
        case 'n':
            out = nullptr;
            return Literal("null");
        default:
            return Number(out);
    }
}

// Walks the JSON number grammar by hand before converting, because from_chars alone would also
// take forms JSON forbids, such as inf or a bare trailing point. So 5 becomes unsigned, -5 signed,
// and 5.0 or 5e0 a double.
bool SaveFileReader::Number(Json& out) {
    const std::size_t start = _at;
    const auto digitAt = [&](std::size_t i) {
        return i < _text.size() && _text[i] >= '0' && _text[i] <= '9';
    };
    const auto skipDigits = [&] {
        while (digitAt(_at)) {
            ++_at;
        }
    };
    const bool negative = _at < _text.size() && _text[_at] == '-';
    if (negative) {
        ++_at;
    }
    if (!digitAt(_at)) {
        return Fail("unexpected character");
    }
    // A leading zero stands alone: for 01 this reads 0 and leaves the 1, which the caller then
    // rejects as neither a comma nor a closing bracket.
    if (_text[_at] == '0') {
        ++_at;
    } else {
        skipDigits();
    }
    bool whole = true;
    if (_at < _text.size() && _text[_at] == '.') {
        ++_at;
        if (!digitAt(_at)) {
            return Fail("digits expected after the point");
        }
        skipDigits();
        whole = false;
    }
    if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
        ++_at;
        if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-')) {
            ++_at;
        }
        if (!digitAt(_at)) {
            return Fail("digits expected in the exponent");
        }
        skipDigits();
        whole = false;
    }
    const char* first = _text.data() + start;
    const char* last = _text.data() + _at;
    // Like nlohmann's parser: non-negative whole numbers are unsigned, and ones too large become doubles.
    if (whole) {
        if (negative) {
            std::int64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc{}) {
                out = value;
                return true;
            }
        } else {
            std::uint64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc{}) {
                out = value;
                return true;
            }
        }
    }
    // Also reached by whole numbers that overflowed above: 18446744073709551616, one past the
    // unsigned maximum, is kept as a double with a double's precision.
    double value = 0.0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc{} || result.ptr != last || !std::isfinite(value)) {
        // Goes back to the number's first character so that the reported column points at its
        // start.
        _at = start;
        return Fail("number out of range");
    }
    out = value;
    return true;
}

bool SaveFileReader::String(std::string& out) {
    SkipSpace();
    if (_at == _text.size() || _text[_at] != '"') {
        return Fail("a string expected");
    }
    ++_at;
    out.clear();
    while (true) {
        // Finds the longest run of plain ASCII and appends it in one piece; quotes, escapes,
        // control characters and multi-byte sequences end the run and are handled one at a time
        // below.
        std::size_t plain = _at;
        while (plain < _text.size()) {
            const auto c = static_cast<unsigned char>(_text[plain]);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) {
                break;
            }
            ++plain;
        }
        out.append(_text.data() + _at, plain - _at);
        _at = plain;
        if (_at == _text.size()) {
            return Fail("unterminated string");
        }
        const auto c = static_cast<unsigned char>(_text[_at]);
        if (c == '"') {
            ++_at;
            return true;
        }
        if (c == '\\') {
            ++_at;
            if (!Escape(out)) {
                return false;
            }
        } else if (c < 0x20) {
            return Fail("control character in a string");
        } else {
            // Raw non-ASCII bytes are copied unchanged once the helper has recognised a sequence;
            // a length of zero is treated as malformed, and the position stays on its first byte
            // for the message.
            const std::size_t length = Utf8SequenceLength(_text, _at);
            if (length == 0) {
                return Fail("invalid UTF-8");
            }
            out.append(_text.data() + _at, length);
            _at += length;
        }
    }
}

// Entered with the position just after the backslash; appends the decoded character to out.
bool SaveFileReader::Escape(std::string& out) {
    if (_at == _text.size()) {
        return Fail("unterminated string");
    }
    const char c = _text[_at++];
    switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u': {
            unsigned codePoint = 0;
            if (!Hex4(codePoint)) {
                return false;
            }
            // A low surrogate has meaning only as the second half of a pair, which is consumed
            // together with its first half below, so one met here has no partner.
            if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
                return Fail("lone low surrogate");
            }
            if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
                unsigned low = 0;
                // A short remainder simply compares unequal, so text ending after the first half
                // needs no separate length check.
                if (_text.substr(_at, 2) != "\\u") {
                    return Fail("lone high surrogate");
                }
                _at += 2;
                if (!Hex4(low)) {
                    return false;
                }
                if (low < 0xDC00 || low > 0xDFFF) {
                    return Fail("lone high surrogate");
                }
                // Each half carries ten bits of the offset above 0x10000. For D83D and DE00 that
                // is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The largest pair gives 0x10FFFF,
                // the limit AppendUtf8 relies on.
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(out, codePoint);
            return true;
        }
        default:
            // Steps back so that the error points at the offending letter, not past it.
            --_at;
            return Fail("invalid escape");
    }
}

bool SaveFileReader::Hex4(unsigned& out) {
    // The position never passes the end of the text, so this unsigned subtraction cannot wrap.
    if (_text.size() - _at < 4) {
        return Fail("short \\u escape");
    }
    const auto result = std::from_chars(_text.data() + _at, _text.data() + _at + 4, out, 16);
    // from_chars stops quietly at the first non-hex character, so the end pointer must be checked
    // too: 00g1 converts as 0 after two digits and is refused here.
    if (result.ec != std::errc{} || result.ptr != _text.data() + _at + 4) {
        return Fail("invalid \\u escape");
    }
    _at += 4;
    return true;
}

// Checks only the word itself; in truex the x is left over and makes the caller's next Expect
// fail.
bool SaveFileReader::Literal(std::string_view word) {
    if (_text.substr(_at, word.size()) != word) {
        return Fail("unexpected character");
    }
    _at += word.size();
    return true;
}

// For a character the grammar requires: a mismatch is recorded as an error. Peek is the optional
// form, which reports nothing.
bool SaveFileReader::Expect(char c) {
    SkipSpace();
    if (_at == _text.size()) {
        return Fail(std::string("'") + c + "' expected, found the end");
    }
    if (_text[_at] != c) {
        return Fail(std::string("'") + c + "' expected");
    }
    ++_at;
    return true;
}

// Despite the name, a match is consumed. On a mismatch only white space has been skipped, so
// another character can be tried next.
bool SaveFileReader::Peek(char c) {
    SkipSpace();
    if (_at < _text.size() && _text[_at] == c) {
        ++_at;
        return true;
    }
    return false;
}

void SaveFileReader::SkipSpace() {
    while (_at < _text.size()) {
        const char c = _text[_at];
        // These four are all the white space JSON allows, so a comment in the file is a syntax
        // error.
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            return;
        }
        ++_at;
    }
}

bool SaveFileReader::Fail(std::string_view problem) {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < _at && i < _text.size(); ++i) {
        if (_text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    _error = std::string(problem) + " at line " + std::to_string(line) + ", column " +
             std::to_string(_at - lineStart + 1);
    return false;
}

}  // namespace Engine
