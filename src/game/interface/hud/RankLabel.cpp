/*
 * Writes the rank, the earned experience and the rank's threshold into one text, again after each
 * experience, rank or config event; the module is looked up per refresh, and without it or the
 * label the text stays untouched.
 */
#include "game/interface/hud/RankLabel.h"

#include <cmath>
#include <string>

#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/ExperienceModule.h"

namespace Interface {

void RankLabel::OnStart() {
    if (auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>()) {
        _subscriptions.push_back(experience->OnExperienceChange.Subscribe([this] { Refresh(); }));
        _subscriptions.push_back(experience->OnRankChange.Subscribe([this] { Refresh(); }));
    }
    // The thresholds change once the remote ones are read.
    _subscriptions.push_back(SDK::RemoteConfig::OnConfigChecked.Subscribe([this] { Refresh(); }));
    Refresh();
}

void RankLabel::Refresh() {
    Engine::TextRenderer* label = text.Get();
    auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>();
    if (label == nullptr || experience == nullptr) {
        return;
    }
    // Rounded down so that the line does not claim a threshold early: 149.9 of 150 reads 149/150,
    // not 150/150.
    const auto earned = static_cast<long long>(std::floor(experience->Experience()));
    label->text = Core::Game::Localization().GetTranslation("rank", experience->Rank()) + "  " +
                  std::to_string(earned) + "/" + std::to_string(experience->MaxExperiencePoints());
}

}  // namespace Interface
