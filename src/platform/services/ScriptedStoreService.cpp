/*
 * Plays an in-app store whose answers come from the test. Calls such as Initialize and Purchase
 * change the store's books at once, while their notices go through Post to the main thread or the
 * scheduler of the attached app. Attach must come first, since Post drops work without an app. A
 * completed purchase stays in _unconfirmed until Confirm removes it, and is raised again after
 * each successful initialisation.
 */
#include "platform/services/ScriptedStoreService.h"

#include <algorithm>
#include <utility>

namespace Platform {

void ScriptedStoreService::Attach(Engine::App& app) {
    _app = &app;
    // Replacing the lifetime ends the old one, so notices still waiting with the former app find
    // their token dead and do nothing.
    _life = std::make_unique<Engine::Lifetime>();
    _answers.clear();
    _initialized = false;
    _initPending = false;
}

void ScriptedStoreService::SetProduct(const std::string& productId, std::string currency,
                                      std::string priceText, double price) {
    _products[productId] = Product{std::move(currency), std::move(priceText), price};
}

std::string ScriptedStoreService::CurrencyCode(const std::string& productId) const {
    const auto it = _products.find(productId);
    return it != _products.end() ? it->second.currency : std::string();
}

std::string ScriptedStoreService::LocalizedPriceText(const std::string& productId) const {
    const auto it = _products.find(productId);
    return it != _products.end() ? it->second.priceText : std::string();
}

double ScriptedStoreService::LocalizedPrice(const std::string& productId) const {
    const auto it = _products.find(productId);
    return it != _products.end() ? it->second.price : 0.0;
}

void ScriptedStoreService::Initialize(const std::vector<std::string>& consumableIds) {
    ++_initializeCount;
    // Kept for the test to read; Purchase checks the catalogue, not this list.
    _registered = consumableIds;
    switch (_initAnswer) {
        case InitAnswer::Initialized:
            FinishInitialization(true);
            break;
        case InitAnswer::Failed:
            FinishInitialization(false);
            break;
        case InitAnswer::Held:
            _initPending = true;
            break;
    }
}

void ScriptedStoreService::AnswerInitialization(bool initialized) {
    if (!_initPending) {
        return;
    }
    _initPending = false;
    FinishInitialization(initialized);
}

void ScriptedStoreService::FinishInitialization(bool initialized) {
    // _initialized changes inside the posted work, so a Purchase made right after Initialize,
    // before the next frame, still fails as not initialised.
    Post([this, initialized] {
        _initialized = initialized;
        OnInitialized.Raise(initialized);
        if (!initialized) {
            return;
        }
        // What the device holds paid and unconfirmed comes again after every initialisation.
        const std::vector<StorePurchase> again = _unconfirmed;
        // Runs over the copy because a listener may call Confirm, which erases from _unconfirmed
        // and would invalidate the iterators.
        for (const StorePurchase& purchase : again) {
            OnPurchaseCompleted.Raise(purchase);
        }
    });
}

void ScriptedStoreService::Purchase(const std::string& productId) {
    _requested.push_back(productId);
    // The three refusals come before the queue is touched, so a refused purchase leaves the queued
    // answer for the next one.
    if (!_initialized) {
        Fail(productId, StoreFailure::kNotInitialized, "The store is not initialised");
        return;
    }
    if (!HasProduct(productId)) {
        Fail(productId, StoreFailure::kProductUnavailable, {});
        return;
    }
    if (HoldsUnconfirmed(productId)) {
        Fail(productId, StoreFailure::kExistingPurchasePending, {});
        return;
    }
    Answer answer{AnswerKind::Failed, StoreFailure::kUserCancelled, {}, 0.0};
    if (!_answers.empty()) {
        answer = std::move(_answers.front());
        _answers.pop_front();
    }
    switch (answer.kind) {
        case AnswerKind::Completed: {
            // Paid at once on the store's side: a launch that dies before the notice gets it again.
            StorePurchase purchase{productId, kTransactionPrefix + std::to_string(_nextTransaction++)};
            // Transaction ids count up across launches: scripted-1, scripted-2 and so on.
            _unconfirmed.push_back(purchase);
            Post([this, purchase] { OnPurchaseCompleted.Raise(purchase); }, answer.delay);
            break;
        }
        case AnswerKind::Failed:
            Fail(productId, answer.reason, answer.message);
            break;
        case AnswerKind::Never:
            break;
    }
}

void ScriptedStoreService::Deliver(const std::string& productId, const std::string& transactionId) {
    StorePurchase purchase{productId, transactionId};
    const bool held = std::any_of(_unconfirmed.begin(), _unconfirmed.end(),
                                  [&](const StorePurchase& p) { return p.transactionId == transactionId; });
    // A transaction already held is not added twice, yet its notice is raised again, which lets a
    // test check how the game treats duplicates.
    if (!held) {
        _unconfirmed.push_back(purchase);
    }
    Post([this, purchase] { OnPurchaseCompleted.Raise(purchase); });
}

void ScriptedStoreService::Confirm(const std::string& transactionId) {
    // The purchase stays in _unconfirmed, so it blocks another purchase of the same product and
    // comes back after the next initialisation.
    if (_dropConfirms) {
        _droppedConfirms.push_back(transactionId);
        return;
    }
    _confirmed.push_back(transactionId);
    std::erase_if(_unconfirmed, [&](const StorePurchase& p) { return p.transactionId == transactionId; });
}

void ScriptedStoreService::Restore(std::function<void(bool)> answer) {
    ++_restoreCount;
    // The outcome is captured now, so a later SetRestoreAnswer does not alter a restore already
    // asked for.
    Post([answer = std::move(answer), success = _restoreSucceeds] {
        if (answer) {
            answer(success);
        }
    });
}

void ScriptedStoreService::Fail(const std::string& productId, const std::string& reason,
                                const std::string& message) {
    // The last error is readable as soon as Purchase returns, before the failure notice is raised.
    _lastErrorCode = reason;
    _lastErrorMessage = message;
    Post([this, failure = StoreFailure{productId, reason, message}] { OnPurchaseFailed.Raise(failure); });
}

bool ScriptedStoreService::HoldsUnconfirmed(const std::string& productId) const {
    return std::any_of(_unconfirmed.begin(), _unconfirmed.end(),
                       [&](const StorePurchase& p) { return p.productId == productId; });
}

void ScriptedStoreService::Post(std::function<void()> work, double delay) {
    if (_app == nullptr || !_life) {
        return;
    }
    // The token is tested when the work runs, because the store may have been attached to another
    // app or destroyed since it was posted.
    auto guarded = [life = _life->Token(), work = std::move(work)] {
        if (life.IsAlive()) {
            work();
        }
    };
    if (delay <= 0.0) {
        _app->MainThread().Post(std::move(guarded));
    } else {
        // Real time keeps the delay independent of the app's time scale.
        _app->GetScheduler().After(delay, std::move(guarded), {}, _life->Token(), Engine::TimeKind::Real);
    }
}

}  // namespace Platform
