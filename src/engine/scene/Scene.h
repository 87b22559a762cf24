#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ColliderPlane.h"
#include "engine/scene/Component.h"
#include "engine/scene/DrawItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/SortKey.h"

namespace Engine {

class Animator;
class AudioSink;
class TapBox;
class Camera;
class SpriteRenderer;
class TextRenderer;

// Owns the tree of nodes and drives the lifecycle of their components for the app loop.
// Destroying is deferred: a destroyed node or component is dead at once (hooks run, Refs read null, it
// leaves the tree and every query) and its memory is freed at FlushDestroyed, which the app loop calls at
// the end of the frame. Handlers may create and destroy nodes and components at any time.
class Scene {
public:
    using NodeTemplate = std::function<Node&(Scene&, Node* parent)>;
    using AnimatorObserver =
        std::function<void(const Animator& animator, std::string_view call, std::string_view arg)>;

    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Frees everything without running hooks; call ClearForLoad or NotifyQuit first for those.
    ~Scene();

    Node& CreateNode(std::string name, Node* parent = nullptr);
    Node& Spawn(const NodeTemplate& nodeTemplate, Node* parent = nullptr) {
        return nodeTemplate(*this, parent);
    }
    // A second destroy of the same node is a no-op.
    void Destroy(Node& node);
    void Destroy(Component& component);
    // Does nothing when called from inside a hook; the next call frees what is pending.
    void FlushDestroyed();

    // First live node of that name, depth-first over the roots in order, inactive nodes included.
    Node* Find(std::string_view name) const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = true) const {
        std::vector<T*> found;
        for (const Node* root : _roots) {
            root->AppendComponentsInChildren(found, includeInactive);
        }
        return found;
    }
    std::span<Node* const> Roots() const { return _roots; }
    // Every camera in creation order, inactive ones included; one destroyed this frame stays listed (as
    // destroyed) until the flush, so iterating is safe while handlers destroy cameras.
    std::span<Camera* const> Cameras() const { return _cameras; }
    // Live nodes; destroyed ones waiting for the flush are not counted.
    std::size_t NodeCount() const { return _liveNodes; }

    // A kept node survives ClearForLoad together with its subtree; a kept node under a cleared root is
    // moved to the top level first (world position stays).
    void KeepAcrossLoads(Node& node) { node._keepAcrossLoads = true; }
    void ClearForLoad();

    // The app loop, once a frame: RunStarts, RunFrames, ..., FlushDestroyed.
    void RunStarts();
    void RunFrames(float dt);
    // Reaches live components on nodes active in the tree, enabled or not; pausing also pauses the sink.
    void NotifyPause(bool paused);
    void NotifyQuit();

    // Active, enabled sprite and text renderers on layers the camera draws, in draw order: sorting layer,
    // order in layer, creation; a DrawGroup sorts its subtree as one unit at its own layer and order.
    void CollectDrawables(const Camera& camera, std::vector<DrawItem>& out) const;
    // The draw-order key of a renderer on that node, as CollectDrawables uses it.
    SortKey SortKeyFor(const Node& node, int layerOrder, int order, std::uint64_t serial) const;

    // Point casts cache collider geometry: a moved node refreshes only its own colliders, anything else
    // that changes collision (activation, enable, layer, shape, add, destroy) rebuilds the whole cache.
    // The API calls this itself; only a caller reshaping collision some other way needs it.
    void InvalidateCasts() { _castRebuild = true; }

    void SetAudioSink(AudioSink* sink) { _audioSink = sink; }
    AudioSink* GetAudioSink() const { return _audioSink; }
    // Sees the calls of every animator in the scene, those made later included, besides each animator's
    // own observer: the headless back end records them without hooking animators one by one.
    void SetAnimatorObserver(AnimatorObserver observer) { _animatorObserver = std::move(observer); }
    const AnimatorObserver& GetAnimatorObserver() const { return _animatorObserver; }
    // An opaque slot for the app layer.
    void SetUserData(std::shared_ptr<void> data) { _userData = std::move(data); }
    const std::shared_ptr<void>& UserData() const { return _userData; }

private:
    friend class Component;
    friend class Node;
    friend class PointCasts;

    // Counts hook calls in progress so that FlushDestroyed never frees something a caller still uses.
    class HookScope {
    public:
        explicit HookScope(const Scene& scene) : _scene(scene) { ++_scene._hookDepth; }
        ~HookScope() { --_scene._hookDepth; }
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;

    private:
        const Scene& _scene;
    };

    std::uint64_t NextSerial() { return ++_lastSerial; }
    void OnComponentAdded(Component& component);
    void SyncComponent(Component& component);
    void RefreshActivation(Node& root);
    void MarkUpdatable(const Component& component);
    // The update walk over every slot from `first` on, reading each live flag as it reaches it.
    void RunFramesFrom(std::size_t first, std::size_t count, float dt);
    void MarkComponentDead(Component& component);
    void RunDestroyHooks(Component& component);
    void Unlink(Node& node);
    // The eligible colliders flattened for casting, brought up to date first.
    const std::vector<ColliderPlane>& CastPlanes() const;
    // A node with colliders whose world matrix just went stale.
    void QueueCastRefresh(Node& node);
    // The sorting a point cast compares: the collider's sprite, on its node or the nearest parent.
    SortKey PickKey(const TapBox& collider) const;

    std::vector<std::unique_ptr<Node>> _nodes;
    std::vector<Node*> _roots;
    std::vector<Component*> _pendingStart;
    // A component in _pendingStart may start at the next RunStarts.
    bool _startsDue = false;
    std::vector<Component*> _startBatch;
    std::vector<Component*> _updatable;
    // Whether each of _updatable is live (enabled in an active node), kept by the component's slot.
    std::vector<std::uint8_t> _updatableLive;
    // The live ones of _updatable, in its order: what a frame walks while no hook changes a live flag. It
    // is rebuilt before a walk once a flag or the list changed.
    std::vector<Component*> _frameWalk;
    bool _frameWalkStale = true;
    std::vector<Node*> _nodesWithDeadComponents;
    // Room kept for RefreshActivation's lists between calls; a nested call finds it taken and uses its own.
    std::vector<Node*> _activationChanged;
    std::vector<Node*> _activationPending;
    std::vector<TapBox*> _colliders;
    std::vector<Camera*> _cameras;
    std::vector<SpriteRenderer*> _sprites;
    std::vector<TextRenderer*> _texts;
    std::size_t _liveNodes = 0;
    std::size_t _liveDrawGroups = 0;
    std::uint64_t _lastSerial = 0;
    mutable std::vector<ColliderPlane> _castPlanes;
    mutable std::vector<Node*> _castRefresh;
    mutable bool _castRebuild = true;
    mutable int _hookDepth = 0;
    bool _flushPending = false;
    bool _runningStarts = false;
    bool _runningUpdates = false;
    AudioSink* _audioSink = nullptr;
    AnimatorObserver _animatorObserver;
    std::shared_ptr<void> _userData;
};

}  // namespace Engine
