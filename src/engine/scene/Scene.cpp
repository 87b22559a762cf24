/*
 * Owns the nodes and decides when component hooks run. A new component is registered, then
 * SyncComponent creates and enables it once its node is active; RunStarts later starts it and
 * gives it an update slot, and RunFrames walks those slots. Destroying marks things dead at once
 * and runs their last hooks, but the memory and list entries stay until FlushDestroyed, so code
 * that walks the lists has to test for dead entries. Cast planes and the draw list are derived
 * from the same component lists when asked for.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <utility>

#include "engine/core/Prefetch.h"
#include "engine/log/Log.h"
#include "engine/scene/AudioSink.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DrawGroup.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"

namespace Engine {
namespace {

// How far ahead the update walk asks for components.
constexpr std::size_t kFrameLookAhead = 4;

// Parents come before their children, which is also the order Destroy runs the hooks in.
void CollectSubtree(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (Node* child : node.Children()) {
        CollectSubtree(*child, out);
    }
}

// Looks at the node's first live group only: if that one is disabled, a second, enabled group on
// the same node does not count.
const DrawGroup* EnabledGroup(const Node& node) {
    const DrawGroup* group = node.GetComponent<DrawGroup>();
    return group != nullptr && group->Enabled() ? group : nullptr;
}

}  // namespace

Scene::~Scene() {
    // Nodes go first, while the rest of the scene they might look at is still whole.
    _nodes.clear();
}

Node& Scene::CreateNode(std::string name, Node* parent) {
    if (parent != nullptr && &parent->_scene != this) {
        Log::Error("CreateNode: \"" + name + "\" was given a parent from another scene; making it a root");
        parent = nullptr;
    }
    // Node's constructor is private, so std::make_unique could not call it.
    auto owned = std::unique_ptr<Node>(new Node(*this, std::move(name), NextSerial()));
    Node& node = *owned;
    _nodes.push_back(std::move(owned));
    ++_liveNodes;
    if (parent != nullptr && !parent->_destroyed) {
        node._parent = parent;
        parent->_children.push_back(&node);
        // Copied directly, without RefreshActivation: a new node has no components whose hooks
        // would need to run.
        node._activeInTree = parent->_activeInTree;
    } else {
        // The node must be in a list even when its parent is dead, because Destroy unlinks it from
        // the roots. The returned reference then stays valid until FlushDestroyed.
        _roots.push_back(&node);
        if (parent != nullptr) {
            // Made under a node that is already dead: it dies with it.
            Destroy(node);
        }
    }
    return node;
}

// The node must still be in its list, since erasing the end iterator is undefined. _parent is left
// as it is, so hooks of a dying node can still walk upwards.
void Scene::Unlink(Node& node) {
    auto& siblings = node.SiblingList();
    siblings.erase(std::find(siblings.begin(), siblings.end(), &node));
}

void Scene::Destroy(Node& node) {
    if (node._destroyed || &node._scene != this) {
        return;
    }
    std::vector<Node*> subtree;
    // Collected before any hook runs, so the set of dying nodes is fixed even if hooks change the
    // tree.
    CollectSubtree(node, subtree);
    Unlink(node);
    std::vector<Component*> dying;
    // The whole subtree is marked dead before the first hook runs, so no hook can find a member
    // that is about to die but still looks alive.
    for (Node* member : subtree) {
        member->_destroyed = true;
        member->_life.End();
        --_liveNodes;
        for (const auto& component : member->_components) {
            // A component removed earlier has its own destroy hooks handled by RemoveComponent; a
            // second round here would repeat them.
            if (!component->_destroyed) {
                MarkComponentDead(*component);
                dying.push_back(component.get());
            }
        }
    }
    // Set here too, because a subtree without live components never reaches MarkComponentDead.
    _flushPending = true;
    for (Component* component : dying) {
        RunDestroyHooks(*component);
    }
}

void Scene::Destroy(Component& component) {
    if (component._node != nullptr) {
        component._node->RemoveComponent(component);
    }
}

// Undoes the counts made in OnComponentAdded, using the flags set there. It must run once per
// component, or the node's counters would drop too far; callers test _destroyed first. The scene's
// lists keep the pointer until FlushDestroyed.
void Scene::MarkComponentDead(Component& component) {
    component._destroyed = true;
    component._life.End();
    _flushPending = true;
    Node& node = *component._node;
    if (component._isCollider) {
        --node._colliders;
        InvalidateCasts();
    }
    if ((component._kinds & Component::kSpriteRendererKind) != 0) {
        --node._spriteRenderers;
    }
    if ((component._kinds & Component::kDrawGroupKind) != 0) {
        --node._drawGroups;
        --_liveDrawGroups;
    }
}

void Scene::RunDestroyHooks(Component& component) {
    HookScope scope(*this);
    if (component._live) {
        // Cleared before OnDisable so that the hook cannot be run twice, and before MarkUpdatable,
        // which copies this flag.
        component._live = false;
        MarkUpdatable(component);
        component.OnDisable();
    }
    // A component whose node was never active has had no OnCreate, and so gets no OnRemove either.
    if (component._created) {
        component.OnRemove();
    }
}

void Scene::FlushDestroyed() {
    // Code further up the call stack may still hold pointers to dead objects while a hook runs, so
    // freeing waits for a later call.
    if (_hookDepth > 0 || !_flushPending) {
        return;
    }
    _flushPending = false;
    auto dead = [](const Component* component) { return component->_destroyed; };
    std::erase_if(_pendingStart, dead);
    // Closes the gaps in place and renumbers the slots: if the middle of three components is dead,
    // the third moves from slot 2 to slot 1. The live flags must move along, as both arrays share
    // one index.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _updatable.size(); ++i) {
        Component* component = _updatable[i];
        if (!component->_destroyed) {
            component->_updateSlot = kept;
            _updatable[kept] = component;
            _updatableLive[kept] = _updatableLive[i];
            ++kept;
        }
    }
    // The frame walk holds raw pointers, some of them to components about to be freed, so it has
    // to be rebuilt.
    if (kept != _updatable.size()) {
        _frameWalkStale = true;
    }
    _updatable.resize(kept);
    _updatableLive.resize(kept);
    std::erase_if(_colliders, dead);
    std::erase_if(_cameras, dead);
    std::erase_if(_sprites, dead);
    std::erase_if(_texts, dead);
    std::vector<std::unique_ptr<Component>> deadComponents;
    // A node may be listed more than once; the second visit finds nothing dead left in its list.
    for (Node* node : _nodesWithDeadComponents) {
        // A dead node is freed whole below, together with its components.
        if (node->_destroyed) {
            continue;
        }
        auto& list = node->_components;
        for (auto& component : list) {
            if (component && component->_destroyed) {
                // Moving out leaves a null entry, which the erase below removes.
                deadComponents.push_back(std::move(component));
            }
        }
        std::erase(list, nullptr);
    }
    _nodesWithDeadComponents.clear();
    // Must come before the nodes are freed, or CastPlanes would follow dangling pointers.
    std::erase_if(_castRefresh, [](const Node* node) { return node->_destroyed; });
    std::vector<std::unique_ptr<Node>> deadNodes;
    for (auto& node : _nodes) {
        if (node->_destroyed) {
            deadNodes.push_back(std::move(node));
        }
    }
    std::erase(_nodes, nullptr);
    // The scene is consistent again before any destructor runs.
    deadComponents.clear();
    deadNodes.clear();
}

Node* Scene::Find(std::string_view name) const {
    // Both pushes are reversed so that the first sibling is popped first. With roots A and B, and
    // C and D under A, the order is A, C, D, B. Inactive nodes are found too.
    std::vector<Node*> stack(_roots.rbegin(), _roots.rend());
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        if (node->_name == name) {
            return node;
        }
        stack.insert(stack.end(), node->_children.rbegin(), node->_children.rend());
    }
    return nullptr;
}

void Scene::ClearForLoad() {
    // A copy, because SetParent and Destroy both change _roots during the walk.
    const std::vector<Node*> roots = _roots;
    for (Node* root : roots) {
        // Hooks run for an earlier root may have destroyed this one; its memory is still there
        // until FlushDestroyed.
        if (root->_destroyed || root->_keepAcrossLoads) {
            continue;
        }
        std::vector<Node*> pending(root->_children.begin(), root->_children.end());
        while (!pending.empty()) {
            Node* node = pending.back();
            pending.pop_back();
            if (node->_keepAcrossLoads) {
                // The kept node takes its whole subtree along, so its children are not searched.
                // It becomes a root before the old root is destroyed, and may turn active if only
                // its old parents held it back.
                node->SetParent(nullptr, true);
            } else {
                pending.insert(pending.end(), node->_children.begin(), node->_children.end());
            }
        }
        Destroy(*root);
    }
}

// The type tests are made once, here, and their results stored as flags and counts. A class
// derived from one of these types gets the same flag, which is what makes the static_cast in
// Node::As valid.
void Scene::OnComponentAdded(Component& component) {
    _pendingStart.push_back(&component);
    component._awaitingStart = true;
    _startsDue = true;
    Node& node = *component._node;
    if (auto* collider = dynamic_cast<TapBox*>(&component)) {
        _colliders.push_back(collider);
        component._isCollider = true;
        component._kinds |= Component::kTapBoxKind;
        ++node._colliders;
        InvalidateCasts();
    }
    if (auto* camera = dynamic_cast<Camera*>(&component)) {
        _cameras.push_back(camera);
        component._kinds |= Component::kCameraKind;
    }
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&component)) {
        _sprites.push_back(sprite);
        component._kinds |= Component::kSpriteRendererKind;
        ++node._spriteRenderers;
    }
    if (auto* text = dynamic_cast<TextRenderer*>(&component)) {
        _texts.push_back(text);
        component._kinds |= Component::kTextRendererKind;
    }
    if (dynamic_cast<DrawGroup*>(&component) != nullptr) {
        component._kinds |= Component::kDrawGroupKind;
        ++node._drawGroups;
        ++_liveDrawGroups;
    }
}

// Brings a component's hooks in line with its flags; running it again changes nothing, so callers may
// run it whenever a flag might have changed, even from inside a hook.
void Scene::SyncComponent(Component& component) {
    if (component._destroyed) {
        return;
    }
    HookScope scope(*this);
    const Node& node = *component._node;
    if (!component._created) {
        // OnCreate waits until the node is first active in the tree. The component's own enabled
        // flag does not matter for it.
        if (!node._activeInTree) {
            return;
        }
        component._created = true;
        component.OnCreate();
        // OnCreate may have destroyed its own component.
        if (component._destroyed) {
            return;
        }
    }
    // Worked out after OnCreate, which may have changed either flag.
    const bool wantLive = component._enabled && node._activeInTree;
    // Lets RunStarts walk again: a component put back there as inactive does not set the flag
    // itself.
    if (wantLive && component._awaitingStart) {
        _startsDue = true;
    }
    if (wantLive == component._live) {
        return;
    }
    // Stored before the hook, so a nested call from inside it sees the new state and does not
    // repeat the hook.
    component._live = wantLive;
    MarkUpdatable(component);
    if (wantLive) {
        component.OnEnable();
    } else {
        component.OnDisable();
    }
}

void Scene::MarkUpdatable(const Component& component) {
    // A slot outside the list means there is no flag to update. Otherwise the stale mark also
    // tells a running RunFrames to leave its prepared list.
    if (component._updateSlot < _updatableLive.size()) {
        _updatableLive[component._updateSlot] = component._live ? 1 : 0;
        _frameWalkStale = true;
    }
}

void Scene::RefreshActivation(Node& root) {
    // Hooks below may activate nodes again: the kept room is taken for this call and given back after.
    std::vector<Node*> changed = std::move(_activationChanged);
    std::vector<Node*> pending = std::move(_activationPending);
    changed.clear();
    pending.clear();
    pending.push_back(&root);
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        const bool parentActive = node->_parent == nullptr || node->_parent->_activeInTree;
        const bool active = node->_activeFlag && parentActive;
        // A child depends only on its own flag and its parent's state, so an unchanged node ends
        // the search of its branch. A child switched off by its own flag stays as it was when its
        // parent is deactivated.
        if (active == node->_activeInTree) {
            continue;
        }
        node->_activeInTree = active;
        if (node->_colliders > 0) {
            InvalidateCasts();
        }
        changed.push_back(node);
        pending.insert(pending.end(), node->_children.rbegin(), node->_children.rend());
    }
    // Hooks run only after every flag is settled, so they see the finished tree. If one changes
    // activity again, SyncComponent reads the current flags, and later entries still come out
    // right.
    for (Node* node : changed) {
        if (node->_destroyed) {
            continue;
        }
        // Indexed, with the size read each time, because a hook may add components and move the
        // vector's storage.
        for (std::size_t i = 0; i < node->_components.size(); ++i) {
            SyncComponent(*node->_components[i]);
        }
    }
    changed.clear();
    _activationChanged = std::move(changed);
    _activationPending = std::move(pending);
}

void Scene::RunStarts() {
    // While no waiting component was added or became active and enabled, a walk would only put every one
    // back in the same order, so it is skipped.
    if (_runningStarts || !_startsDue) {
        return;
    }
    // Cleared before the walk, so that a hook that adds or enables a component can ask for another
    // one.
    _startsDue = false;
    _runningStarts = true;
    HookScope scope(*this);
    _startBatch.clear();
    // Components added by a hook go into the emptied _pendingStart and wait for the next call, so
    // the batch does not grow under the loop.
    _startBatch.swap(_pendingStart);
    for (std::size_t i = 0; i < _startBatch.size(); ++i) {
        Component* component = _startBatch[i];
        if (component->_destroyed) {
            continue;
        }
        // IsActiveAndEnabled without the call: a waiting component always has its node.
        if (!component->_enabled || !component->_node->_activeInTree) {
            _pendingStart.push_back(component);
            continue;
        }
        component->_awaitingStart = false;
        if (component->MayWantFrame()) {
            // The slot is given before OnStart, so that a component that disables itself there has
            // its flag updated.
            component->_updateSlot = _updatable.size();
            _updatable.push_back(component);
            _updatableLive.push_back(component->_live ? 1 : 0);
            _frameWalkStale = true;
        }
        component->OnStart();
    }
    _startBatch.clear();
    _runningStarts = false;
}

void Scene::RunFrames(float dt) {
    if (_runningUpdates) {
        return;
    }
    _runningUpdates = true;
    HookScope scope(*this);
    // Started components only: whatever is created now starts next frame and updates after that.
    const std::size_t count = _updatable.size();
    if (_frameWalkStale) {
        _frameWalkStale = false;
        _frameWalk.clear();
        for (std::size_t i = 0; i < count; ++i) {
            if (_updatableLive[i] != 0) {
                _frameWalk.push_back(_updatable[i]);
            }
        }
        if (!_frameWalk.empty()) {
            // Copies of the last one end the list, so that the look-ahead below needs no bound check.
            Component* const last = _frameWalk.back();
            // With two live components A and B the list becomes A, B, B, B, B, B: six entries, of
            // which the first two are visited.
            _frameWalk.insert(_frameWalk.end(), kFrameLookAhead, last);
        }
    }
    // While no hook changes a live flag, the live list is exactly what the walk over every slot would
    // visit. Once one does, the rest of the walk reads every flag as it goes.
    const std::size_t live = _frameWalk.empty() ? 0 : _frameWalk.size() - kFrameLookAhead;
    for (std::size_t k = 0; k < live; ++k) {
        // Components are scattered over the heap and each is touched once here: asking for the ones a
        // few places ahead hides most of the wait for memory.
        PrefetchObject(_frameWalk[k + kFrameLookAhead]);
        Component* component = _frameWalk[k];
        if (!component->_destroyed && component->WantsFrame()) {
            component->OnFrame(dt);
        }
        if (_frameWalkStale) {
            // The prepared list may now be wrong, so the walk goes on by slot. If the component in
            // slot 2 disables the one in slot 5, this resumes at slot 3 and finds slot 5's flag at
            // 0. The stale mark stays set, and the next frame rebuilds the list.
            RunFramesFrom(component->_updateSlot + 1, count, dt);
            break;
        }
    }
    _runningUpdates = false;
}

// The count is the one taken when the frame began, so slots appended since then are left for the
// next frame.
void Scene::RunFramesFrom(std::size_t first, std::size_t count, float dt) {
    for (std::size_t i = first; i < count; ++i) {
        if (i + kFrameLookAhead < count && _updatableLive[i + kFrameLookAhead] != 0) {
            PrefetchObject(_updatable[i + kFrameLookAhead]);
        }
        // The flag follows enabled-and-active-in-tree for every living component (SyncComponent keeps it,
        // and a destroy clears it before its hooks end), so neither the node nor the enabled flag need be
        // read.
        if (_updatableLive[i] == 0) {
            continue;
        }
        Component* component = _updatable[i];
        if (component->_destroyed) {
            continue;
        }
        if (component->WantsFrame()) {
            component->OnFrame(dt);
        }
    }
}

void Scene::NotifyPause(bool paused) {
    HookScope scope(*this);
    if (_audioSink != nullptr) {
        _audioSink->PauseAll(paused);
    }
    // Nodes and components added by a hook during the walk are past these counts and are not told.
    const std::size_t count = _nodes.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* node = _nodes[i].get();
        const std::size_t components = node->_components.size();
        // The node is tested again at each step, since a hook may destroy or deactivate it.
        // Disabled components are told as well: only dead ones are skipped.
        for (std::size_t j = 0; j < components && !node->_destroyed && node->_activeInTree; ++j) {
            Component* component = node->_components[j].get();
            if (!component->_destroyed) {
                component->OnAppPause(paused);
            }
        }
    }
}

void Scene::NotifyQuit() {
    HookScope scope(*this);
    // The same walk as in NotifyPause, with the same limits on what hooks add or remove.
    const std::size_t count = _nodes.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* node = _nodes[i].get();
        const std::size_t components = node->_components.size();
        for (std::size_t j = 0; j < components && !node->_destroyed && node->_activeInTree; ++j) {
            Component* component = node->_components[j].get();
            if (!component->_destroyed) {
                component->OnAppQuit();
            }
        }
    }
}

// Builds the key from the outermost enabled group inwards, with the item's own order as the last
// level. Two walks are needed because the parent links lead from the inside out, and the slots can
// be numbered only once the groups are counted.
SortKey Scene::SortKeyFor(const Node& node, int layerOrder, int order, std::uint64_t serial) const {
    SortKey key;
    if (_liveDrawGroups > 0) {
        int groups = 0;
        for (const Node* n = &node; n != nullptr; n = n->_parent) {
            if (n->_drawGroups > 0 && EnabledGroup(*n) != nullptr) {
                ++groups;
            }
        }
        // Deeper nesting than the key holds keeps the outermost groups.
        const int skip = std::max(0, groups - static_cast<int>(SortKey::kMaxLevels - 1));
        // One level is held back for the item's own entry, hence kMaxLevels - 1 above.
        const int kept = groups - skip;
        int seen = 0;
        for (const Node* n = &node; n != nullptr; n = n->_parent) {
            const DrawGroup* group = n->_drawGroups > 0 ? EnabledGroup(*n) : nullptr;
            if (group == nullptr) {
                continue;
            }
            if (seen++ < skip) {
                continue;
            }
            // With three groups and one skipped, kept is 2: the innermost is passed over, the
            // middle one gets slot 1 and the outermost slot 0.
            const int slot = kept - (seen - skip);
            key.levels[static_cast<std::size_t>(slot)] = {group->SortingLayerOrder(), group->sortingOrder,
                                                          group->Serial()};
        }
        key.count = static_cast<std::uint8_t>(kept);
    }
    key.levels[key.count++] = {layerOrder, order, serial};
    return key;
}

void Scene::QueueCastRefresh(Node& node) {
    // The flag keeps a node in the queue once, however often it moves between two casts.
    if (!node._castQueued) {
        node._castQueued = true;
        _castRefresh.push_back(&node);
    }
}

// Brings the planes up to date on demand, either all of them or just those of the queued nodes.
// The result refers to the scene's own list, which a later call may rewrite.
const std::vector<ColliderPlane>& Scene::CastPlanes() const {
    if (_castRebuild) {
        _castRebuild = false;
        for (TapBox* collider : _colliders) {
            // Reset for all colliders, as those left out below would otherwise keep an index into
            // the old list.
            collider->_planeIndex = -1;
        }
        _castPlanes.clear();
        for (TapBox* collider : _colliders) {
            if (collider->_destroyed || !collider->_enabled || !collider->_node->_activeInTree) {
                continue;
            }
            ColliderPlane plane;
            collider->MakePlane(plane);
            plane.collider = collider;
            collider->_planeIndex = static_cast<int>(_castPlanes.size());
            _castPlanes.push_back(plane);
        }
        for (Node* node : _castRefresh) {
            // The rebuild already covers these moves, but the flags must be cleared, or the nodes
            // could never be queued again.
            node->_castQueued = false;
        }
        _castRefresh.clear();
        return _castPlanes;
    }
    for (Node* node : _castRefresh) {
        node->_castQueued = false;
        for (const auto& component : node->_components) {
            if (!component->_isCollider) {
                continue;
            }
            auto* collider = static_cast<TapBox*>(component.get());
            // A collider that was disabled or inactive at the last rebuild has index -1 and no
            // plane to refresh.
            if (collider->_planeIndex >= 0) {
                ColliderPlane& plane = _castPlanes[static_cast<std::size_t>(collider->_planeIndex)];
                collider->MakePlane(plane);
            }
        }
    }
    _castRefresh.clear();
    return _castPlanes;
}

// A collider is ordered like the nearest sprite on its node or above it, and by zero orders when
// there is none.
SortKey Scene::PickKey(const TapBox& collider) const {
    for (const Node* n = &collider.GetNode(); n != nullptr; n = n->_parent) {
        if (n->_spriteRenderers > 0) {
            // Not null: the counter covers live sprites only, and MarkComponentDead lowers it when
            // one dies.
            const SpriteRenderer* sprite = n->GetComponent<SpriteRenderer>();
            return SortKeyFor(*n, sprite->SortingLayerOrder(), sprite->sortingOrder, sprite->Serial());
        }
    }
    return SortKeyFor(collider.GetNode(), 0, 0, collider.Serial());
}

void Scene::CollectDrawables(const Camera& camera, std::vector<DrawItem>& out) const {
    out.clear();
    // The dead test is needed because the lists keep dead components until FlushDestroyed. With a
    // culling mask of 5, nodes on layers 0 and 2 are drawn and those on layer 1 are not.
    auto drawn = [&camera](const Component& component) {
        const Node& node = *component._node;
        return !component._destroyed && component._enabled && node._activeInTree &&
               LayerMask::Contains(camera.cullingMask, node._layer);
    };
    for (const SpriteRenderer* sprite : _sprites) {
        if (drawn(*sprite)) {
            const Node& node = sprite->GetNode();
            out.push_back(
                {&node, sprite, nullptr,
                 SortKeyFor(node, sprite->SortingLayerOrder(), sprite->sortingOrder, sprite->Serial())});
        }
    }
    for (const TextRenderer* text : _texts) {
        if (drawn(*text)) {
            const Node& node = text->GetNode();
            out.push_back({&node, nullptr, text,
                           SortKeyFor(node, text->SortingLayerOrder(), text->sortingOrder, text->Serial())});
        }
    }
    // std::sort promises no order for equal keys; each key here ends with its component's own
    // serial.
    std::sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
}

}  // namespace Engine
