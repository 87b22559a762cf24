/*
 * Runs one rewarded video request at a time and answers it through OnVideoAdFinish, which the
 * caller sets before showRewardedVideo. The service's notices drive a small state machine, because
 * the reward may arrive before or after the close. A grace timer covers a late reward and a
 * timeout covers a missing close, and each route ends in Finish. Sound is silenced from the
 * request until the close or timeout. A single instance survives scene loads, while consent and
 * the watched count live in the global save.
 */
#include "game/services/ads/AdManager.h"

#include <utility>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/AudioSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/SaveConverter.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/screens/ErrorScreen.h"
#include "game/services/ads/AdUtils.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventsManager.h"
#include "game/services/analytics/SocialEventsManager.h"

namespace SDK {
namespace {

using Core::Modules::SaveModule;
using Platform::RewardedAdNotice;

// Gives the log a readable name. The switch has no default, so the last return serves values
// outside the listed ones.
const char* NoticeName(RewardedAdNotice notice) {
    switch (notice) {
        case RewardedAdNotice::Opened:
            return "opened";
        case RewardedAdNotice::Started:
            return "started";
        case RewardedAdNotice::Ended:
            return "ended";
        case RewardedAdNotice::Rewarded:
            return "rewarded";
        case RewardedAdNotice::ShowFailed:
            return "show failed";
        case RewardedAdNotice::Closed:
            return "closed";
        case RewardedAdNotice::Clicked:
            return "clicked";
        case RewardedAdNotice::AvailabilityChanged:
            return "availability changed";
    }
    return "unknown";
}

}  // namespace

// The pointer is cleared only by the instance it refers to, so destroying a duplicate leaves the
// registered manager in place.
AdManager::~AdManager() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

// A value saved under the current key wins; otherwise the converter's value is used, and false if
// that has none either. No instance is needed.
bool AdManager::AdsConsent() {
    return SaveModule::LoadGlobalValue<bool>(kAdsConsentKey,
                                             Core::SaveConverter::GetGlobalValue<bool>("ads_consent", false));
}

// The choice is saved even when no manager or service exists yet. OnStart reads it back and passes
// it to the service then.
void AdManager::SetAdsConsent(bool value) {
    SaveModule::SaveGlobalValue<bool>(kAdsConsentKey, value);
    if (_instance != nullptr && _instance->_service != nullptr) {
        _instance->_service->SetConsent(value);
    }
}

int AdManager::RewardedWatched() const {
    return SaveModule::LoadGlobalValue<int>(kRewardedCountKey,
                                            Core::SaveConverter::GetGlobalValue<int>("rewarded_count", 0));
}

void AdManager::SetRewardedWatched(int value) {
    SaveModule::SaveGlobalValue<int>(kRewardedCountKey, value);
    // The event goes out on multiples of the step. Zero has to be excluded by hand, since 0 % step
    // is 0 as well.
    if (value > 0 && value % kAdWatchedStep == 0) {
        EventsManager::AdWatched(value);
    }
    AnalyticsManager::forceUpdateProperties = true;
}

// The first instance wins. A later one destroys its own node and returns before subscribing, so
// notices are not handled twice.
void AdManager::OnCreate() {
    if (_instance != nullptr && _instance != this) {
        GetScene().Destroy(GetNode());
        return;
    }
    _instance = this;
    AdUtils::ResetWatching();
    GetScene().KeepAcrossLoads(GetNode());
    if (_service != nullptr) {
        // From creation on, so that no notice of a video asked for before the first frame is missed.
        _notices = _service->OnNotice.Subscribe([this](RewardedAdNotice notice) { OnNotice(notice); });
    }
}

void AdManager::OnStart() {
    // A duplicate can still get here before its destruction takes effect, and must not initialize
    // the service again.
    if (_instance != this || _service == nullptr) {
        return;
    }
    Engine::Log::Info("Advertising identifier: " + _service->AdvertisingId());
    // Consent is handed over before Initialize, so the service already has it when it starts up.
    _service->SetConsent(AdsConsent());
    const Engine::App* app = Engine::App::Of(*this);
    const std::string userId = app != nullptr ? app->Device().uniqueIdentifier : std::string();
    _service->Initialize(_applicationKey, userId, kSegment);
}

// Dropping the subscription and both timers keeps callbacks from reaching a removed component.
// Sound is resumed here because the close that would have done it can no longer be handled.
void AdManager::OnRemove() {
    _notices.Reset();
    _grace.Stop();
    _timeout.Stop();
    ResumeAudio();
    if (_instance == this) {
        _instance = nullptr;
    }
}

void AdManager::OnAppPause(bool paused) {
    if (_service != nullptr) {
        _service->SetPaused(paused);
    }
    // The app's resume brings every sound back; a video still on screen keeps them quiet.
    if (!paused && _audioPaused) {
        if (Engine::AudioSink* sink = GetScene().GetAudioSink()) {
            sink->PauseAll(true);
        }
    }
}

// With showMsg the refusal is also reported as an event and shown as a toast; without it this is a
// silent query.
bool AdManager::isRewardedVideoAvailable(bool showMsg) {
    if (fakeAds || (_service != nullptr && _service->IsRewardedVideoAvailable())) {
        return true;
    }
    if (showMsg) {
        EventsManager::NoAdsToShow();
        if (Interface::Screens::ErrorScreen* toast =
                Interface::Screens::ErrorScreen::Find(_reportedNoToast)) {
            toast->ShowNoAdsInfo();
        }
    }
    return false;
}

// Fake ads and a missing service answer at once, before this call returns, so the handler must be
// set beforehand. Neither route touches the sound or the watched count.
void AdManager::showRewardedVideo(const std::string& adPlacement) {
    if (fakeAds) {
        Finish(true);
        return;
    }
    if (_service == nullptr) {
        Finish(false);
        return;
    }
    _rewardedState = RewardedState::Unknown;
    _wasEndVideoEvent = false;
    _grace.Stop();
    PauseAudio();
    // Both flags and the timeout are set before the service is called, so a notice raised from
    // within that call already finds an open request. _playingAd lasts until the close, _active
    // until the answer, and the two differ during the grace.
    _playingAd = true;
    _active = true;
    StartTimeout(kCloseTimeout);
    _service->ShowRewardedVideo(adPlacement);
}

void AdManager::OnNotice(RewardedAdNotice notice) {
    // Once a request is answered, late notices must not change the state or pay out again.
    // Availability changes are normal between requests, so they are not logged.
    if (!_active) {
        if (notice != RewardedAdNotice::AvailabilityChanged) {
            Engine::Log::Info(std::string("Rewarded video notice after its request ended, ignored: ") +
                              NoticeName(notice));
        }
        return;
    }
    switch (notice) {
        case RewardedAdNotice::Ended:
            _wasEndVideoEvent = true;
            break;
        case RewardedAdNotice::Rewarded:
            SocialEventsManager::SendCustomEvent("rewarded_shown", std::nullopt);
            // Before the close, the reward is just remembered and OnClosed answers. After the
            // close, the caller is already waiting in the grace, so the answer is given here.
            // After a failed show the state stays Failed.
            if (_rewardedState == RewardedState::Unknown) {
                _rewardedState = RewardedState::Success;
            } else if (_rewardedState == RewardedState::ClosedFirst) {
                _rewardedState = RewardedState::Success;
                if (OnVideoAdFinish) {
                    Count();
                }
                Finish(true);
            }
            break;
        case RewardedAdNotice::ShowFailed:
            SocialEventsManager::SendCustomEvent("rewarded_failed", std::nullopt);
            _rewardedState = RewardedState::Failed;
            // The close that should follow may never come.
            if (_playingAd) {
                // Replaces the timeout begun with the request, so the wait is now counted from the
                // failure.
                StartTimeout(kShowFailedTimeout);
            }
            break;
        case RewardedAdNotice::Closed:
            OnClosed();
            break;
        case RewardedAdNotice::Opened:
        case RewardedAdNotice::Started:
        case RewardedAdNotice::Clicked:
        case RewardedAdNotice::AvailabilityChanged:
            break;
    }
}

// Decides by what came before the close. Rewarded then Closed succeeds at once, ShowFailed then
// Closed fails at once, and Closed with neither starts the grace.
void AdManager::OnClosed() {
    if (!_playingAd) {
        // A second close of the same video: the first one has already been handled.
        return;
    }
    ResumeAudio();
    _playingAd = false;
    _timeout.Stop();
    switch (_rewardedState) {
        case RewardedState::Success:
            if (OnVideoAdFinish) {
                // Counting has to precede Finish, which empties OnVideoAdFinish; the test before
                // it would fail afterwards. The handler also sees the new total this way.
                Count();
            }
            Finish(true);
            break;
        case RewardedState::Failed:
            Finish(false);
            break;
        case RewardedState::Unknown: {
            _rewardedState = RewardedState::ClosedFirst;
            Engine::App* app = Engine::App::Of(*this);
            if (app == nullptr) {
                // Without an app there is no scheduler to wait with, so the end notice alone
                // decides.
                Finish(_wasEndVideoEvent);
                break;
            }
            _grace = app->GetScheduler().After(
                kGraceSeconds,
                [this] {
                    if (!_active) {
                        return;  // the reward came within the grace and answered
                    }
                    // The reward did not come in time: the request closes here, and a later one is ignored.
                    const bool watched = _rewardedState == RewardedState::ClosedFirst && _wasEndVideoEvent;
                    if (OnVideoAdFinish && watched) {
                        Count();
                    }
                    Finish(watched);
                },
                {}, Life(), Engine::TimeKind::Real);
            break;
        }
        case RewardedState::ClosedFirst:
            break;
    }
}

// The one place that answers a request. The request is closed and the handler taken out before it
// is called, so a handler that sets a new one and asks for another video does not have it wiped.
// With no handler set, only the cleanup happens.
void AdManager::Finish(bool result) {
    _active = false;
    _grace.Stop();
    _timeout.Stop();
    if (auto handler = std::exchange(OnVideoAdFinish, nullptr)) {
        handler(result);
    }
}

void AdManager::Count() {
    SetRewardedWatched(RewardedWatched() + 1);
}

// One timer serves both waits, so starting it cancels the previous one. Without an app no timeout
// runs, and the request then depends on the service's notices.
void AdManager::StartTimeout(double seconds) {
    _timeout.Stop();
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return;
    }
    _timeout = app->GetScheduler().After(
        seconds,
        [this] {
            Engine::Log::Warning("The rewarded video never closed; its request ends unrewarded");
            ResumeAudio();
            // Cleared along with the request, so a close that arrives after all is ignored.
            _playingAd = false;
            Finish(false);
        },
        {}, Life(), Engine::TimeKind::Real);
}

// The flag makes repeated calls harmless and records that this class asked for silence. It is set
// even without a sink, so OnAppPause can apply the silence to one that is there on resume.
void AdManager::PauseAudio() {
    if (_audioPaused) {
        return;
    }
    _audioPaused = true;
    if (Engine::AudioSink* sink = GetScene().GetAudioSink()) {
        sink->PauseAll(true);
    }
}

// Does nothing unless PauseAudio came first, so sounds paused by others are not released by a
// stray close or removal.
void AdManager::ResumeAudio() {
    if (!_audioPaused) {
        return;
    }
    _audioPaused = false;
    if (Engine::AudioSink* sink = GetScene().GetAudioSink()) {
        sink->PauseAll(false);
    }
}

}  // namespace SDK
