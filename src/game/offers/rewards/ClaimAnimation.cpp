/*
 * Plays claim pop-ups strictly one after another. The Show methods pack their arguments into a
 * Request; Enqueue plays or queues it, and Play sets the look, starts the animator and schedules
 * the rest. A currency play launches its flight partway and closes at the end of the length, while
 * a booster play only starts its flight there and closes when that is done. Delayed steps carry
 * the number of their play, and Close is the single exit: it runs the callback and starts the next
 * request.
 */
#include "game/offers/rewards/ClaimAnimation.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Animator.h"
#include "engine/text/InvariantNumber.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Game.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/ParticleModule.h"
#include "game/utils/CalcUtils.h"
#include "game/utils/FloatExtensions.h"

namespace Interface::ConfigurableComponents::Rewards {
namespace {

// The bar group's starting scale in x and y; PlayBarLook grows it from here to 1.
constexpr float kGrowFrom = 0.4f;

void SetShown(Engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->SetActive(shown);
    }
}

template <class T>
void SetShown(const Engine::Ref<T>& renderer, bool shown) {
    if (T* found = renderer.Get()) {
        found->GetNode().SetActive(shown);
    }
}

// Null when the reference is empty or its node has no parent; SetShown takes null as nothing to
// do.
template <class T>
Engine::Node* ParentOf(const Engine::Ref<T>& renderer) {
    T* found = renderer.Get();
    return found != nullptr ? found->GetNode().Parent() : nullptr;
}

void SetText(const Engine::Ref<Engine::TextRenderer>& text, std::string value) {
    if (auto* found = text.Get()) {
        found->text = std::move(value);
    }
}

void SetSprite(const Engine::Ref<Engine::SpriteRenderer>& renderer, const std::string& sprite) {
    if (auto* found = renderer.Get()) {
        found->sprite = sprite;
    }
}

}  // namespace

// A node without an animator leaves the pointer null, and its plays then have a length of 0.
void ClaimAnimation::Initialize() {
    _animator = GetNode().GetComponent<Engine::Animator>();
    _initialized = true;
}

void ClaimAnimation::ShowCoinsAnimation(double amount, Callback callback) {
    Request request;
    request.kind = Kind::Coins;
    request.amount = amount;
    request.callback = std::move(callback);
    Enqueue(std::move(request));
}

void ClaimAnimation::ShowDollarsAnimation(double amount, Callback callback) {
    Request request;
    request.kind = Kind::Dollars;
    request.amount = amount;
    request.callback = std::move(callback);
    Enqueue(std::move(request));
}

void ClaimAnimation::ShowDiamondsAnimation(double amount, const std::string& sprite, Callback callback) {
    Request request;
    request.kind = Kind::Diamonds;
    request.amount = amount;
    request.sprite = sprite;
    request.callback = std::move(callback);
    Enqueue(std::move(request));
}

void ClaimAnimation::ShowDiamondsAnimation(double amount, Callback callback) {
    ShowDiamondsAnimation(amount, defaultDiamondsSprite, std::move(callback));
}

void ClaimAnimation::ShowBoosterAnimation(float multiplier, float duration, Callback callback, int amount,
                                          bool showBackdrop) {
    Request request;
    request.kind = Kind::Booster;
    request.multiplier = multiplier;
    request.duration = duration;
    request.count = amount;
    request.showBackdrop = showBackdrop;
    request.callback = std::move(callback);
    Enqueue(std::move(request));
}

float ClaimAnimation::AnimationLength() const {
    return _animator != nullptr ? _animator->CurrentStateLength(0) : 0.0f;
}

// _playing stays true while Close runs a callback, so a reward requested from inside one is queued
// too and cannot overwrite the play that is ending.
void ClaimAnimation::Enqueue(Request request) {
    if (_playing) {
        _waiting.push_back(std::move(request));
        return;
    }
    Play(std::move(request));
}

