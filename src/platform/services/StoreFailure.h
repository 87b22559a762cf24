#pragma once

#include <string>

namespace Platform {

// A purchase the store reports as not made: the full product identifier, the store's reason
// ("UserCancelled", ...) and its message, which may be empty.
struct StoreFailure {
    static constexpr const char* kUserCancelled = "UserCancelled";
    // The product still has a paid purchase the game has not confirmed; the store delivers that one again.
    static constexpr const char* kExistingPurchasePending = "ExistingPurchasePending";
    static constexpr const char* kProductUnavailable = "ProductUnavailable";
    static constexpr const char* kNotInitialized = "NotInitialized";

    std::string productId;
    std::string reason;
    std::string message;
};

}  // namespace Platform
