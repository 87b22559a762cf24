/*
 * Turns a grant into a JSON array and back, in item order, leaving each element to GrantItem.
 */
#include "game/services/purchases/PurchaseGrant.h"

namespace SDK {

Engine::Json PurchaseGrant::ToJson() const {
    Engine::Json list = Engine::Json::array();
    for (const GrantItem& item : items) {
        list.push_back(item.ToJson());
    }
    return list;
}

// All or nothing: one unreadable item rejects the whole list, so a purchase is never restored in
// part. An empty list is valid.
std::optional<PurchaseGrant> PurchaseGrant::FromJson(const Engine::Json& json, std::string* error) {
    if (!json.is_array()) {
        if (error != nullptr) {
            *error = "a grant is not a list of items";
        }
        return std::nullopt;
    }
    PurchaseGrant grant;
    for (const auto& entry : json) {
        auto item = GrantItem::FromJson(entry, error);
        if (!item) {
            return std::nullopt;
        }
        grant.items.push_back(*item);
    }
    return grant;
}

}  // namespace SDK
