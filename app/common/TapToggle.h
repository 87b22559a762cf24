#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"

namespace Launcher {

// A button of the test scene that answers a tap visibly: its sprite changes colour, its label says so, and
// an AudioSource on the node (if any) plays a click.
class TapToggle : public Engine::Component {
public:
    Engine::Color idleColor = Engine::Color::White();
    Engine::Color tappedColor{0.45f, 0.85f, 0.45f, 1.0f};
    std::string idleText = "Tap me";
    std::string tappedText = "Tapped!";

    bool IsOn() const { return _on; }
    int Taps() const { return _taps; }

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void OnPointerClick(const Engine::PointerEventData& data) override;

protected:
    void OnCreate() override;

private:
    void Show();

    Engine::Ref<Engine::SpriteRenderer> _sprite;
    Engine::Ref<Engine::TextRenderer> _label;
    bool _on = false;
    int _taps = 0;
};

}  // namespace Launcher
