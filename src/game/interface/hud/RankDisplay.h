#pragma once

#include <string_view>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "engine/tween/Tween.h"

namespace Core::Modules {
class ExperienceModule;
}

namespace Interface {

// The rank badge with its progress bar toward the next rank; the bar pulses on every activity.
class RankDisplay : public Engine::Component {
public:
    static constexpr std::string_view RankProgress = "rank_progress";
    // The bar's local x from an empty bar to a full one.
    static constexpr float kEmptyX = -2.95f;
    static constexpr float kFullX = 0.0f;
    static constexpr float kMoveSeconds = 0.1f;

    Engine::Ref<Engine::Node> progressBar;
    Engine::Ref<Engine::TextRenderer> rank;
    Engine::Ref<Engine::Animator> progressBarAnimator;

    void RefreshProgressBar();
    void RefreshRank();
    void EnableAnimation();

protected:
    // Modules register after the scene is built, so they are taken at the first frame.
    void OnStart() override;

private:
    Core::Modules::ExperienceModule* _experienceModule = nullptr;
    Engine::TweenHandle _move;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Interface
