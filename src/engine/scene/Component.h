#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/LifeToken.h"
#include "engine/scene/PointerEventData.h"

namespace Engine {

class Node;
class Scene;

// A piece of behaviour or data attached to a Node; the scene drives its lifecycle hooks.
//
// Lifecycle:
// - OnCreate runs once: when the component is added if its node is active in the tree, else on the node's
//   first activation. Enabled or not does not matter for OnCreate.
// - OnEnable runs after OnCreate when the component is enabled, and again on every re-enable or
//   re-activation of the node; OnDisable mirrors it (also before OnRemove).
// - OnStart runs once, at the first Scene::RunStarts at which the component is active and enabled, so
//   always before its first OnFrame. A component created during RunFrames starts at the next RunStarts.
// - OnFrame runs in Scene::RunFrames for started, active and enabled components whose WantsFrame()
//   is true at that moment. Only components whose MayWantFrame() is true when they start are asked at
//   all; by default that is WantsFrame() itself, so a component whose answer changes over its life
//   overrides MayWantFrame to say true.
// - Nothing runs for components of inactive nodes (pause and quit included).
// - OnRemove runs on destroy (of the component or its node) only if OnCreate ran. From the moment of the
//   destroy the component reads as dead (Life() dead, Refs null); its memory is freed at
//   Scene::FlushDestroyed.
// Hooks must not be called from a constructor's point of view: the node is attached after construction,
// so GetNode() is valid from OnCreate on.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Node& GetNode() const { return *_node; }
    // False only inside the constructor, before the node takes the component.
    bool IsAttached() const { return _node != nullptr; }
    Scene& GetScene() const;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }
    // Dies with the component or with its node.
    LifeToken Life() const { return _life.Token(); }
    // Scene-wide creation order of nodes and components.
    std::uint64_t Serial() const { return _serial; }

    virtual bool WantsFrame() const { return false; }
    // Asked once, at OnStart: false keeps the component out of every frame's update walk.
    virtual bool MayWantFrame() const { return WantsFrame(); }

    // Called by the input layer on the components of the node whose collider was hit. A component that
    // overrides them says so here, so that input can pass an event up to the nearest node that handles it.
    virtual bool HandlesPointer() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}

protected:
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFrame(float /*dt*/) {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnRemove() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}

private:
    friend class Node;
    friend class Scene;

    Node* _node = nullptr;
    std::uint64_t _serial = 0;
    Lifetime _life;
    bool _enabled = true;
    bool _created = false;
    // OnEnable was the last of OnEnable/OnDisable to run.
    bool _live = false;
    // Added and not started yet.
    bool _awaitingStart = false;
    // Its index in the scene's update walk; past its end when it is not in it.
    std::size_t _updateSlot = static_cast<std::size_t>(-1);
    // Set by the scene for TapBox, so that cast refreshes need no dynamic_cast.
    bool _isCollider = false;
    bool _destroyed = false;
    // Which of the engine's own kinds the component is (or derives from), set once as it is added.
    static constexpr std::uint8_t kSpriteRendererKind = 1;
    static constexpr std::uint8_t kTextRendererKind = 2;
    static constexpr std::uint8_t kDrawGroupKind = 4;
    static constexpr std::uint8_t kTapBoxKind = 8;
    static constexpr std::uint8_t kCameraKind = 16;
    std::uint8_t _kinds = 0;
};

}  // namespace Engine
