#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Interface {

// The tutorial farmer's speech: one text and the screen, and the welcome message given once per save.
class TutorialFarmerScreen : public InterfaceScreen {
public:
    static constexpr const char* kWelcomeKey = "tutorial_01";

    Engine::Ref<Engine::TextRenderer> explanation;

    using InterfaceScreen::Show;

    void SetTextAndShow(const std::string& text);
    void ShowWelcomeMessage();
};

}  // namespace Interface
