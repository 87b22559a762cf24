/*
 * Opens after a completed rank, once no other screen is in the way, and raises the rank when the
 * showing ends. Show merely queues the opening: WaitAndShow does the waiting, checks that a reward
 * is still due and calls the base Show. The cycle entry is thus chosen by the rank before the
 * raise, while OnExit matches the welcome bundle against the rank after it.
 */
#include "game/offers/views/RankUpView.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scheduler/Wait.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/AudioModule.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/interface/framework/IWelcomeBundleScreen.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/offers/CycleJson.h"
#include "game/offers/events/AdOfferType.h"
#include "game/utils/Parser.h"

namespace Interface::ConfigurableComponents::Views {

RankUpView::RankUpView() {
    offer = Events::AdOffer(Events::AdOfferType::RankUp, "null", "auto");
}

void RankUpView::Initialize() {
    RewardView::Initialize();
    // Let go of first, so initializing again without an experience module does not keep the
    // earlier subscription.
    _rankComplete.Reset();
    if (auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>()) {
        _rankComplete = experience->OnRankComplete.Subscribe([this] { Show(); });
    } else {
        Engine::Log::Warning("Rank-up view: no experience module, so it never opens");
    }
}

void RankUpView::Show() {
    Engine::App* app = Engine::App::Of(*this);
    // _isWaiting keeps a second completed rank from queuing another routine while the first still
    // waits.
    if (_isWaiting || IsVisible() || app == nullptr) {
        return;
    }
    _isWaiting = true;
    app->GetScheduler().Start(WaitAndShow(), {}, Engine::Segment::Update, Life());
}

Engine::Routine RankUpView::WaitAndShow() {
    co_await Engine::Wait::Until([] {
        auto* interface = Core::Game::TryGet<Core::Modules::InterfaceModule>();
        // Without an interface module there are no screens to wait for, so the wait ends.
        return interface == nullptr || !interface->IsAnyScreenOpened();
    });
    // Cleared before the checks below, so a routine that ends without showing does not block later
    // calls to Show.
    _isWaiting = false;
    auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>();
    // Ranked up some other way meanwhile: nothing is left to show.
    if (experience == nullptr || experience->IsRankRewardClaimed()) {
        co_return;
    }
    // The base version is called on purpose: this class's own Show would start another wait
    // instead of opening.
    RewardView::Show();
    SetInitTimestamp();
    if (auto* audio = Core::Game::TryGet<Core::Modules::AudioModule>()) {
        audio->Play(audio->rankUp);
    }
}

ViewSettings RankUpView::GetCurrentSettings() {
    if (_cycle.empty()) {
        FetchData();
    }
    const int count = static_cast<int>(_cycle.size());
    auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>();
    if (count == 0 || experience == nullptr) {
        return {"coins", std::nullopt};
    }
    // Ranks count from 1 and entries from 0. With 3 entries, rank 1 gives entry 0 and rank 5 gives
    // entry 1; rank 0 would wrap to entry 2.
    const int index = experience->Rank() - 1;
    return _cycle[static_cast<std::size_t>(((index % count) + count) % count)];
}

void RankUpView::FetchData() {
    _cycle = CycleJson::Read(SDK::RemoteConfig::RankUpCycle.Name(), SDK::RemoteConfig::RankUpCycle.Value(),
                             SDK::RemoteConfig::RankUpCycle.DefaultValue());
    // A list that cannot be parsed becomes empty, which means no rank opens the bundle.
    _bundleRanks = Utils::Parser::ParseCommaConfig(SDK::RemoteConfig::BundlePopupRanks.Value())
                       .value_or(std::vector<int>{});
}

void RankUpView::OnExit() {
    auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>();
    if (experience == nullptr) {
        return;
    }
    // Must come before the list is checked, since the configured ranks are compared with the new
    // rank.
    experience->RankUp();
    // Covers a list that was not loaded yet; an empty configured list is simply read again at each
    // exit.
    if (_bundleRanks.empty()) {
        FetchData();
    }
    if (std::find(_bundleRanks.begin(), _bundleRanks.end(), experience->Rank()) == _bundleRanks.end()) {
        return;
    }
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    if (auto* bundle = module != nullptr ? module->Get<IWelcomeBundleScreen>() : nullptr) {
        bundle->ShowWelcomeBundle();
    } else {
        Engine::Log::Warning("Rank-up view: no welcome bundle screen to show at rank " +
                             std::to_string(experience->Rank()));
    }
}

}  // namespace Interface::ConfigurableComponents::Views
