/*
 * Keeps a node's tree links, transform and component list in step with each other. Setters store
 * local values and mark the matrices stale down the subtree; reads such as Position and
 * WorldMatrix recompute on demand, going up through the parents. Marking stops at a node whose
 * position is already stale, so a stale node must not have a descendant with a fresh position.
 * Changes of activity or components are passed on to the Scene, which runs hooks, so the node's
 * own state is updated before they can run.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"

namespace Engine {

Node::Node(Scene& scene, std::string name, std::uint64_t serial)
    : _scene(scene), _name(std::move(name)), _serial(serial) {}

Node::~Node() = default;

void Node::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::kLayerCount) {
        Log::Warning("SetLayer: \"" + _name + "\" cannot take layer " + std::to_string(layer));
        return;
    }
    _layer = layer;
    if (_colliders > 0) {
        _scene.InvalidateCasts();
    }
}

void Node::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Node* child : _children) {
        child->SetLayerRecursively(layer);
    }
}

std::vector<Node*>& Node::SiblingList() const {
    return _parent != nullptr ? _parent->_children : _scene._roots;
}

std::size_t Node::SiblingIndex() const {
    const auto& siblings = SiblingList();
    // A destroyed node that was taken out of the list is not found, and the result is then the
    // list's size.
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Node::SetSiblingIndex(std::size_t index) {
    // A destroyed node may be in no list, and erasing the end iterator is undefined.
    if (_destroyed) {
        return;
    }
    auto& siblings = SiblingList();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    siblings.erase(it);
    // The limit is taken after the erase: with three siblings, index 5 becomes 2, the last place.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* node = _parent; node != nullptr; node = node->_parent) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

// Takes the first match at each level and does not go back: with two children named "a", the path
// "a/b" gives null if only the second has a "b". An empty path gives null, and one trailing slash
// changes nothing.
Node* Node::Find(std::string_view path) const {
    Node* found = nullptr;
    std::span<Node* const> level = _children;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        auto it = std::find_if(level.begin(), level.end(),
                               [name](const Node* child) { return child->_name == name; });
        if (it == level.end()) {
            return nullptr;
        }
        found = *it;
        level = found->_children;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return found;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (_destroyed || parent == _parent) {
        return;
    }
    if (parent != nullptr) {
        if (parent->_destroyed) {
            Log::Warning("SetParent: \"" + _name + "\" cannot move under a destroyed node");
            return;
        }
        if (&parent->_scene != &_scene) {
            Log::Error("SetParent: \"" + _name + "\" cannot move to another scene");
            return;
        }
        // Without this check the parent links could form a loop, and the walks up to the root
        // would not end.
        if (parent == this || parent->IsChildOf(*this)) {
            Log::Error("SetParent: \"" + _name + "\" cannot move under itself");
            return;
        }
    }
    // World values are read while the old parent is still linked. Position also leaves the
    // position fresh, so MarkWorldDirty below does go through the subtree.
    const Vector3 worldPosition = Position();
    const Vector3 worldScale = LossyScale();
    const float worldTurn = WorldRotationZ();

    auto& oldSiblings = SiblingList();
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), this));
    _parent = parent;
    SiblingList().push_back(this);

    if (worldPositionStays) {
        if (parent != nullptr) {
            const Vector3 parentScale = parent->LossyScale();
            // A world scale of 2 under a parent scale of 4 gives 0.5. A zero parent scale cannot
            // be divided by, so the world value is kept.
            auto ratio = [](float world, float parentValue) {
                return parentValue == 0.0f ? world : world / parentValue;
            };
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localScale = {ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                           ratio(worldScale.z, parentScale.z)};
            // Only the z turn is solved for; the local x and y angles keep their values.
            _localEuler.z = worldTurn - parent->WorldRotationZ();
        } else {
            _localPosition = worldPosition;
            _localScale = worldScale;
            _localEuler.z = worldTurn;
        }
        _localDirty = true;
    }
    MarkWorldDirty();
    // Comes last because it can run hooks, which then see the finished move.
    _scene.RefreshActivation(*this);
}

void Node::SetActive(bool active) {
    if (_destroyed || _activeFlag == active) {
        return;
    }
    _activeFlag = active;
    _scene.RefreshActivation(*this);
}

void Node::SetPositionAxes(Vector3 value, std::uint8_t axes) {
    if (!_positionDirty) {
        SetPosition(MergeAxes(Position(), value, axes));
        return;
    }
    // A stale position: the kept axes are the sums RefreshPosition would make (a root's position is its
    // local one), taken without storing them, so the node stays stale and so does everything below it
    // (a stale node has only stale descendants): there is nothing to mark. The write is SetPosition's.
    if (_parent != nullptr) {
        const Vector3 position = MergeAxes(_parent->WorldMatrix().MultiplyPoint(_localPosition), value, axes);
        _localPosition = _parent->InverseTransformPoint(position);
    } else {
        _localPosition = MergeAxes(_localPosition, value, axes);
    }
    CopyTranslationToLocal();
    // What MarkSubtreeDirty would still have done for the node itself.
    if (_colliders > 0) {
        _scene.QueueCastRefresh(*this);
    }
}

void Node::SetLocalScale(Vector3 value) {
    _localScale = value;
    _localDirty = true;
    MarkWorldDirty();
}

void Node::SetLocalEulerAngles(Vector3 degrees) {
    _localEuler = degrees;
    _localDirty = true;
    MarkWorldDirty();
}

Vector3 Node::LossyScale() const {
    Vector3 scale = _localScale;
    for (const Node* node = _parent; node != nullptr; node = node->_parent) {
        scale = Vector3::Scale(scale, node->_localScale);
    }
    return scale;
}

// The sum is not wrapped: 270 degrees under a parent at 180 gives 450.
float Node::WorldRotationZ() const {
    float turn = 0.0f;
    for (const Node* node = this; node != nullptr; node = node->_parent) {
        turn += node->_localEuler.z;
    }
    return turn;
}

Vector3 Node::TransformDirection(Vector3 local) const {
    Vector3 v = local;
    for (const Node* node = this; node != nullptr; node = node->_parent) {
        // Own rotation first, then each parent's; the unit scale keeps scaling out of the result.
        v = Matrix4x4::TRS(Vector3::Zero(), node->_localEuler, Vector3::One()).MultiplyVector(v);
    }
    return v;
}

void Node::MarkSubtreeDirty() {
    _positionDirty = true;
    _worldDirty = true;
    if (_colliders > 0) {
        _scene.QueueCastRefresh(*this);
    }
    // Children go through MarkWorldDirty, which cuts off branches that are already stale.
    for (Node* child : _children) {
        child->MarkWorldDirty();
    }
}

const Matrix4x4& Node::LocalMatrix() const {
    if (_localDirty) {
        _local = Matrix4x4::TRS(_localPosition, _localEuler, _localScale);
        _localDirty = false;
    }
    return _local;
}

Vector3 Node::RefreshPosition() const {
    // The local matrix's translation column is the local position itself, so a root's world position is
    // its local one and a child's is the parent's matrix applied to it, as in the full product.
    const Vector3 position =
        _parent != nullptr ? _parent->WorldMatrix().MultiplyPoint(_localPosition) : _localPosition;
    // Only the translation column is written. _worldDirty stays set, so WorldMatrix still makes
    // the full product later.
    _world.m[0][3] = position.x;
    _world.m[1][3] = position.y;
    _world.m[2][3] = position.z;
    _positionDirty = false;
    return position;
}

void Node::RefreshWorld() const {
    _world = _parent != nullptr ? _parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
    _worldDirty = false;
    _positionDirty = false;
    _inverseDirty = true;
    ++_worldVersion;
}

void Node::RefreshInverse() const {
    _worldInverse = WorldMatrix().Inverse();
    // Cleared after the call above, because RefreshWorld may set this flag again.
    _inverseDirty = false;
}

std::size_t Node::ComponentCount() const {
    return static_cast<std::size_t>(
        std::count_if(_components.begin(), _components.end(), [](const auto& c) { return !c->_destroyed; }));
}

void Node::Attach(std::unique_ptr<Component> owned) {
    Component& component = *owned;
    component._node = this;
    component._serial = _scene.NextSerial();
    _components.push_back(std::move(owned));
    // On a dead node the component is owned but never registered with the scene, so no hook runs
    // and the caller's reference still points at an object.
    if (_destroyed) {
        component._destroyed = true;
        component._life.End();
        return;
    }
    // Sets the kind flags GetComponent relies on, so it precedes SyncComponent, whose hooks may
    // look components up.
    _scene.OnComponentAdded(component);
    _scene.SyncComponent(component);
}

void Node::RemoveComponent(Component& component) {
    if (component._node != this || component._destroyed) {
        return;
    }
    // Marked dead before its hooks run, so a nested removal returns at the guard above.
    _scene.MarkComponentDead(component);
    _scene._nodesWithDeadComponents.push_back(this);
    _scene.RunDestroyHooks(component);
}

}  // namespace Engine