void ClaimAnimation::Play(Request request) {
    if (!_initialized) {
        Initialize();
    }
    _playing = true;
    // A step scheduled by play 3 finds 4 here once the next play has begun, and does nothing.
    const std::uint64_t play = ++_play;
    _callback = std::move(request.callback);
    if (request.kind == Kind::Booster) {
        SetBoosterLook(request);
    } else {
        SetCurrencyLook(request);
    }
    if (request.kind == Kind::Booster) {
        SetShown(boostersButton.Get(), true);
    }
    // The look is complete before this call activates the node, so the pop-up does not appear with
    // the previous reward's icon and texts.
    const float length = StartAnimator();
    PlayBarLook(length);

    Engine::App* app = Engine::App::Of(*this);
    // With no scheduler nothing would ever end this play, so it closes directly; the callback
    // still runs and the line moves on.
    if (app == nullptr) {
        Engine::Log::Warning("ClaimAnimation: no app to play in; it closes at once");
        Close(play);
        return;
    }
    Engine::Scheduler& scheduler = app->GetScheduler();
    if (request.kind == Kind::Booster) {
        scheduler.After(
            length, [this, play] { FlyBooster(play); }, {}, Life());
        return;
    }
    // Copied out because the request is gone by the time the scheduled steps run.
    const Kind kind = request.kind;
    const double amount = request.amount;
    // With a length of 2 seconds the flight starts at 1.2 and the pop-up closes at 2, without
    // waiting for the particles.
    scheduler.After(
        length * kFlightAt, [this, kind, amount, play] { FlyCurrency(kind, amount, play); }, {}, Life());
    scheduler.After(
        length, [this, play] { Close(play); }, {}, Life());
}

void ClaimAnimation::SetCurrencyLook(const Request& request) {
    SetShown(coinsIcon, request.kind == Kind::Coins);
    SetShown(dollarsIcon, request.kind == Kind::Dollars);
    SetShown(diamondsIcon, request.kind == Kind::Diamonds);
    SetShown(ParentOf(boosterIcon), false);
    if (request.kind == Kind::Diamonds) {
        SetSprite(diamondsIcon, request.sprite);
    }
    switch (request.kind) {
        case Kind::Coins:
            SetSprite(rewardBar, coinsBar);
            break;
        case Kind::Dollars:
            SetSprite(rewardBar, dollarsBar);
            break;
        // Only diamonds get here, since boosters take SetBoosterLook instead.
        default:
            SetSprite(rewardBar, diamondsBar);
            break;
    }
    // Diamonds are few enough to be read whole; coins and dollars take the short form.
    SetText(caption, request.kind == Kind::Diamonds ? Engine::InvariantNumber::ToString(request.amount)
                                                    : Utils::CalcUtils::FormatNumber(request.amount, false));
}

void ClaimAnimation::SetBoosterLook(const Request& request) {
    SetShown(coinsIcon, false);
    SetShown(diamondsIcon, false);
    SetShown(dollarsIcon, false);
    SetShown(ParentOf(boosterIcon), true);
    SetShown(backdrop.Get(), request.showBackdrop);
    // The previous flight left the container at the button and shrunk to 0, so its scale and place
    // are restored.
    if (Engine::Node* container = boosterContainer.Get()) {
        container->SetLocalScale({1.0f, 1.0f, 1.0f});
        container->SetLocalPosition(boosterContainerStart);
    }
    SetText(boosterMultiplier, Engine::InvariantNumber::ToString(request.multiplier) + "x");
    if (auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>()) {
        SetSprite(boosterIcon, boosters->GetBoosterIcon(request.multiplier));
    }
    SetSprite(rewardBar, timeBar);
    SetText(caption, Utils::Extensions::FloatExtensions::FormatMinutes(request.duration));
    // A count of 1 hides the amount; a count of 3 shows "x3".
    SetShown(ParentOf(boosterAmount), request.count > 1);
    SetText(boosterAmount, "x" + Engine::InvariantNumber::ToString(request.count));
}

float ClaimAnimation::StartAnimator() {
    if (_animator != nullptr) {
        _animator->SetEnabled(false);
        _animator->SetEnabled(true);
    }
    GetNode().SetActive(true);
    // A length of 0 makes the scheduled steps due at once instead of leaving the pop-up open.
    if (_animator == nullptr) {
        return 0.0f;
    }
    _animator->Play(kStateName);
    // Read after Play, because AnimationLength reports the current state, which before that call
    // could be another one.
    return AnimationLength();
}

void ClaimAnimation::PlayBarLook(float length) {
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return;
    }
    Engine::TweenManager& tweens = app->Tweens();
    // The tweens below share this id, so leftovers of an earlier play are stopped before they
    // compete for the same scale and alpha.
    tweens.Kill(kTweenId);
    if (Engine::Node* group = barGroup.Get()) {
        group->SetLocalScale({kGrowFrom, kGrowFrom, 1.0f});
        tweens.Scale(*group, 1.0f, length * growShare)->SetId(kTweenId);
    }
    // With a length of 2 and a fadeShare of 0.2 the fade lasts 0.4 seconds and starts at 1.6,
    // ending together with the length.
    const float fade = length * fadeShare;
    if (auto* bar = rewardBar.Get()) {
        // The last fade ended at 0, so the bar would stay invisible without this.
        bar->SetAlpha(1.0f);
        tweens.Fade(*bar, 0.0f, fade)->SetDelay(length - fade).SetId(kTweenId);
    }
    if (auto* text = caption.Get()) {
        text->SetAlpha(1.0f);
        tweens.Fade(*text, 0.0f, fade)->SetDelay(length - fade).SetId(kTweenId);
    }
}

