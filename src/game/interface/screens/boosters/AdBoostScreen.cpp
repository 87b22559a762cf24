/*
 * Shows the earnings boost gained by watching a video and starts or extends it. RefreshState
 * redraws everything from the boosters module and runs on opening, on the module's time refresh,
 * when the game is ready and after a successful video. RoomMinutes decides whether another video
 * is still worth offering. The two bars go through SlideBar, which remembers the target of each so
 * that frequent refreshes do not restart a running slide.
 */
#include "game/interface/screens/boosters/AdBoostScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/text/InvariantNumber.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/BoostersModule.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/framework/GameColors.h"
#include "game/utils/MoreMath.h"
#include "game/utils/TimeSpanExtensions.h"

namespace Interface {
namespace {

// A video may add time while at least this much room is left under the cap.
constexpr double kMinimumRoomMinutes = 1.0;
constexpr Engine::Color kDisabledTint{0.6f, 0.6f, 0.6f, 1.0f};

std::string HexRgba(Engine::Color color) {
    auto byte = [](float channel) {
        return static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    // Eight digits and the terminating zero.
    char text[9];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    return text;
}

// The search resumes after the inserted text. RefreshState replaces "!" with a string that itself
// ends in "!", and searching from the same place would find it again without end. The searched
// text must not be empty, as an empty one matches everywhere.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

void SetText(const Engine::Ref<Engine::TextRenderer>& renderer, const std::string& text) {
    if (Engine::TextRenderer* live = renderer.Get()) {
        live->text = text;
    }
}

}  // namespace

// The division is done in float so that part hours survive: 90 minutes give 1.5, where integer
// division would give 1.
std::string AdBoostScreen::HoursText() {
    return Engine::InvariantNumber::ToString(
        static_cast<float>(static_cast<int>(SDK::RemoteConfig::AdBoostMinutes)) / 60.0f);
}

void AdBoostScreen::Initialize() {
    InterfaceScreen::Initialize();
    // Starting from an empty list keeps a repeated Initialize from doubling the callbacks.
    _subscriptions.clear();
    _boostersModule = Core::Game::TryGet<Core::Modules::BoostersModule>();
    if (_boostersModule == nullptr) {
        Engine::Log::Error("Ad boost screen: no boosters module");
    } else {
        _subscriptions.push_back(_boostersModule->OnTimeRefresh.Subscribe([this] { RefreshState(false); }));
    }
    _subscriptions.push_back(SDK::RemoteConfig::OnGameReady.Subscribe([this] { RefreshState(false); }));
    if (Buttons::RewardedButton* button = enableButton.Get()) {
        button->SetPlacement(kPlacement);
        _subscriptions.push_back(
            button->OnAdFinish.Subscribe([this](bool success) { EnableForRewarded(success); }));
    }
}

void AdBoostScreen::OnRemove() {
    _subscriptions.clear();
}

void AdBoostScreen::Show() {
    // The base goes first because RefreshState returns at once while the screen is not visible.
    // The instant refresh puts the bars in place instead of sliding them from where the last
    // showing left them.
    InterfaceScreen::Show();
    RefreshState(true);
}

void AdBoostScreen::EnableForRewarded(bool isSuccess) {
    // A video that failed or was broken off grants nothing.
    if (!isSuccess || _boostersModule == nullptr) {
        return;
    }
    _boostersModule->EnableAdBoost();
    RefreshState(false);
}

// Minutes that can still be added under the cap. An inactive boost counts as no time left, so the
// whole cap is free; with a cap of 240 and 200 left the room is 40. It never goes below 0, even if
// the time left exceeds the cap.
double AdBoostScreen::RoomMinutes() const {
    if (_boostersModule == nullptr) {
        return 0.0;
    }
    const double left =
        _boostersModule->IsAdBoostActive() ? _boostersModule->AdBoostTimeLeft().TotalMinutes() : 0.0;
    return std::max(0.0, static_cast<double>(_boostersModule->MaxAdBoostDuration()) - left);
}

void AdBoostScreen::RefreshState(bool instant) {
    if (!IsVisible() || _boostersModule == nullptr) {
        return;
    }
    const Core::Modules::BoostersModule& boosters = *_boostersModule;
    const std::string hours = HoursText();
    // The colour tag is left open here; the white tag that describe puts before "!" ends the
    // highlight.
    const std::string highlighted = "<color=#" + HexRgba(GameColors::ActiveBooster) + ">" + hours;
    const auto& localization = Core::Game::Localization();
    auto describe = [&](const char* key) {
        // The "!" pass runs on the bare translation, before the highlighted hours are inserted, so
        // it cannot touch their markup.
        return ReplaceAll(ReplaceAll(localization.GetTranslation(key), "!", "<color=white>!"), "[hours]",
                          highlighted);
    };
    SetText(activateBoostDescription, describe("increase_earnings"));
    SetText(addBoostDescription, describe("increase_earnings_2"));

    const bool active = boosters.IsAdBoostActive();
    // The two containers are opposites: exactly one of them is meant to show at a time.
    if (Engine::Node* node = activeContainer.Get()) {
        node->SetActive(active);
    }
    if (Engine::Node* node = inactiveContainer.Get()) {
        node->SetActive(!active);
    }
    SetText(buttonCaption, active ? ReplaceAll(localization.GetTranslation("add_hours"), "[hours]", hours)
                                  : localization.GetTranslation("boost_now"));

    const float current = boosters.CurrentBoostersMultiplier();
    SetText(currentMultiplier, "x" + Engine::InvariantNumber::ToString(current));
    const float after = current * static_cast<float>(SDK::RemoteConfig::AdBoostMultiplier);
    for (const auto& text : afterBoosterMultiplier) {
        SetText(text, "x" + Engine::InvariantNumber::ToString(after));
    }
    SetText(timeLeft,
            active ? Utils::Extensions::TimeSpanExtensions::ToGameFormat(boosters.AdBoostTimeLeft(), false)
                   : localization.GetTranslation("inactive"));

    // At the cap a video would add nothing: the button gives none then.
    if (Buttons::RewardedButton* button = enableButton.Get()) {
        // Exactly one minute of room still allows a video; half a minute disables the button and
        // greys its picture.
        const bool full = RoomMinutes() < kMinimumRoomMinutes;
        button->SetDisabled(full);
        if (auto* face = button->GetNode().GetComponent<Engine::SpriteRenderer>()) {
            face->color = full ? kDisabledTint : Engine::Color::White();
        }
    }

    // The cap and the configured video length are in minutes, so both are turned into seconds to
    // match the time left.
    const double cap = static_cast<double>(boosters.MaxAdBoostDuration()) * 60.0;
    const double left = boosters.AdBoostTimeLeft().TotalSeconds();
    const double next =
        std::max(left, 0.0) + static_cast<double>(static_cast<int>(SDK::RemoteConfig::AdBoostMinutes)) * 60.0;
    // Runs from kEmptyBarX at zero seconds to 0 at the cap: with a cap of 14400 seconds, 3600 put
    // the bar a quarter of the way. A cap of zero counts as full, which also avoids dividing by
    // it.
    auto barX = [cap](double seconds) {
        return static_cast<float>(Utils::MoreMath::Lerp(kEmptyBarX, 0.0, cap > 0.0 ? seconds / cap : 1.0));
    };
    SlideBar(progressBarCurrent, _currentSlide, barX(left), instant);
    // The second bar shows where the time would stand after one more video.
    SlideBar(progressBarNext, _nextSlide, barX(next), instant);
}

void AdBoostScreen::SlideBar(const Engine::Ref<Engine::Node>& bar, Slide& slide, float x, bool instant) {
    Engine::Node* node = bar.Get();
    if (node == nullptr) {
        return;
    }
    // The refresh comes every second: a slide already on its way there keeps going rather than starting
    // over from where it stands, which would never let it arrive.
    const bool sliding = slide.tween && slide.tween->IsActive();
    if (!instant && sliding && std::fabs(slide.target - x) < 1e-4f) {
        return;
    }
    if (slide.tween) {
        slide.tween->Kill();
        slide.tween.reset();
    }
    // Recorded before either way of moving, so the next refresh compares against the newest
    // target.
    slide.target = x;
    Engine::App* app = Engine::App::Of(*this);
    // A bar already within the tolerance is set exactly and needs no tween; the same path serves
    // an instant refresh and a screen without an app.
    if (instant || app == nullptr || std::fabs(node->LocalPosition().x - x) < 1e-4f) {
        Engine::Vector3 position = node->LocalPosition();
        position.x = x;
        node->SetLocalPosition(position);
        return;
    }
    slide.tween = app->Tweens().MoveLocalX(*node, x, kBarSlideSeconds);
}

}  // namespace Interface
