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

    bool WantsFrame() const override { return _wantsUpdate; }
    // Its answer changes, so it must stay on the update walk.
    bool MayWantFrame() const override { return true; }
    void SetWantsUpdate(bool wants) { _wantsUpdate = wants; }

protected:
    void OnCreate() override { Write("OnCreate"); }
    void OnStart() override {
        Write("Start");
        if (onStart) {
            onStart();
        }
    }
    void OnFrame(float dt) override {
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
    void OnRemove() override {
        Write("OnRemove");
        if (onDestroy) {
            onDestroy();
        }
    }
    void OnAppPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }
    void OnAppQuit() override { Write("Quit"); }

private:
    void Write(const char* hook) { _log.push_back(_label + "." + hook); }

    std::vector<std::string>& _log;
    std::string _label;
    bool _wantsUpdate;
};

// One frame of the app loop as far as the scene is concerned.
inline void RunFrame(Scene& scene, float dt = 0.1f) {
    scene.RunStarts();
    scene.RunFrames(dt);
    scene.FlushDestroyed();
}

}  // namespace Engine::Testing
