#pragma once

#include <functional>
#include <utility>

#include "engine/scene/Component.h"

namespace Platform {

// A button of the desktop's sandbox dialogs (the store, the video): a click on it runs its action.
class SandboxButton final : public Engine::Component {
public:
    explicit SandboxButton(std::function<void()> onClick) : _onClick(std::move(onClick)) {}

    bool HandlesPointer() const override { return true; }
    void OnPointerClick(const Engine::PointerEventData&) override {
        if (_onClick) {
            _onClick();
        }
    }

private:
    std::function<void()> _onClick;
};

}  // namespace Platform
