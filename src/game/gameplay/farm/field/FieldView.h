#pragma once

#include <cstdint>
#include <optional>

#include "engine/events/Subscription.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/scheduler/Scheduler.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/buttons/RewardedButton.h"

namespace Gameplay::Farm {

class Field;

// How a field looks: bought or buyable or locked, its names and prices, and the ad counter that slides
// in once the previous field has been bought for a while.
class FieldView : public Engine::Component {
public:
    static constexpr const char* kAdPlacement = "field_ad_counter";
    static constexpr float kButtonsShownY = -2.3f;
    static constexpr float kAdShownX = 0.5f;
    static constexpr float kAdHiddenX = 12.0f;
    static constexpr float kSlideSeconds = 1.0f;

    Engine::Ref<Engine::Node> lockedSprite;
    Engine::Ref<Engine::Node> activeContainer;
    Engine::Ref<Engine::Node> inactiveContainer;
    Engine::Ref<Engine::TextRenderer> unlockedFieldName;
    Engine::Ref<Engine::TextRenderer> lockedFieldName;
    Engine::Ref<Engine::TextRenderer> diamondCost;
    Engine::Ref<Interface::Buttons::ActionButton> purchaseForHc;
    Engine::Ref<Interface::Buttons::PurchaseButton> purchaseButton;
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    Engine::Ref<Engine::Node> adContainer;
    Engine::Ref<Engine::Node> buttonsContainer;
    Engine::Ref<Interface::Buttons::RewardedButton> adCounterButton;
    Engine::Ref<Engine::TextRenderer> adCounter;

    void Refresh();
    void SetVegetableName();
    // Whether the field's ground is on the farm camera.
    bool IsVisible() const;
    // The same answer, for a caller that already holds the frame and the farm camera's view (null without
    // a farm camera); within a frame, whoever asks first works it out for all.
    bool IsVisibleAt(std::int64_t frame, const Engine::Rect* cameraView) const {
        if (frame != _visibleFrame) {
            _visible = IsGroundIn(cameraView);
            _visibleFrame = frame;
        }
        return _visible;
    }
    // The world rectangle the farm camera sees; none without a farm camera.
    static std::optional<Engine::Rect> FarmCameraView();
    bool ShowInactiveField() const;
    bool ShowAdCounter() const;
    bool IsAdCounterShown() const { return _counterVisible; }
    // The periodic look at whether the ad counter may slide in.
    void CheckAdCounter();
    void OnAdFinish(bool rewarded);

protected:
    void OnStart() override;
    void OnRemove() override;

private:
    bool IsGroundOnCamera() const;
    bool IsGroundIn(const Engine::Rect* cameraView) const;
    Engine::Rect GroundBounds(const Engine::SpriteRenderer& ground) const;
    Field* OwnField() const;
    Field* PreviousField() const;
    void OnGameReady();
    void SetDiamondPrice();
    void SetCoinPrice();
    void WriteAdCounter();
    void ResetAdCounter();

    Engine::Ref<Field> _field;
    Engine::Ref<Field> _previous;
    bool _counterVisible = false;
    bool _ready = false;
    Engine::RoutineHandle _check;
    Engine::Subscription _ownPurchase;
    Engine::Subscription _previousPurchase;
    Engine::Subscription _gateFinish;
    Engine::Subscription _language;
    Engine::Subscription _location;
    Engine::Subscription _gameReady;
    Engine::Subscription _adFinish;
    // The field's vegetables and its seeding both ask within a frame; the answer is worked out once a frame.
    mutable std::int64_t _visibleFrame = -1;
    mutable bool _visible = false;
    // The ground's world bounds, kept while its renderer, size and world transform stay the same: fields
    // stand still, and working the bounds out was most of the check.
    mutable bool _boundsKnown = false;
    mutable std::uint64_t _boundsSerial = 0;
    mutable std::uint64_t _boundsVersion = 0;
    mutable Engine::Vector2 _boundsSize{};
    mutable Engine::Rect _bounds{};
};

}  // namespace Gameplay::Farm
