/*
 * Reaches the scene through the owning node and has it act on changes of the enabled flag.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace Engine {

Scene& Component::GetScene() const {
    return _node->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Stored before the scene is called, so that SyncComponent finds the new state.
    _enabled = enabled;
    if (_node != nullptr && !_destroyed) {
        if (_isCollider) {
            _node->GetScene().InvalidateCasts();
        }
        _node->GetScene().SyncComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return !_destroyed && _enabled && _node != nullptr && _node->ActiveInTree();
}

}  // namespace Engine
