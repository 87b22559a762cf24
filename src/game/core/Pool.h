#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace Core {

// Reuses the scene objects of one kind: the inactive ones wait in a queue under the container, the ones
// handed out are listed, and a new one is made from the template only when none is waiting.
//
// T is the component the pool hands out, or an interface that component implements. Only Get and
// ReturnObject need T complete, so a module can hold and reset pools of kinds it never touches itself.
template <class T>
class Pool {
public:
    Pool(Engine::Scene::NodeTemplate nodeTemplate, Engine::Ref<Engine::Node> container)
        : _template(std::move(nodeTemplate)), _poolContainer(std::move(container)) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Position and rotation (Euler degrees) apply when given; the parent only when given, keeping the
    // world position. Throws std::logic_error when an object must be made but the pool has no template.
    T* Get(std::optional<Engine::Vector3> position = std::nullopt,
           std::optional<Engine::Vector3> rotation = std::nullopt, Engine::Node* parent = nullptr) {
        while (true) {
            if (_objects.empty()) {
                _objects.push_back(Create());
            }
            if (_objects.front().Exists()) {
                break;
            }
            // Only the dead head goes: the live objects queued behind it stay reusable.
            Engine::Log::Warning("pool peak was null");
            _objects.pop_front();
        }
        Entry entry = _objects.front();
        _objects.pop_front();
        _activeObjects.push_back(entry);
        Engine::Node& node = *entry.node.Get();
        node.SetActive(true);
        if (position) {
            node.SetPosition(*position);
        }
        if (rotation) {
            node.SetLocalEulerAngles(*rotation);
        }
        if (parent != nullptr) {
            node.SetParent(parent);
        }
        return entry.object;
    }

    // Ignored for none, for a destroyed object and for one this pool has not handed out (a second return
    // would queue it twice and two later Gets would share it).
    void ReturnObject(T* object) {
        if (object == nullptr) {
            return;
        }
        for (auto it = _activeObjects.begin(); it != _activeObjects.end(); ++it) {
            if (it->object != object || !it->Exists()) {
                continue;
            }
            Entry entry = *it;
            _activeObjects.erase(it);
            Engine::Node& node = *entry.node.Get();
            node.SetActive(false);
            node.SetParent(_poolContainer.Get());
            _objects.push_back(entry);
            return;
        }
    }

    // Destroys every object of the pool that still exists, waiting or handed out, and forgets them all.
    void Reset() {
        for (const Entry& entry : _objects) {
            Destroy(entry);
        }
        for (const Entry& entry : _activeObjects) {
            Destroy(entry);
        }
        _objects.clear();
        _activeObjects.clear();
        ++_resets;
    }

    std::size_t QueuedCount() const { return _objects.size(); }
    std::size_t ActiveCount() const { return _activeObjects.size(); }
    // Objects made from the template over the pool's life.
    int CreatedCount() const { return _created; }
    // Times Reset emptied the pool.
    int ResetCount() const { return _resets; }
    bool HasTemplate() const { return static_cast<bool>(_template); }
    Engine::Node* Container() const { return _poolContainer.Get(); }
    // Dies with the pool: delayed returns bound to it never reach a pool that is gone.
    Engine::LifeToken Life() const { return _life.Token(); }

private:
    struct Entry {
        T* object = nullptr;
        Engine::Ref<Engine::Node> node;
        // The component's own life: it ends when the component or its node is destroyed.
        Engine::LifeToken life;

        bool Exists() const { return object != nullptr && life.IsAlive() && node.Get() != nullptr; }
    };

    Entry Create() {
        if (!_template) {
            throw std::logic_error("This pool has no template in the scene");
        }
        Engine::Node* container = _poolContainer.Get();
        if (container == nullptr) {
            throw std::logic_error("This pool has no container in the scene");
        }
        Engine::Node& node = container->GetScene().Spawn(_template, container);
        T* object = node.GetComponent<T>();
        if (object == nullptr) {
            throw std::logic_error("The template of pool under " + container->Name() +
                                   " lacks the pooled component");
        }
        ++_created;
        return {object, Engine::Ref<Engine::Node>(&node), ComponentOf(*object).Life()};
    }

    static const Engine::Component& ComponentOf(const T& object) {
        if constexpr (std::is_base_of_v<Engine::Component, T>) {
            return object;
        } else {
            return dynamic_cast<const Engine::Component&>(object);
        }
    }

    static void Destroy(const Entry& entry) {
        if (Engine::Node* node = entry.node.Get()) {
            node->GetScene().Destroy(*node);
        }
    }

    std::deque<Entry> _objects;
    std::vector<Entry> _activeObjects;
    Engine::Scene::NodeTemplate _template;
    Engine::Ref<Engine::Node> _poolContainer;
    int _created = 0;
    int _resets = 0;
    Engine::Lifetime _life;
};

}  // namespace Core