void ClaimAnimation::FlyCurrency(Kind kind, double amount, std::uint64_t play) {
    if (!_playing || play != _play) {
        return;
    }
    auto* particles = Core::Game::TryGet<Core::Modules::ParticleModule>();
    // Costs only the flight: Close is scheduled separately, so the callback still runs. The flag
    // limits the warning to one per component.
    if (particles == nullptr) {
        if (!_flightGapLogged) {
            _flightGapLogged = true;
            Engine::Log::Warning("ClaimAnimation: no particle module to fly the reward to its counter");
        }
        return;
    }
    const Engine::Ref<Engine::SpriteRenderer>& icon =
        kind == Kind::Coins ? coinsIcon : (kind == Kind::Dollars ? dollarsIcon : diamondsIcon);
    const Engine::Vector2 start = icon.Get() != nullptr ? icon->GetNode().Position().XY() : Engine::Vector2();
    // Only std::logic_error and its subclasses are absorbed here; other exceptions leave the
    // function.
    try {
        switch (kind) {
            case Kind::Coins:
                particles->PlayCoinsEffect(amount, start);
                break;
            case Kind::Dollars:
                particles->PlayDollarsEffect(amount, start);
                break;
            default:
                particles->PlayDiamondsEffect(amount, start);
                break;
        }
    } catch (const std::logic_error& error) {
        // The reward is already added; without a flight the counter simply shows it at its next refresh.
        if (!_flightGapLogged) {
            _flightGapLogged = true;
            Engine::Log::Warning(std::string("ClaimAnimation: the flight cannot start: ") + error.what());
        }
    }
}

void ClaimAnimation::FlyBooster(std::uint64_t play) {
    if (!_playing || play != _play) {
        return;
    }
    Engine::App* app = Engine::App::Of(*this);
    Engine::Node* container = boosterContainer.Get();
    // No other step would end a booster play, so it has to close here when nothing can fly.
    if (app == nullptr || container == nullptr) {
        Close(play);
        return;
    }
    Engine::TweenManager& tweens = app->Tweens();
    auto sequence = tweens.Sequence();
    if (const Engine::Node* button = boostersButton.Get()) {
        sequence->Append(tweens.Move(*container, button->Position(), kBoosterFlightSeconds));
    } else {
        if (!_buttonGapLogged) {
            _buttonGapLogged = true;
            Engine::Log::Warning("ClaimAnimation: no boosters button to fly the booster to");
        }
        // Fills the same 0.6 seconds as the flight, so the shrink and the closing keep their
        // timing.
        sequence->AppendInterval(kBoosterFlightSeconds);
    }
    // Starts at 0.5 seconds, during the last tenth of the flight, and runs until 0.8.
    sequence->Insert(kBoosterShrinkAt, tweens.Scale(*container, 0.0f, kBoosterShrinkSeconds));
    // The lambda holds a plain this, so the token is asked first whether the component still
    // exists.
    Engine::LifeToken life = Life();
    sequence->OnComplete([this, life, play] {
        if (life.IsAlive()) {
            Close(play);
        }
    });
}

void ClaimAnimation::Close(std::uint64_t play) {
    // A second close of the same play stops here, either because nothing is playing or because a
    // newer number is.
    if (!_playing || play != _play) {
        return;
    }
    if (Engine::App* app = Engine::App::Of(*this)) {
        app->Tweens().Kill(kTweenId);
    }
    GetNode().SetActive(false);
    SetShown(backdrop.Get(), false);
    // Calls made by the callback wait behind those already waiting.
    Callback done = std::move(_callback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    _callback = nullptr;
    if (done) {
        // An exception escaping here would leave _playing true, and later requests would wait
        // forever.
        try {
            done();
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("ClaimAnimation: the callback failed: ") + error.what());
        }
    }
    _playing = false;
    if (!_waiting.empty()) {
        // Taken off the line before Play, which without an app reaches Close again at once and
        // must then find the following request at the front.
        Request next = std::move(_waiting.front());
        _waiting.pop_front();
        Play(std::move(next));
    }
}

}  // namespace Interface::ConfigurableComponents::Rewards
