#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/services/purchases/PurchaseGrant.h"

namespace SDK {

// The one record of what each purchase grants and which store transactions were granted, kept in the
// save under "iap_grant_ledger" and keyed by the exact product identifier. A purchase's grant is saved
// as the product's pending purchase before the store is asked; a completed transaction is granted once,
// from that record or, when the save lost it, from the product's default content.
class GrantLedger {
public:
    static constexpr const char* kSaveKey = "iap_grant_ledger";
    // Enough to outlast every delivery a store sends again; older transactions are forgotten first.
    static constexpr std::size_t kRecentTransactions = 64;

    GrantLedger() = default;
    explicit GrantLedger(std::map<std::string, PurchaseGrant> defaults) : _defaults(std::move(defaults)) {}

    // content/iap_grants.json: short name to a list of items, keyed here by prefix + short name. Entries
    // that cannot be read are left out and described in errors.
    static std::map<std::string, PurchaseGrant> LoadDefaults(const std::filesystem::path& file,
                                                             const std::string& prefix,
                                                             std::vector<std::string>& errors);

    // Saved and synced at once.
    void SavePending(const std::string& productId, const PurchaseGrant& grant);
    void DropPending(const std::string& productId);
    std::optional<PurchaseGrant> Pending(const std::string& productId) const;
    // The pending record, else the default content, else nothing.
    PurchaseGrant GrantFor(const std::string& productId) const;
    const std::map<std::string, PurchaseGrant>& Defaults() const { return _defaults; }

    bool IsGranted(const std::string& transactionId) const;
    // Takes the product's pending record out and records the transaction as granted, in memory: the
    // caller syncs the save once everything the grant changed is in it.
    void MarkGranted(const std::string& productId, const std::string& transactionId);
    std::vector<std::string> GrantedTransactions() const;

private:
    Engine::Json Load() const;
    void Store(const Engine::Json& record, bool sync);

    std::map<std::string, PurchaseGrant> _defaults;
};

}  // namespace SDK
