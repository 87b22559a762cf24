#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"

namespace Engine {
class Animator;
}

namespace Interface::ConfigurableComponents::Rewards {

// The one pop-up that confirms a claimed reward: a bar with an icon and a caption plays its animation, then
// the coins, dollars or diamonds fly to their counter, or the booster flies to the HUD's boosters button.
// It grants nothing: callers add the reward before or while it plays.
//
// Calls that come while one plays wait in line and each plays in turn, with its own texts, flight and
// callback, so a view that cancels two rewards at once or a bundle that pays several in a row never mixes
// them up.
class ClaimAnimation : public Engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kStateName = "Reward_Claim_Animation_2";
    // Of the animation's length.
    static constexpr double kFlightAt = 0.6;
    static constexpr float kBoosterFlightSeconds = 0.6f;
    static constexpr float kBoosterShrinkAt = 0.5f;
    static constexpr float kBoosterShrinkSeconds = 0.3f;
    static constexpr const char* kTweenId = "ClaimAnimation";

    Engine::Ref<Engine::SpriteRenderer> rewardBar;
    Engine::Ref<Engine::TextRenderer> caption;
    // The flight's target; it is shown when a booster flight starts.
    Engine::Ref<Engine::Node> boostersButton;
    std::string coinsBar;
    std::string diamondsBar;
    std::string timeBar;
    std::string dollarsBar;
    // Shown or hidden through its parent, together with the booster's texts.
    Engine::Ref<Engine::SpriteRenderer> boosterIcon;
    Engine::Ref<Engine::SpriteRenderer> diamondsIcon;
    Engine::Ref<Engine::SpriteRenderer> coinsIcon;
    Engine::Ref<Engine::SpriteRenderer> dollarsIcon;
    Engine::Ref<Engine::Node> boosterContainer;
    Engine::Vector3 boosterContainerStart{0.24f, -1.73f, 0.0f};
    Engine::Ref<Engine::TextRenderer> boosterMultiplier;
    // Shown or hidden through its parent.
    Engine::Ref<Engine::TextRenderer> boosterAmount;
    std::string defaultDiamondsSprite;
    Engine::Ref<Engine::Node> backdrop;
    // What the desktop sees of the animation, since its animator has lengths but draws no clips: the bar
    // grows in over the first part of the length and fades out over the last.
    Engine::Ref<Engine::Node> barGroup;
    float growShare = 0.2f;
    float fadeShare = 0.2f;

    // Takes the animator; the first call does it when nothing called it before.
    void Initialize();

    void ShowCoinsAnimation(double amount, Callback callback);
    void ShowDollarsAnimation(double amount, Callback callback);
    void ShowDiamondsAnimation(double amount, const std::string& sprite, Callback callback);
    void ShowDiamondsAnimation(double amount, Callback callback);
    void ShowBoosterAnimation(float multiplier, float duration, Callback callback, int amount,
                              bool showBackdrop);

    // The length of the animator's current state, in seconds.
    float AnimationLength() const;
    // Shown, or with calls still to play.
    bool IsBusy() const { return _playing || !_waiting.empty(); }
    std::size_t WaitingCount() const { return _waiting.size(); }

private:
    enum class Kind : std::uint8_t { Coins, Dollars, Diamonds, Booster };

    struct Request {
        Kind kind = Kind::Coins;
        double amount = 0.0;
        std::string sprite;
        float multiplier = 0.0f;
        float duration = 0.0f;
        int count = 1;
        bool showBackdrop = false;
        Callback callback;
    };

    void Enqueue(Request request);
    void Play(Request request);
    void SetCurrencyLook(const Request& request);
    void SetBoosterLook(const Request& request);
    // Restarts the animator, shows the pop-up and plays the state; the length of that state.
    float StartAnimator();
    void PlayBarLook(float length);
    void FlyCurrency(Kind kind, double amount, std::uint64_t play);
    void FlyBooster(std::uint64_t play);
    void Close(std::uint64_t play);

    Engine::Animator* _animator = nullptr;
    bool _initialized = false;
    bool _playing = false;
    // Counts the plays, so that a step of an earlier play never acts on a later one.
    std::uint64_t _play = 0;
    Callback _callback;
    std::deque<Request> _waiting;
    bool _flightGapLogged = false;
    bool _buttonGapLogged = false;
};

}  // namespace Interface::ConfigurableComponents::Rewards
