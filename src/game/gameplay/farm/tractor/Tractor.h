#pragma once

#include <map>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/scheduler/Routine.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/farm/tractor/TractorSprites.h"
#include "game/interface/buttons/Button2D.h"

namespace Core::Economy {
class FarmMath;
}
namespace Gameplay::Managers {
class ManagersCollection;
}

namespace Gameplay::Farm {

class Farm;
class Field;

// The carrier of the harvest: it drives from its start at the farm store to the crates of the bought fields,
// loads their coins and brings them back into the store, on every tap or without end under a farm manager.
class Tractor : public Interface::Buttons::Button2D {
public:
    static constexpr const char* CoroutineTag = "tractor";
    static constexpr const char* kPremiumKey = "premium_tractor";
    static constexpr double kWaitingPollSeconds = 0.5;
    static constexpr int kMaxCapacitySteps = 10;
    // The bar art slides from here (empty) to 0 (full) along its frame's local x.
    static constexpr float kBarEmptyX = -1.7f;
    static constexpr float kCapacityBarSeconds = 0.1f;

    Engine::Ref<Engine::SpriteRenderer> driverHeadRenderer;
    Engine::Ref<Engine::SpriteRenderer> driverBodyRenderer;
    Engine::Ref<Engine::SpriteRenderer> frontRenderer;
    Engine::Ref<Engine::SpriteRenderer> backRenderer;
    // Moved along its local x; its parent node is the bar's frame.
    Engine::Ref<Engine::SpriteRenderer> progressBar;
    Engine::Ref<Engine::TextRenderer> coinsDisplay;
    Engine::Ref<Engine::SpriteRenderer> driverEmoji;
    // Keyed by the premium flag.
    std::map<bool, TractorSprites> sprites;

    Engine::Event<> OnCycleStart;
    Engine::Event<> OnCycleEnd;

    Tractor();
    ~Tractor() override;

    void OnTap() override;
    // Bought once: the premium look, faster legs and loads from now on.
    void EnablePremiumTractor();
    static bool IsPremium();

    bool TapEnabled() const { return _tapEnabled; }
    void SetTapEnabled(bool enabled) { _tapEnabled = enabled; }

    bool IsActive() const { return _isActive; }
    // Not saved: a state reset drops it.
    double LoadedCoins() const { return _loadedCoins; }
    double CurrentCapacity() const { return _currentCapacity; }
    double CurrentLoadingPerSecond() const { return _currentLoadingPerSecond; }
    float CurrentSpeedPerUnit() const { return _currentSpeedPerUnit; }
    float UnloadPosition() const { return _unloadPosition; }

    // Unbounded under the default loading rule.
    double CapacityLeft() const;
    bool IsFull() const;
    // Only crates the tractor can reach count: picking ends at the first field not bought, and a crate
    // beyond it would send a managed tractor on empty runs without end.
    bool CanPickVegetables() const;
    // Both multiply durations.
    float DrivingMultiplier() const;
    float LoadingMultiplier() const;

    // The farm's, from game ready on; null before.
    Core::Economy::FarmMath* MathParams() const;
    Managers::ManagersCollection* ManagersCollection() const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Engine::Routine Run();
    Engine::Routine ProcessField(Engine::Ref<Field> field, int index);
    Engine::Routine LoadTimed(Engine::Ref<Field> field, int index);
    Engine::Routine LoadByCapacity(Engine::Ref<Field> field);
    Engine::Routine Unload();
    Engine::Routine Drive(float targetY);

    void SetUpOnGameReady();
    void StartRun();
    void StartByManager();
    void ResetState();
    bool HasAssignedManager() const;
    const std::vector<Engine::Ref<Field>>& Fields() const;
    Farm* StoreFarm() const;

    void TakeRunParameters();
    void SetLoadedCoins(double coins);
    void SetIsActive(bool active);
    void UpdateEmoji();
    void UpdateCapacityBar();
    void SetTimedBar(float progress, float seconds);
    void MoveBar(float progress, float seconds);
    void ApplySprites();
    void SetHeadBack(bool back);
    void RefreshLegTimeScale();

    bool _tapEnabled = true;
    bool _isActive = false;
    bool _headBack = false;
    double _loadedCoins = 0.0;
    double _currentCapacity = 0.0;
    double _currentLoadingPerSecond = 0.0;
    float _currentSpeedPerUnit = 0.0f;
    float _unloadPosition = 0.0f;
    Engine::Ref<Farm> _farm;
    Engine::TweenHandle _leg;
    Engine::TweenHandle _barTween;
    Engine::Subscription _stateReset;
    Engine::Subscription _gameReady;
    Engine::Subscription _locationChange;
    Engine::Subscription _assignedManagerChange;
    Engine::Subscription _managerStateChange;
};

}  // namespace Gameplay::Farm
