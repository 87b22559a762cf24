/*
 * Turns numbers into text and back through to_chars and from_chars. On output a real is printed in
 * scientific form and Split takes it apart; Layout then places the point for ToString, while
 * ToFixed rounds the digits itself. On input the text is trimmed and a leading sign is dealt with
 * before from_chars runs, and a parse counts only when it uses up the whole text. The shared
 * helpers are templates, so a float is printed and parsed as a float, not by way of double.
 */
#include "engine/text/InvariantNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

namespace Engine {
namespace {

constexpr int kDoublePlainDigits = 17;
constexpr int kFloatPlainDigits = 9;
constexpr int kFixedSignificantDigits = 15;
constexpr int kMaxFixedDecimals = 15;

// Space and the codes 9 to 13, compared directly because std::isspace depends on the C locale.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// Must be asked before Split, which relies on digits and an exponent that NaN and the infinities
// do not have.
std::optional<std::string> NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    return std::nullopt;
}

// One number in scientific form as to_chars writes it ("-d.ddde+XX"), split into its parts.
struct Scientific {
    bool negative = false;
    // Holds the digits without the point, which belongs after the first one: "-1.25e+03" gives
    // "125" with exponent 3.
    std::string digits;
    int exponent = 0;
};

Scientific Split(std::string_view text) {
    Scientific parts;
    std::size_t i = 0;
    if (text[i] == '-') {
        parts.negative = true;
        ++i;
    }
    const std::size_t e = text.find('e', i);
    for (std::size_t k = i; k < e; ++k) {
        if (text[k] != '.') {
            parts.digits.push_back(text[k]);
        }
    }
    std::size_t exponentStart = e + 1;
    // from_chars takes a minus sign but no plus, so the plus is stepped over.
    if (text[exponentStart] == '+') {
        ++exponentStart;
    }
    std::from_chars(text.data() + exponentStart, text.data() + text.size(), parts.exponent);
    return parts;
}

std::string Layout(const Scientific& parts, int plainDigits) {
    const int count = static_cast<int>(parts.digits.size());
    // The number of digits before the decimal point: "125" with exponent 1 has scale 2 and becomes
    // 12.5. At zero or below, the value starts with "0." instead.
    const int scale = parts.exponent + 1;
    std::string out = parts.negative ? "-" : "";
    if (scale > std::max(count, plainDigits) || scale < -3) {
        out.push_back(parts.digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(parts.digits, 1);
        }
        out.push_back('E');
        out.push_back(parts.exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(parts.exponent);
        if (magnitude < 10) {
            out.push_back('0');
        }
        out += std::to_string(magnitude);
    } else if (scale <= 0) {
        out += "0.";
        // 0.00012 has digits "12" and exponent -4, so scale is -3 and three zeros go in before the
        // digits.
        out.append(static_cast<std::size_t>(-scale), '0');
        out += parts.digits;
    } else if (scale >= count) {
        out += parts.digits;
        // 1e16 has one digit and scale 17, so 16 zeros follow it. Zero arrives as "0" with scale 1
        // and gets none.
        out.append(static_cast<std::size_t>(scale - count), '0');
    } else {
        out.append(parts.digits, 0, static_cast<std::size_t>(scale));
        out.push_back('.');
        out.append(parts.digits, static_cast<std::size_t>(scale));
    }
    return out;
}

template <class T>
std::string ShortestText(T value, int plainDigits) {
    if (auto special = NonFiniteText(static_cast<double>(value))) {
        return *special;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    return Layout(Split(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer))),
                  plainDigits);
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // With the plus removed, from_chars would read "+-5" as -5, so the second sign is refused
        // here.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer catches trailing text such as "12px", which from_chars would otherwise
    // accept as 12; overflow is reported in ec.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // from_chars would also take "inf", "nan(...)" and a second sign; only our own words pass.
    if (text.front() != '.' && (text.front() < '0' || text.front() > '9')) {
        if (EqualsIgnoreCase(text, "infinity")) {
            return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        }
        if (EqualsIgnoreCase(text, "nan")) {
            return std::numeric_limits<T>::quiet_NaN();
        }
        return std::nullopt;
    }
    T value{};
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    // The sign was taken off before parsing; negating puts it back and also turns "-0" into
    // negative zero.
    return negative ? -value : value;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached when all digits were 9 and are now 0: "99" has become "00" and ends as "100".
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string InvariantNumber::ToString(double value) {
    return ShortestText(value, kDoublePlainDigits);
}

std::string InvariantNumber::ToString(float value) {
    return ShortestText(value, kFloatPlainDigits);
}

std::optional<int> InvariantNumber::TryParseInt(std::string_view text) {
    return ParseInteger<int>(text);
}

std::optional<std::int64_t> InvariantNumber::TryParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}

std::optional<float> InvariantNumber::TryParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}

std::optional<double> InvariantNumber::TryParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

std::string InvariantNumber::ToFixed(double value, int decimals, bool trimZeros) {
    if (auto special = NonFiniteText(value)) {
        return *special;
    }
    decimals = std::clamp(decimals, 0, kMaxFixedDecimals);
    char buffer[64];
    // One digit before the point and 14 after make 15 in all, so 1.005 comes out as
    // 1.00500000000000e+00 and its 5 can round up.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific,
                                      kFixedSignificantDigits - 1);
    const Scientific parts = Split(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));

    // The value times 10^decimals, rounded half away from zero, as a string of digits.
    const int count = static_cast<int>(parts.digits.size());
    // How many leading digits survive the cut. 12.345 at two decimals has exponent 1, so four are
    // kept: "1234", raised to "1235" by the 5 that follows, which prints as 12.35.
    const int kept = parts.exponent + decimals + 1;
    std::string units;
    // Here the scaled value is below 0.1, so it rounds to zero whatever its digits are.
    if (kept < 0) {
        units.assign(1, '0');
    } else if (kept == 0) {
        // The scaled value is 0.d, so its first digit alone decides: 0.5 at zero decimals gives 1.
        units.assign(1, parts.digits[0] >= '5' ? '1' : '0');
    } else if (kept >= count) {
        units = parts.digits;
        units.append(static_cast<std::size_t>(kept - count), '0');
    } else {
        units = parts.digits.substr(0, static_cast<std::size_t>(kept));
        if (parts.digits[static_cast<std::size_t>(kept)] >= '5') {
            Increment(units);
        }
    }
    const auto firstNonZero = units.find_first_not_of('0');
    const bool zero = firstNonZero == std::string::npos;
    units.erase(0, zero ? units.size() : firstNonZero);
    // Pads so that at least one digit stands before the point: 0.05 at two decimals has units "5",
    // which becomes "005" and prints as 0.05.
    if (units.size() < static_cast<std::size_t>(decimals) + 1) {
        units.insert(0, static_cast<std::size_t>(decimals) + 1 - units.size(), '0');
    }

    const std::size_t point = units.size() - static_cast<std::size_t>(decimals);
    std::string fraction = units.substr(point);
    if (trimZeros) {
        // For a fraction of zeros alone, find_last_not_of gives npos, and adding one wraps to 0,
        // so the whole fraction goes and no point is written.
        fraction.erase(fraction.find_last_not_of('0') + 1);
    }
    std::string out = parts.negative && !zero ? "-" : "";
    out.append(units, 0, point);
    if (!fraction.empty()) {
        out.push_back('.');
        out += fraction;
    }
    return out;
}

}  // namespace Engine
