/*
 * Splits a text at commas and converts it piece by piece, giving up on the whole list at the first
 * piece that fails. ParseList holds the loop, and the two public methods supply the converter for
 * their number type.
 */
#include "game/utils/Parser.h"

#include <cmath>

#include "engine/text/InvariantNumber.h"

namespace Utils {
namespace {

static_assert(sizeof(int) == sizeof(std::int32_t));

template <class T, class ParsePiece>
std::optional<std::vector<T>> ParseList(std::string_view text, ParsePiece parsePiece) {
    std::vector<T> values;
    while (true) {
        const std::size_t comma = text.find(',');
        // With no comma left, comma is npos and substr takes the whole rest, so the last piece
        // goes through the same parse.
        const std::optional<T> value = parsePiece(text.substr(0, comma));
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
        if (comma == std::string_view::npos) {
            return values;
        }
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

std::optional<std::vector<std::int32_t>> Parser::ParseCommaConfig(std::string_view text) {
    return ParseList<std::int32_t>(text, [](std::string_view piece) -> std::optional<std::int32_t> {
        return Engine::InvariantNumber::TryParseInt(piece);
    });
}

std::optional<std::vector<double>> Parser::ParseDoubleCommaConfig(std::string_view text) {
    return ParseList<double>(text, [](std::string_view piece) -> std::optional<double> {
        const auto value = Engine::InvariantNumber::TryParseDouble(piece);
        // A parsed infinity or NaN is turned away here.
        if (!value || !std::isfinite(*value)) {
            return std::nullopt;
        }
        return value;
    });
}

}  // namespace Utils
