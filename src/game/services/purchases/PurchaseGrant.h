#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/services/purchases/GrantItem.h"

namespace SDK {

// What the seller of a product hands over for one purchase, fixed when the purchase starts.
struct PurchaseGrant {
    std::vector<GrantItem> items;

    bool Empty() const { return items.empty(); }
    bool operator==(const PurchaseGrant&) const = default;

    static PurchaseGrant Of(std::vector<GrantItem> items) { return PurchaseGrant{std::move(items)}; }

    // A list of items.
    Engine::Json ToJson() const;
    // Null, with the reason in error, when the list or one of its items cannot be read.
    static std::optional<PurchaseGrant> FromJson(const Engine::Json& json, std::string* error = nullptr);
};

}  // namespace SDK
