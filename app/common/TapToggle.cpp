/*
 * Keeps an on/off state that each click flips, and redraws the sprite and label from it through
 * Show(). Press and release change only the node's scale, so a press that never becomes a click
 * leaves the state alone.
 */
#include "common/TapToggle.h"

#include "engine/log/Log.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"

namespace Launcher {
namespace {

constexpr float kPressedScale = 0.94f;

}  // namespace

void TapToggle::OnCreate() {
    _sprite = GetNode().GetComponent<Engine::SpriteRenderer>();
    _label = GetNode().FindInChildren<Engine::TextRenderer>(true);
    Show();
}

void TapToggle::OnPointerDown(const Engine::PointerEventData&) {
    // Sets a fixed scale instead of multiplying the current one, so the node is expected to have
    // scale 1, the value a release restores.
    GetNode().SetLocalScale({kPressedScale, kPressedScale, 1.0f});
}

void TapToggle::OnPointerUp(const Engine::PointerEventData&) {
    GetNode().SetLocalScale(Engine::Vector3::One());
}

void TapToggle::OnPointerClick(const Engine::PointerEventData&) {
    _on = !_on;
    ++_taps;
    Engine::Log::Info(_on ? "Test scene: tapped" : "Test scene: tapped again");
    if (auto* sound = GetNode().GetComponent<Engine::AudioSource>()) {
        sound->PlayOneShot(_on ? "ui_tap_on" : "ui_tap_off");
    }
    Show();
}

void TapToggle::Show() {
    // Either part may be missing from the node; the other still updates.
    if (_sprite) {
        _sprite->color = _on ? tappedColor : idleColor;
    }
    if (_label) {
        _label->text = _on ? tappedText : idleText;
    }
}

}  // namespace Launcher
