/*
 * Converts a grant item to and from JSON, with the "type" text deciding which fields are written.
 * Reading is strict: one bad field rejects the whole item, so a caller gets either a complete item
 * or nullopt with a reason.
 */
#include "game/services/purchases/GrantItem.h"

#include <cmath>

namespace SDK {
namespace {

const char* KindName(GrantItem::Kind kind) {
    switch (kind) {
        case GrantItem::Kind::Diamonds:
            return "diamonds";
        case GrantItem::Kind::Booster:
            return "booster";
        case GrantItem::Kind::Coins:
            return "coins";
        case GrantItem::Kind::Dollars:
            return "dollars";
    }
    return "diamonds";
}

std::optional<GrantItem::Kind> KindOf(const std::string& name) {
    // Searches through KindName so both directions share one spelling. A new kind must be added to
    // this list too, or it could be written but not read back.
    for (auto kind : {GrantItem::Kind::Diamonds, GrantItem::Kind::Booster, GrantItem::Kind::Coins,
                      GrantItem::Kind::Dollars}) {
        if (name == KindName(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

// A missing field reads 0; one of the wrong type or not finite makes the item unreadable.
bool ReadNumber(const Engine::Json& json, const char* key, double& out) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) {
        out = 0.0;
        return true;
    }
    if (!it->is_number()) {
        return false;
    }
    out = it->get<double>();
    // Negative numbers are refused here as well. By then out has been overwritten, so callers must
    // ignore it when this returns false.
    return std::isfinite(out) && out >= 0.0;
}

}  // namespace

Engine::Json GrantItem::ToJson() const {
    Engine::Json json{{"type", KindName(kind)}};
    switch (kind) {
        case Kind::Diamonds:
            json["amount"] = amount;
            break;
        case Kind::Booster:
            json["multiplier"] = multiplier;
            json["minutes"] = minutes;
            json["count"] = count;
            break;
        case Kind::Coins:
        case Kind::Dollars:
            // Hours take precedence: an item with hours 2 and amount 50 is written with hours
            // only, and reads back with amount 0.
            if (hours > 0) {
                json["hours"] = hours;
            } else {
                json["amount"] = amount;
            }
            break;
    }
    return json;
}

std::optional<GrantItem> GrantItem::FromJson(const Engine::Json& json, std::string* error) {
    const auto fail = [error](std::string why) -> std::optional<GrantItem> {
        // The error text is optional and written only on failure, so after a success it still
        // holds whatever the caller had in it.
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    if (!json.is_object()) {
        return fail("an item is not an object");
    }
    const auto type = json.find("type");
    const auto kind =
        type != json.end() && type->is_string() ? KindOf(type->get<std::string>()) : std::nullopt;
    if (!kind) {
        return fail("an item has no known \"type\" (diamonds, booster, coins, dollars)");
    }
    double amount = 0.0;
    double multiplier = 0.0;
    double minutes = 0.0;
    double count = 0.0;
    double hours = 0.0;
    // All five fields are checked whatever the kind, so a diamonds item with a text "hours" is
    // rejected although diamonds never use hours.
    if (!ReadNumber(json, "amount", amount) || !ReadNumber(json, "multiplier", multiplier) ||
        !ReadNumber(json, "minutes", minutes) || !ReadNumber(json, "count", count) ||
        !ReadNumber(json, "hours", hours)) {
        return fail("a \"" + type->get<std::string>() +
                    "\" item has a field that is not a number of 0 or more");
    }
    GrantItem item;
    item.kind = *kind;
    item.amount = amount;
    item.multiplier = static_cast<float>(multiplier);
    item.minutes = static_cast<float>(minutes);
    // Fractions are cut off, not rounded: a count of 2.9 becomes 2, and 0.5 hours becomes 0, which
    // makes ToJson write the amount instead.
    item.count = static_cast<int>(count);
    item.hours = static_cast<int>(hours);
    return item;
}

}  // namespace SDK
