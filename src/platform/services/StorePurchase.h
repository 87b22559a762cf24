#pragma once

#include <string>

namespace Platform {

// A purchase the store reports as paid: the full product identifier and the store's transaction id.
struct StorePurchase {
    std::string productId;
    std::string transactionId;
};

}  // namespace Platform
