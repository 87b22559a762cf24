#pragma once

#include <functional>
#include <utility>

#include "engine/scene/Component.h"

namespace Platform {

// The close button of the desktop's sandbox video: a click on it ends the video.
class SandboxAdCloseButton final : public Engine::Component {
public:
    explicit SandboxAdCloseButton(std::function<void()> onClick) : _onClick(std::move(onClick)) {}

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
