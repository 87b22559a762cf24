/*
 * Turns a completed rank into one window and one rank-up. OnRankComplete starts a routine that
 * waits until no screen is open, Open then shows the new rank, and Hide performs the rank-up. Two
 * flags guard this path: _isWaiting covers the wait and _rankUpPending the time the window is
 * open.
 */
#include "game/interface/screens/RankUpScreen.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scheduler/Wait.h"
#include "game/core/Game.h"
#include "game/core/modules/AudioModule.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Interface {

void RankUpScreen::Initialize() {
    InterfaceScreen::Initialize();
    _rankComplete.Reset();
    if (auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>()) {
        _rankComplete = experience->OnRankComplete.Subscribe([this] { OnRankComplete(); });
    } else {
        Engine::Log::Warning("Rank-up screen: no experience module, so it never opens");
    }
}

void RankUpScreen::OnRankComplete() {
    // A further event during the wait or while the window is open is ignored, so one routine runs
    // at a time.
    if (_isWaiting || _rankUpPending) {
        return;
    }
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return;
    }
    _isWaiting = true;
    app->GetScheduler().Start(WaitAndOpen(), {}, Engine::Segment::Update, Life());
}

Engine::Routine RankUpScreen::WaitAndOpen() {
    // A missing interface module counts as no screen open, so the wait cannot hang on it.
    co_await Engine::Wait::Until([] {
        auto* interface = Core::Game::TryGet<Core::Modules::InterfaceModule>();
        return interface == nullptr || !interface->IsAnyScreenOpened();
    });
    _isWaiting = false;
    Open();
}

void RankUpScreen::Open() {
    auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>();
    // Ranked up some other way meanwhile: nothing is left to show.
    if (experience == nullptr || experience->IsRankRewardClaimed()) {
        return;
    }
    if (Engine::TextRenderer* label = title.Get()) {
        // The rank itself rises only in Hide, so at rank 4 the title already names 5.
        label->text = Core::Game::Localization().GetTranslation("rank", experience->Rank() + 1) + "!";
    }
    _rankUpPending = true;
    Show();
    if (auto* audio = Core::Game::TryGet<Core::Modules::AudioModule>()) {
        audio->Play(audio->rankUp);
    }
}

void RankUpScreen::Hide() {
    // Read before the base Hide, which ends the visibility this test depends on.
    const bool closing = IsVisible();
    InterfaceScreen::Hide();
    if (!closing || !_rankUpPending) {
        return;
    }
    // Cleared before RankUp, so that if the call completes another rank at once, OnRankComplete is
    // free to start a new wait.
    _rankUpPending = false;
    if (auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>()) {
        experience->RankUp();
    }
}

}  // namespace Interface
