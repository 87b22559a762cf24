#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/LifeToken.h"
#include "platform/services/IInAppStoreService.h"

namespace Platform {

// The tests' store. The catalogue, the allowed-store answer and the purchases paid but not confirmed
// belong to the device: they stay across launches, each of which attaches the store to its new app;
// what was in flight dies with the old app. Each purchase is answered as the test queued it; one with
// nothing queued is cancelled by the player, so no test is granted a purchase it did not ask for.
class ScriptedStoreService final : public IInAppStoreService {
public:
    enum class InitAnswer { Initialized, Failed, Held };
    enum class AnswerKind { Completed, Failed, Never };
    struct Answer {
        AnswerKind kind = AnswerKind::Completed;
        std::string reason;
        std::string message;
        // Seconds of real time after the purchase; 0 is the next frame.
        double delay = 0.0;
    };
    static constexpr const char* kTransactionPrefix = "scripted-";

    ScriptedStoreService() = default;
    ScriptedStoreService(const ScriptedStoreService&) = delete;
    ScriptedStoreService& operator=(const ScriptedStoreService&) = delete;

    // A new launch: nothing initialised yet; the unanswered purchases and notices of the last app are gone.
    void Attach(Engine::App& app);

    void SetProduct(const std::string& productId, std::string currency, std::string priceText, double price);
    void RemoveProduct(const std::string& productId) { _products.erase(productId); }
    void SetInitAnswer(InitAnswer answer) { _initAnswer = answer; }
    // Answers an initialisation that was held back.
    void AnswerInitialization(bool initialized);
    void SetAllowedStore(bool allowed) { _allowed = allowed; }
    void Queue(Answer answer) { _answers.push_back(std::move(answer)); }
    void QueueCompleted(double delay = 0.0) { Queue({AnswerKind::Completed, {}, {}, delay}); }
    void QueueFailed(std::string reason, std::string message = {}) {
        Queue({AnswerKind::Failed, std::move(reason), std::move(message), 0.0});
    }
    void QueueNever() { Queue({AnswerKind::Never, {}, {}, 0.0}); }
    // Injects a completion at the next frame, as the store sends one again or twice; a transaction it
    // does not hold yet counts as paid and unconfirmed.
    void Deliver(const std::string& productId, const std::string& transactionId);
    // Confirms are lost on their way, as when the app dies before the store hears them.
    void SetDropConfirms(bool drop) { _dropConfirms = drop; }

    // Purchases paid and not confirmed, oldest first.
    const std::vector<StorePurchase>& Unconfirmed() const { return _unconfirmed; }
    const std::vector<std::string>& Confirmed() const { return _confirmed; }
    const std::vector<std::string>& DroppedConfirms() const { return _droppedConfirms; }
    // Every product a purchase was asked for, in order, across launches.
    const std::vector<std::string>& Requested() const { return _requested; }
    const std::vector<std::string>& Registered() const { return _registered; }
    int InitializeCount() const { return _initializeCount; }
    int RestoreCount() const { return _restoreCount; }
    bool IsInitialized() const { return _initialized; }
    void SetRestoreAnswer(bool success) { _restoreSucceeds = success; }

    void Initialize(const std::vector<std::string>& consumableIds) override;
    bool HasProduct(const std::string& productId) const override { return _products.contains(productId); }
    std::string CurrencyCode(const std::string& productId) const override;
    std::string LocalizedPriceText(const std::string& productId) const override;
    double LocalizedPrice(const std::string& productId) const override;
    bool IsAllowedStore() const override { return _allowed; }
    void Purchase(const std::string& productId) override;
    void Confirm(const std::string& transactionId) override;
    void Restore(std::function<void(bool)> answer) override;
    std::string LastErrorCode() const override { return _lastErrorCode; }
    std::string LastErrorMessage() const override { return _lastErrorMessage; }

private:
    struct Product {
        std::string currency;
        std::string priceText;
        double price = 0.0;
    };

    void FinishInitialization(bool initialized);
    void Fail(const std::string& productId, const std::string& reason, const std::string& message);
    void Post(std::function<void()> work, double delay = 0.0);
    bool HoldsUnconfirmed(const std::string& productId) const;

    Engine::App* _app = nullptr;
    std::unique_ptr<Engine::Lifetime> _life;
    std::map<std::string, Product> _products;
    std::deque<Answer> _answers;
    std::vector<StorePurchase> _unconfirmed;
    std::vector<std::string> _confirmed;
    std::vector<std::string> _droppedConfirms;
    std::vector<std::string> _requested;
    std::vector<std::string> _registered;
    InitAnswer _initAnswer = InitAnswer::Initialized;
    bool _allowed = true;
    bool _dropConfirms = false;
    bool _initialized = false;
    bool _initPending = false;
    bool _restoreSucceeds = true;
    int _initializeCount = 0;
    int _restoreCount = 0;
    int _nextTransaction = 1;
    std::string _lastErrorCode;
    std::string _lastErrorMessage;
};

}  // namespace Platform
