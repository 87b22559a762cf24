#pragma once

#include <algorithm>
#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/buttons/ActionButton.h"

namespace Interface::Screens {

// The full-screen cover from the first frame until the loading gate ends: the game's name and a bar
// that fills while the game starts. At the gate's end it hides for good, or becomes the notice that the
// installed version must be updated (the player cannot go past it, only open the store page).
class LoadingScreen : public Engine::Component {
public:
    static constexpr const char* kStorePage =
        "market://details?id=com.tarvengames.quillo.farm.harvest.simulator";
    // The bar's fill approaches full with this time constant until the gate ends.
    static constexpr float kFillSeconds = 0.8f;

    // Scene references.
    Engine::Ref<Engine::Node> background;
    Engine::Ref<Engine::Node> screenRenderer;
    Engine::Ref<Engine::Node> loadingSection;
    Engine::Ref<Engine::Node> updateSection;
    Engine::Ref<Buttons::ActionButton> updateButton;
    Engine::Ref<Engine::TextRenderer> updateText;
    Engine::Ref<Engine::TextRenderer> updateButtonText;
    // The fill of the bar: its node is scaled in x from the left end, which sits at the node's parent origin
    // minus half the full width.
    Engine::Ref<Engine::Node> progressFill;
    float progressWidth = 1.0f;
    // The build's version code (a whole number as text).
    std::string versionCode;

    // The build's version code read as a whole number at start; 0 when it is not one.
    int CurrentVersion() const { return _currentVersion; }
    // The last step of the loading gate: hides the cover, or shows the update notice.
    void ForceUpdateHandler();
    bool IsUpdateNeeded() const;
    bool IsShown() const;
    float Progress() const { return _progress; }

    bool WantsFrame() const override { return _filling; }
    bool MayWantFrame() const override { return true; }
    void OnStart() override;
    void OnFrame(float dt) override;

private:
    void ShowProgress(float progress);

    Engine::Subscription _updateTap;
    int _currentVersion = 0;
    float _elapsed = 0.0f;
    float _progress = 0.0f;
    bool _filling = true;
};

}  // namespace Interface::Screens
