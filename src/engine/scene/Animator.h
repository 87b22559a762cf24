#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {

// A data-driven stand-in for an animation controller: named states with lengths per layer, triggers,
// bools, floats and integers, and an observer that records every call for the headless back end (the
// scene's animator observer sees them too).
// A trigger named like a state plays that state at once; any other trigger stays set until reset.
// The first state added to a layer is its default; disabling and enabling again returns every layer to
// its default state and clears the parameters (the observer then sees "Rebind").
class Animator : public Component {
public:
    using Observer = std::function<void(std::string_view call, std::string_view arg)>;

    float speed = 1.0f;

    void SetObserver(Observer observer) { _observer = std::move(observer); }

    void AddState(std::string name, float lengthSeconds, int layer = 0);
    bool HasState(std::string_view name, int layer = 0) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // An unknown state logs a warning and leaves the layer as it was.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    // "" and 0 for a layer without states.
    std::string_view CurrentStateName(int layer = 0) const;
    // In seconds at speed 1.
    float CurrentStateLength(int layer = 0) const;
    // Where the current state was entered, as Play was told.
    float CurrentNormalizedTime(int layer = 0) const;

protected:
    void OnEnable() override;

private:
    struct State {
        std::string name;
        float length = 0.0f;
    };
    struct StateLayer {
        std::vector<State> states;
        std::size_t current = 0;
        float normalizedTime = 0.0f;
    };

    const State* Current(int layer) const;
    int FindState(const StateLayer& layer, std::string_view name) const;
    void Record(std::string_view call, std::string_view arg) const;

    std::vector<StateLayer> _layers;
    std::vector<std::string> _triggers;
    std::map<std::string, bool, std::less<>> _bools;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, int, std::less<>> _ints;
    Observer _observer;
    bool _enabledBefore = false;
};

}  // namespace Engine
