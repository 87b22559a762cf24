#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "engine/scheduler/Routine.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Interface {

// The plain rank-up window until the offer views arrive: it opens once a completed rank finds no other
// screen open, and however it is closed (its button, the close button, the back key, the backdrop) the
// closing performs the rank-up exactly once. It grants nothing itself.
class RankUpScreen : public InterfaceScreen {
public:
    Engine::Ref<Engine::TextRenderer> title;

    using InterfaceScreen::Hide;
    using InterfaceScreen::Show;

    void Initialize() override;
    void Hide() override;

    // A completed rank is waiting for the other screens to close.
    bool IsWaiting() const { return _isWaiting; }

private:
    void OnRankComplete();
    Engine::Routine WaitAndOpen();
    void Open();

    Engine::Subscription _rankComplete;
    bool _isWaiting = false;
    // Set while open for a completed rank, so that only the first close ranks up.
    bool _rankUpPending = false;
};

}  // namespace Interface
