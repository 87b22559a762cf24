/*
 * The ledger is one JSON object in the global save, with pending grants as an object by full
 * product identifier and granted transaction identifiers as an array, oldest first. Methods that
 * read or change it load the whole object afresh, so nothing of it is cached between calls. A
 * purchase goes through SavePending, then either GrantFor and MarkGranted on completion, or
 * DropPending on failure.
 */
#include "game/services/purchases/GrantLedger.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "game/core/modules/SaveModule.h"

namespace SDK {
namespace {

using Core::Modules::SaveModule;

// Both containers are given their JSON type here, so an empty ledger already has the shape the
// other methods index into.
Engine::Json EmptyRecord() {
    return Engine::Json{{"pending", Engine::Json::object()}, {"granted", Engine::Json::array()}};
}

}  // namespace

// The file failing as a whole gives an empty map, while one bad entry costs only its own product.
// With the prefix "a.b." the entry "base_chest" lands under "a.b.base_chest", the full form
// GrantFor looks up, so the prefix must carry its own final dot.
std::map<std::string, PurchaseGrant> GrantLedger::LoadDefaults(const std::filesystem::path& file,
                                                               const std::string& prefix,
                                                               std::vector<std::string>& errors) {
    std::map<std::string, PurchaseGrant> defaults;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file.filename().string() + ": cannot be read");
        return defaults;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const auto json = Engine::TryParse(text.str(), &error);
    if (!json || !json->is_object()) {
        // A null json means the parser failed and filled error; otherwise the text parsed but was,
        // say, a list.
        errors.push_back(file.filename().string() + ": " + (json ? "is not a JSON object" : error));
        return defaults;
    }
    for (const auto& [name, items] : json->items()) {
        std::string why;
        auto grant = PurchaseGrant::FromJson(items, &why);
        if (!grant) {
            errors.push_back(file.filename().string() + ": \"" + name + "\": " + why);
            continue;
        }
        defaults[prefix + name] = std::move(*grant);
    }
    return defaults;
}

// Restores the shape that callers rely on: they index "pending" and "granted" unchecked, some on a
// const record where a missing key could not be added. The repair lives in the returned copy and
// reaches the save only with the next Store.
Engine::Json GrantLedger::Load() const {
    Engine::Json record = SaveModule::LoadGlobalValue<Engine::Json>(kSaveKey, EmptyRecord());
    if (!record.is_object()) {
        Engine::Log::Warning("GrantLedger: the saved ledger is not an object; it starts empty");
        record = EmptyRecord();
    }
    if (!record.contains("pending") || !record["pending"].is_object()) {
        record["pending"] = Engine::Json::object();
    }
    if (!record.contains("granted") || !record["granted"].is_array()) {
        record["granted"] = Engine::Json::array();
    }
    return record;
}

// A failed sync is logged but not returned, so callers cannot react to it.
void GrantLedger::Store(const Engine::Json& record, bool sync) {
    SaveModule::SaveGlobalValue<Engine::Json>(kSaveKey, record);
    if (sync && !SaveModule::SyncMemoryFile()) {
        Engine::Log::Error("GrantLedger: the save could not be written");
    }
}

void GrantLedger::SavePending(const std::string& productId, const PurchaseGrant& grant) {
    Engine::Json record = Load();
    // One slot per product: a new purchase attempt replaces the grant kept from an earlier one.
    record["pending"][productId] = grant.ToJson();
    Store(record, true);
}

void GrantLedger::DropPending(const std::string& productId) {
    Engine::Json record = Load();
    // With nothing erased the record is unchanged, so the write and sync are skipped.
    if (record["pending"].erase(productId) > 0) {
        Store(record, true);
    }
}

// Empty both when there is no record and when it cannot be read; GrantFor treats the two alike.
std::optional<PurchaseGrant> GrantLedger::Pending(const std::string& productId) const {
    const Engine::Json record = Load();
    const auto& pending = record["pending"];
    const auto it = pending.find(productId);
    if (it == pending.end()) {
        return std::nullopt;
    }
    std::string error;
    auto grant = PurchaseGrant::FromJson(*it, &error);
    if (!grant) {
        Engine::Log::Warning("GrantLedger: the pending purchase of \"" + productId + "\" cannot be read (" +
                             error + "); its default content is granted");
    }
    return grant;
}

PurchaseGrant GrantLedger::GrantFor(const std::string& productId) const {
    if (auto pending = Pending(productId)) {
        return *pending;
    }
    const auto it = _defaults.find(productId);
    if (it != _defaults.end()) {
        return it->second;
    }
    // An unknown product yields an empty grant rather than a failure, so the caller carries on and
    // pays nothing.
    Engine::Log::Error("GrantLedger: no content known for \"" + productId + "\"");
    return {};
}

bool GrantLedger::IsGranted(const std::string& transactionId) const {
    const Engine::Json record = Load();
    const auto& granted = record["granted"];
    return std::any_of(granted.begin(), granted.end(), [&](const Engine::Json& id) {
        return id.is_string() && id.get<std::string>() == transactionId;
    });
}

// Does not look for duplicates itself, so IsGranted has to be asked first. Erasing is harmless
// when the grant came from the defaults and no pending record exists.
void GrantLedger::MarkGranted(const std::string& productId, const std::string& transactionId) {
    Engine::Json record = Load();
    record["pending"].erase(productId);
    auto& granted = record["granted"];
    granted.push_back(transactionId);
    // With 64 identifiers stored, the 65th pushes out the oldest at the front. The loop also cuts
    // an overlong saved list down in one call.
    while (granted.size() > kRecentTransactions) {
        granted.erase(granted.begin());
    }
    Store(record, false);
}

std::vector<std::string> GrantLedger::GrantedTransactions() const {
    std::vector<std::string> ids;
    const Engine::Json record = Load();
    for (const auto& id : record["granted"]) {
        if (id.is_string()) {
            ids.push_back(id.get<std::string>());
        }
    }
    return ids;
}

}  // namespace SDK
