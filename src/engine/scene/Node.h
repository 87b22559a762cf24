#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/core/TransformTarget.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera;
class DrawGroup;
class Scene;
class SpriteRenderer;
class TapBox;
class TextRenderer;

// One object of the scene tree: a transform, active flag, layer and tag, and the components on it.
// Rotation is Euler degrees composed as R = Ry * Rx * Rz (z first); the game turns about z only.
// Final, so that transform calls made on a node itself need no virtual dispatch.
class Node final : public TransformTarget {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;

    Scene& GetScene() const { return _scene; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);
    std::uint64_t Serial() const { return _serial; }
    bool IsDestroyed() const { return _destroyed; }
    LifeToken Life() const override { return _life.Token(); }

    // Hierarchy. A destroyed node has already left its parent's children.
    Node* Parent() const { return _parent; }
    void SetParent(Node* parent, bool worldPositionStays = true);
    std::span<Node* const> Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    Node* GetChild(std::size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    bool IsChildOf(const Node& ancestor) const;
    // A child by name, or a path of names separated by '/'.
    Node* Find(std::string_view path) const;

    void SetActive(bool active);
    bool ActiveFlag() const { return _activeFlag; }
    bool ActiveInTree() const { return _activeInTree; }

    // Transform.
    Vector3 LocalPosition() const override { return _localPosition; }
    void SetLocalPosition(Vector3 value) override {
        _localPosition = value;
        CopyTranslationToLocal();
        MarkWorldDirty();
    }
    // Reading the position alone needs only the parent's matrix times the local position, the same sum
    // the full product makes for its last column; the turn and scale part is left for WorldMatrix.
    Vector3 Position() const override {
        if (_positionDirty) {
            return RefreshPosition();
        }
        return _world.Translation();
    }
    void SetPosition(Vector3 value) override {
        SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(value) : value);
    }
    void SetPositionAxes(Vector3 value, std::uint8_t axes) override;
    Vector3 LocalScale() const override { return _localScale; }
    void SetLocalScale(Vector3 value) override;
    Vector3 LocalEulerAngles() const override { return _localEuler; }
    void SetLocalEulerAngles(Vector3 degrees) override;
    // The product of the local scales up the tree: exact unless a rotated child sits under a
    // non-uniformly scaled parent.
    Vector3 LossyScale() const;
    // The sum of the z angles up the tree: the world turn of a node in the game's flat world.
    float WorldRotationZ() const;
    Vector3 TransformPoint(Vector3 local) const { return WorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    // Direction only: rotation applies, scale does not.
    Vector3 TransformDirection(Vector3 local) const;
    // Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 local) const { return WorldMatrix().MultiplyVector(local); }
    const Matrix4x4& LocalMatrix() const;
    const Matrix4x4& WorldMatrix() const {
        if (_worldDirty) {
            RefreshWorld();
        }
        return _world;
    }
    const Matrix4x4& WorldToLocalMatrix() const {
        if (_worldDirty || _inverseDirty) {
            RefreshInverse();
        }
        return _worldInverse;
    }
    // Changes whenever the world matrix is recomputed; caches derived from it compare against it.
    std::uint64_t WorldVersion() const {
        WorldMatrix();
        return _worldVersion;
    }

    // Components.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    // First live component of type T (or derived from it).
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (!component->_destroyed) {
                if (T* typed = As<T>(*component)) {
                    return typed;
                }
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AppendComponents(found);
        return found;
    }

    // Self first, then the descendants depth-first; inactive nodes are skipped unless asked.
    template <class T>
    T* FindInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInTree) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const Node* child : _children) {
            if (T* found = child->FindInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindAllInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        AppendComponentsInChildren(found, includeInactive);
        return found;
    }

    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = true) const {
        for (const Node* node = this; node != nullptr; node = node->_parent) {
            if (!includeInactive && !node->_activeInTree) {
                continue;
            }
            if (T* found = node->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // Deferred like Scene::Destroy: dead at once (OnDisable, OnRemove), freed at FlushDestroyed.
    void RemoveComponent(Component& component);
    template <class T>
    bool RemoveComponent() {
        if (T* found = GetComponent<T>()) {
            RemoveComponent(*found);
            return true;
        }
        return false;
    }

    std::size_t ComponentCount() const;

private:
    friend class Scene;

    Node(Scene& scene, std::string name, std::uint64_t serial);

    // The engine's own kinds carry a flag the scene set once when the component was added, so the
    // lookups the draw list, casts and fades make all the time need no dynamic_cast.
    template <class T>
    static constexpr std::uint8_t KindOf() {
        using Plain = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<Plain, SpriteRenderer>) {
            return Component::kSpriteRendererKind;
        } else if constexpr (std::is_same_v<Plain, TextRenderer>) {
            return Component::kTextRendererKind;
        } else if constexpr (std::is_same_v<Plain, DrawGroup>) {
            return Component::kDrawGroupKind;
        } else if constexpr (std::is_same_v<Plain, TapBox>) {
            return Component::kTapBoxKind;
        } else if constexpr (std::is_same_v<Plain, Camera>) {
            return Component::kCameraKind;
        } else {
            return 0;
        }
    }

    template <class T>
    static T* As(Component& component) {
        if constexpr (KindOf<T>() != 0) {
            return (component._kinds & KindOf<T>()) != 0 ? static_cast<T*>(&component) : nullptr;
        } else {
            return dynamic_cast<T*>(&component);
        }
    }

    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& component : _components) {
            if (!component->_destroyed) {
                if (T* typed = As<T>(*component)) {
                    out.push_back(typed);
                }
            }
        }
    }

    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInTree) {
            return;
        }
        AppendComponents(out);
        for (const Node* child : _children) {
            child->AppendComponentsInChildren(out, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void CopyTranslationToLocal() {
        if (!_localDirty) {
            // A move changes only the translation column, which TRS copies as it is: the turn and scale
            // part, and its sines, stay valid.
            _local.m[0][3] = _localPosition.x;
            _local.m[1][3] = _localPosition.y;
            _local.m[2][3] = _localPosition.z;
        }
    }
    void MarkWorldDirty() {
        if (!_positionDirty) {
            MarkSubtreeDirty();
        }
    }
    void MarkSubtreeDirty();
    Vector3 RefreshPosition() const;
    void RefreshWorld() const;
    void RefreshInverse() const;
    std::vector<Node*>& SiblingList() const;

    // What transforms, casts and the update loop read comes first, to share cache lines.
    mutable Matrix4x4 _world;
    Node* _parent = nullptr;
    mutable std::uint64_t _worldVersion = 0;
    int _layer = 0;
    // Counts of live components the draw list and the point cast look for, to skip nodes cheaply.
    std::uint16_t _spriteRenderers = 0;
    std::uint16_t _drawGroups = 0;
    std::uint16_t _colliders = 0;
    mutable bool _castQueued = false;
    bool _activeFlag = true;
    bool _activeInTree = true;
    bool _destroyed = false;
    bool _keepAcrossLoads = false;
    mutable bool _localDirty = false;
    // A stale position implies a stale world matrix; the world matrix may be stale while its translation
    // column (the position) is already up to date. A node whose position is stale has only stale
    // descendants, so marking can stop at the first such node.
    mutable bool _positionDirty = true;
    mutable bool _worldDirty = true;
    mutable bool _inverseDirty = true;

    mutable Matrix4x4 _local;
    Vector3 _localPosition;
    Vector3 _localEuler;
    Vector3 _localScale = Vector3::One();
    std::vector<Node*> _children;
    std::vector<std::unique_ptr<Component>> _components;

    Scene& _scene;
    std::string _name;
    std::string _tag = "Untagged";
    std::uint64_t _serial;
    Lifetime _life;
    mutable Matrix4x4 _worldInverse;
};

}  // namespace Engine
