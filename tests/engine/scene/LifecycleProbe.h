#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace Engine::Testing {

// Writes every hook it receives as "<label>.<Hook>" into a shared log; handlers may be injected.
class LifecycleProbe : public Component {
public:
    LifecycleProbe(std::vector<std::string>& log, std::string label, bool wantsUpdate = true)
        : _log(log), _label(std::move(label)), _wantsUpdate(wantsUpdate) {}

    std::function<void(float)> onUpdate;
    std::function<void()> onStart;
    std::function<void()> onEnable;
    std::function<void()> onDestroy;

    bool WantsUpdate() const override { return _wantsUpdate; }
    // Its answer changes, so it must stay on the update walk.
    bool MayWantUpdate() const override { return true; }
    void SetWantsUpdate(bool wants) { _wantsUpdate = wants; }

protected:
    void Awake() override { Write("Awake"); }
    void Start() override {
        Write("Start");
        if (onStart) {
            onStart();
        }
    }
    void Update(float dt) override {
        Write("Update");
        if (onUpdate) {
            onUpdate(dt);
        }
    }
    void OnEnable() override {
        Write("OnEnable");
        if (onEnable) {
            onEnable();
        }
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override {
        Write("OnDestroy");
        if (onDestroy) {
            onDestroy();
        }
    }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Write("Quit"); }

private:
    void Write(const char* hook) { _log.push_back(_label + "." + hook); }

    std::vector<std::string>& _log;
    std::string _label;
    bool _wantsUpdate;
};

// One frame of the app loop as far as the scene is concerned.
inline void RunFrame(Scene& scene, float dt = 0.1f) {
    scene.RunStarts();
    scene.RunUpdates(dt);
    scene.FlushDestroyed();
}

}  // namespace Engine::Testing
