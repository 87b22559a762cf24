#pragma once

#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scheduler/RoutineHandle.h"
#include "game/core/IInitializable.h"
#include "game/core/economy/configuration/ExperienceParameters.h"
#include "game/core/enums/ExperienceActivity.h"

namespace Core::Modules {

// The player's rank and the experience toward the next one. Activities earn experience, and from the
// passive rank on time does too; a rank whose threshold is reached waits, frozen, until RankUp.
class ExperienceModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "ExperienceModule";
    static constexpr double kPassivePeriodSeconds = 1.0;

    Engine::Event<> OnRankChange;
    Engine::Event<> OnExperienceChange;
    Engine::Event<> OnRankComplete;
    Engine::Event<> OnActivity;

    // The compiled values until the remote ones are parsed.
    Economy::Configuration::ExperienceParameters Params;

    void Initialize() override;
    // Once the configuration is settled: the remote parameters and thresholds, then the passive tick.
    void ParseRemoteParams();

    int Rank() const;
    void SetRank(int rank);
    float Experience() const;
    void SetExperience(float experience);
    // Passive seconds counted in the current rank.
    float ElapsedSeconds() const;
    void SetElapsedSeconds(float seconds);
    // False from the moment a rank completes until its rank-up.
    bool IsRankRewardClaimed() const;
    void SetIsRankRewardClaimed(bool claimed);

    // The threshold of the current rank.
    int MaxExperiencePoints() const;
    float ExperienceToRankUp() const { return static_cast<float>(MaxExperiencePoints()) - Experience(); }
    float Progress() const { return Experience() / static_cast<float>(MaxExperiencePoints()); }
    float CurrentPassiveExperience() const;
    const std::vector<int>& FirstRankUps() const { return _firstRankUps; }

    void AddExperience(Enums::ExperienceActivity activity, int amount);
    void AddExperience(float experience);
    // Whether activity experience would complete the rank faster than the minimum rank time allows.
    bool ShouldDisableActivities(float experienceToAdd) const;
    void AddPassiveExperience();
    void RankUp();

private:
    static int PassiveIncomeRank();
    bool IsAnyGlobalBoosterActive(float& multiplier) const;

    std::vector<int> _firstRankUps;
    Engine::Subscription _configChecked;
    Engine::RoutineHandle _passiveTick;
    mutable bool _loggedNoBoosters = false;
    // The passive tick holds this module; it stops when the module goes.
    Engine::Lifetime _life;
};

}  // namespace Core::Modules
