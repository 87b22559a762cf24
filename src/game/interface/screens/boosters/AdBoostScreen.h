#pragma once

#include <string>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "engine/tween/Tween.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Core::Modules {
class BoostersModule;
}  // namespace Core::Modules
namespace Interface::Buttons {
class RewardedButton;
}  // namespace Interface::Buttons

namespace Interface {

// Sells the ad boost: each rewarded video adds "ad_boost_minutes" of the "ad_boost_multiplier", up to its
// cap. Two bars show the time left now and after one more video.
class AdBoostScreen : public InterfaceScreen {
public:
    static constexpr const char* kPlacement = "ad_boost";
    // The bars' local x when empty; full is 0.
    static constexpr float kEmptyBarX = -10.775f;
    static constexpr float kBarSlideSeconds = 1.0f;

    Engine::Ref<Engine::Node> activeContainer;
    Engine::Ref<Engine::Node> inactiveContainer;
    std::vector<Engine::Ref<Engine::TextRenderer>> afterBoosterMultiplier;
    Engine::Ref<Engine::TextRenderer> currentMultiplier;
    Engine::Ref<Engine::TextRenderer> timeLeft;
    Engine::Ref<Engine::Node> progressBarCurrent;
    Engine::Ref<Engine::Node> progressBarNext;
    Engine::Ref<Buttons::RewardedButton> enableButton;
    Engine::Ref<Engine::TextRenderer> buttonCaption;
    Engine::Ref<Engine::TextRenderer> activateBoostDescription;
    Engine::Ref<Engine::TextRenderer> addBoostDescription;

    using InterfaceScreen::Hide;
    using InterfaceScreen::Show;

    void Initialize() override;
    void Show() override;
    // Nothing while the screen is hidden; instant puts the bars in place at once instead of sliding them.
    void RefreshState(bool instant);
    void EnableForRewarded(bool isSuccess);

    // "ad_boost_minutes" in hours, as the texts write it.
    static std::string HoursText();
    // The cap's room left for the ad boost, in minutes.
    double RoomMinutes() const;

protected:
    void OnRemove() override;

private:
    struct Slide {
        Engine::TweenHandle tween;
        float target = 0.0f;
    };
    void SlideBar(const Engine::Ref<Engine::Node>& bar, Slide& slide, float x, bool instant);

    Core::Modules::BoostersModule* _boostersModule = nullptr;
    Slide _currentSlide;
    Slide _nextSlide;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Interface
