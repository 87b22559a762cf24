/*
 * Keeps, per layer, a list of states and the index of the current one, next to triggers and named
 * parameters shared by all layers. SetTrigger and Play move a layer's index; no code here advances
 * time or moves on when a state's length has passed. Every setter reports through Record before it
 * changes anything, so an observer that reads the animator back still sees the old value. Getters
 * are not recorded. States must be added before a trigger or Play can reach them.
 */
#include "engine/scene/Animator.h"

#include <algorithm>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

// The maps compare with std::less<>, so find takes the string_view as it is and a std::string is
// built only for a new name.
template <class Map, class Value>
void Store(Map& map, std::string_view name, Value value) {
    auto it = map.find(name);
    if (it == map.end()) {
        map.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

// A name never stored reads as false or zero, and looking it up does not insert it.
template <class Map>
auto Read(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

// %g keeps six significant digits and drops trailing zeros, so 2.50 under "speed" is reported as
// "speed=2.5"; the stored value is not rounded.
std::string FormatNumber(std::string_view name, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return std::string(name) + "=" + text;
}

}  // namespace

// The animator's own observer hears the call first, then the scene's. An animator not yet attached
// to a node has no scene to ask, hence the IsAttached test.
void Animator::Record(std::string_view call, std::string_view arg) const {
    if (_observer) {
        _observer(call, arg);
    }
    if (IsAttached()) {
        if (const auto& sceneObserver = GetScene().GetAnimatorObserver()) {
            sceneObserver(*this, call, arg);
        }
    }
}

void Animator::AddState(std::string name, float lengthSeconds, int layer) {
    if (layer < 0) {
        return;
    }
    // Adding to layer 2 first also creates layers 0 and 1, which stay without states until some
    // are added.
    if (static_cast<std::size_t>(layer) >= _layers.size()) {
        _layers.resize(static_cast<std::size_t>(layer) + 1);
    }
    _layers[static_cast<std::size_t>(layer)].states.push_back({std::move(name), lengthSeconds});
}

// The first match wins, so a second state with the same name in a layer is never found; -1 means
// none.
int Animator::FindState(const StateLayer& layer, std::string_view name) const {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animator::HasState(std::string_view name, int layer) const {
    return layer >= 0 && static_cast<std::size_t>(layer) < _layers.size() &&
           FindState(_layers[static_cast<std::size_t>(layer)], name) >= 0;
}

void Animator::SetTrigger(std::string_view name) {
    Record("SetTrigger", name);
    bool played = false;
    // Every layer that has a state of this name restarts it from 0, not just the first. Only when
    // no layer does is the name remembered as a set trigger, and at most once.
    for (StateLayer& layer : _layers) {
        const int state = FindState(layer, name);
        if (state >= 0) {
            layer.current = static_cast<std::size_t>(state);
            layer.normalizedTime = 0.0f;
            played = true;
        }
    }
    if (!played && !IsTriggerSet(name)) {
        _triggers.emplace_back(name);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    Record("ResetTrigger", name);
    std::erase(_triggers, name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}

void Animator::SetBool(std::string_view name, bool value) {
    Record("SetBool", std::string(name) + (value ? "=true" : "=false"));
    Store(_bools, name, value);
}

bool Animator::GetBool(std::string_view name) const {
    return Read(_bools, name);
}

void Animator::SetFloat(std::string_view name, float value) {
    Record("SetFloat", FormatNumber(name, value));
    Store(_floats, name, value);
}

float Animator::GetFloat(std::string_view name) const {
    return Read(_floats, name);
}

void Animator::SetInteger(std::string_view name, int value) {
    Record("SetInteger", FormatNumber(name, value));
    Store(_ints, name, value);
}

int Animator::GetInteger(std::string_view name) const {
    return Read(_ints, name);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Record("Play", state);
    // This also checks the layer number, which makes the index and the FindState result below
    // valid.
    if (!HasState(state, layer)) {
        Log::Warning("Animator on \"" + GetNode().Name() + "\": no state \"" + std::string(state) +
                     "\" in layer " + std::to_string(layer));
        return;
    }
    StateLayer& target = _layers[static_cast<std::size_t>(layer)];
    target.current = static_cast<std::size_t>(FindState(target, state));
    target.normalizedTime = normalizedTime;
}

// The pointer leads into the layer's vector, so it must not be kept across AddState, which may
// move the states; the view from CurrentStateName has the same limit.
const Animator::State* Animator::Current(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= _layers.size()) {
        return nullptr;
    }
    const StateLayer& l = _layers[static_cast<std::size_t>(layer)];
    return l.states.empty() ? nullptr : &l.states[l.current];
}

std::string_view Animator::CurrentStateName(int layer) const {
    const State* state = Current(layer);
    return state != nullptr ? std::string_view(state->name) : std::string_view{};
}

float Animator::CurrentStateLength(int layer) const {
    const State* state = Current(layer);
    return state != nullptr ? state->length : 0.0f;
}

float Animator::CurrentNormalizedTime(int layer) const {
    // A non-null state proves that the layer exists, so it can be indexed without another check.
    return Current(layer) != nullptr ? _layers[static_cast<std::size_t>(layer)].normalizedTime : 0.0f;
}

void Animator::OnEnable() {
    // The first enable resets nothing, which keeps triggers, parameters and a played state that
    // were set before it.
    if (!_enabledBefore) {
        _enabledBefore = true;
        return;
    }
    for (StateLayer& layer : _layers) {
        // Index 0 is the first state added. In a layer without states it points at nothing, which
        // is why Current tests for an empty list.
        layer.current = 0;
        layer.normalizedTime = 0.0f;
    }
    _triggers.clear();
    _bools.clear();
    _floats.clear();
    _ints.clear();
    Record("Rebind", "");
}

}  // namespace Engine
