/*
 * Turns activities and passing time into experience and, at the rank's threshold, into a completed
 * rank. Rank, experience, elapsed seconds and the claimed flag are read from the global save on
 * every call, while thresholds and rates stay in memory until the remote configuration replaces
 * them. Both sources end in AddExperience(float), which marks the reward unclaimed at the
 * threshold and raises OnRankComplete. From then on experience is refused until RankUp clears the
 * progress and moves to the next rank.
 */
#include "game/core/modules/ExperienceModule.h"

#include <algorithm>
#include <string>

#include "engine/app/App.h"
#include "engine/json/OrderedMap.h"
#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/configuration/BalanceJson.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/utils/Parser.h"

namespace Core::Modules {
namespace {

constexpr const char* kRankKey = "player_rank";
constexpr const char* kExperienceKey = "player_experience";
constexpr const char* kElapsedKey = "experience_elapsed_seconds";
constexpr const char* kRewardClaimedKey = "rank_reward_claimed";

// A threshold of 0 or less would complete every rank on its first experience and leave the progress
// without a divisor, so such values are refused like any other out-of-range remote value.
void LogOutOfRange(const std::string& key, const std::string& value) {
    Engine::Log::Warning("Remote Config key " + key + " is out of range: " + value);
}

}  // namespace

void ExperienceModule::Initialize() {
    _configChecked = SDK::RemoteConfig::OnConfigChecked.Subscribe([this] { ParseRemoteParams(); });
    // A rank completed in an earlier run and never claimed moves on now; its reward was the window's.
    if (!IsRankRewardClaimed()) {
        RankUp();
    }
}

// The parameters and the early thresholds are checked separately, so a refused one keeps its
// previous values while the other can still be applied.
void ExperienceModule::ParseRemoteParams() {
    std::string error;
    if (auto parsed =
            Economy::Configuration::BalanceJson::Parse<Economy::Configuration::ExperienceParameters>(
                SDK::RemoteConfig::ExperienceParams.Value(), &error)) {
        if (parsed->maxExperiencePoints <= 0) {
            LogOutOfRange(SDK::RemoteConfig::ExperienceParams.Name(),
                          "maxExperiencePoints " + std::to_string(parsed->maxExperiencePoints));
        } else {
            Params = std::move(*parsed);
        }
    } else {
        Engine::Log::Warning("[Experience module] Couldn't parse remote experience params!");
    }

    if (auto rankUps = Utils::Parser::ParseCommaConfig(SDK::RemoteConfig::FirstRankUps.Value())) {
        // One bad threshold refuses the whole list: a value's position decides its rank, so
        // dropping a single entry would shift the later ones.
        if (std::any_of(rankUps->begin(), rankUps->end(), [](int threshold) { return threshold <= 0; })) {
            LogOutOfRange(SDK::RemoteConfig::FirstRankUps.Name(), SDK::RemoteConfig::FirstRankUps.Value());
        } else {
            _firstRankUps.assign(rankUps->begin(), rankUps->end());
        }
    } else {
        Engine::Log::Warning("[Experience module] Couldn't parse remote rank ups!");
    }

    // A repeated configuration check updates the values above but must not start a second tick,
    // which would double the passive experience and the counted seconds.
    if (_passiveTick.IsRunning()) {
        return;
    }
    if (Engine::App* app = Game::App()) {
        _passiveTick = app->GetScheduler().Every(
            kPassivePeriodSeconds, [this] { AddPassiveExperience(); }, {}, _life.Token());
    }
}

int ExperienceModule::Rank() const {
    return SaveModule::LoadGlobalValue<int>(kRankKey, 1);
}
void ExperienceModule::SetRank(int rank) {
    SaveModule::SaveGlobalValue<int>(kRankKey, rank);
    OnRankChange.Raise();
}

float ExperienceModule::Experience() const {
    return SaveModule::LoadGlobalValue<float>(kExperienceKey, 0.0f);
}
void ExperienceModule::SetExperience(float experience) {
    SaveModule::SaveGlobalValue<float>(kExperienceKey, experience);
    OnExperienceChange.Raise();
}

float ExperienceModule::ElapsedSeconds() const {
    return SaveModule::LoadGlobalValue<float>(kElapsedKey, 0.0f);
}
void ExperienceModule::SetElapsedSeconds(float seconds) {
    SaveModule::SaveGlobalValue<float>(kElapsedKey, seconds);
}

bool ExperienceModule::IsRankRewardClaimed() const {
    // A save without the flag counts as claimed; otherwise a new player would be ranked up by
    // Initialize and could earn nothing before that.
    return SaveModule::LoadGlobalValue<bool>(kRewardClaimedKey, true);
}
void ExperienceModule::SetIsRankRewardClaimed(bool claimed) {
    SaveModule::SaveGlobalValue<bool>(kRewardClaimedKey, claimed);
}

// The list covers the first ranks and the general parameter the rest. With thresholds 50 and 120,
// rank 1 needs 50, rank 2 needs 120, and rank 3 uses Params.maxExperiencePoints.
int ExperienceModule::MaxExperiencePoints() const {
    const int rank = Rank();
    if (rank >= 1 && static_cast<std::size_t>(rank) <= _firstRankUps.size()) {
        return _firstRankUps[static_cast<std::size_t>(rank - 1)];
    }
    return Params.maxExperiencePoints;
}

// The multiplier is left untouched when there is no boosters module, so the caller must set it
// beforehand. The warning is logged once because this runs on every passive tick.
bool ExperienceModule::IsAnyGlobalBoosterActive(float& multiplier) const {
    auto* boosters = Game::TryGet<BoostersModule>();
    if (boosters == nullptr) {
        if (!_loggedNoBoosters) {
            _loggedNoBoosters = true;
            Engine::Log::Warning("[Experience module] No boosters module: passive experience runs unboosted");
        }
        return false;
    }
    multiplier = boosters->CurrentGlobalMultiplier();
    return boosters->IsAnyGlobalBoosterActive();
}

// Experience for one tick, which is one second. A multiplier of 2 with a divisor of 4 gives 2 / 4
// + 1 = 1.5, unless maxPassiveExperience is lower; the cap applies without a booster too.
float ExperienceModule::CurrentPassiveExperience() const {
    float multiplier = 1.0f;
    if (!IsAnyGlobalBoosterActive(multiplier)) {
        return std::min(1.0f, Params.maxPassiveExperience);
    }
    return std::min(multiplier / Params.passiveBonusDivisor + 1.0f, Params.maxPassiveExperience);
}

void ExperienceModule::AddExperience(Enums::ExperienceActivity activity, int amount) {
    // Raised before the checks, so listeners hear of activities that earn nothing or whose
    // experience is refused.
    OnActivity.Raise();
    const float* perUnit = Engine::Find(Params.activities, activity);
    if (perUnit == nullptr) {
        return;
    }
    const float experience = *perUnit * static_cast<float>(amount);
    if (!ShouldDisableActivities(experience)) {
        AddExperience(experience);
    }
}

// Experience past the threshold is stored but not carried over: at 95 of 100, adding 10 saves 105,
// and RankUp later resets it to 0.
void ExperienceModule::AddExperience(float experience) {
    if (!IsRankRewardClaimed()) {
        return;
    }
    SetExperience(Experience() + experience);
    if (Experience() >= static_cast<float>(MaxExperiencePoints())) {
        // The flag is saved before the event, so a listener that calls RankUp at once has its
        // claimed state kept rather than overwritten afterwards.
        SetIsRankRewardClaimed(false);
        OnRankComplete.Raise();
    }
}

int ExperienceModule::PassiveIncomeRank() {
    return SDK::RemoteConfig::EnablePassiveIncomeRank;
}

// Estimates when the rank would end if this experience were added and passive income alone did the
// rest. With 40 of 100 points, 30 to add, 20 seconds elapsed and a rate of 1, the estimate is 20 +
// 30 / 1 = 50 seconds: refused for a minimum of 60, accepted for 50. Ranks below the passive one
// have no such limit, as their seconds are not counted.
bool ExperienceModule::ShouldDisableActivities(float experienceToAdd) const {
    if (Rank() < PassiveIncomeRank()) {
        return false;
    }
    const float remaining =
        std::max(0.0f, static_cast<float>(MaxExperiencePoints()) - Experience() - experienceToAdd);
    return ElapsedSeconds() + remaining / CurrentPassiveExperience() <
           static_cast<float>(Params.minRankSeconds);
}

void ExperienceModule::AddPassiveExperience() {
    if (Rank() < PassiveIncomeRank()) {
        return;
    }
    // The seconds count on while a completed rank waits, even though no experience is added then.
    SetElapsedSeconds(ElapsedSeconds() + 1.0f);
    AddExperience(CurrentPassiveExperience());
}

// The rank changes last, so OnRankChange listeners see zero experience and a claimed reward.
// OnExperienceChange fires earlier, while the old rank is still stored and its reward unclaimed,
// so experience added from that event is dropped.
void ExperienceModule::RankUp() {
    SetExperience(0.0f);
    SetElapsedSeconds(0.0f);
    SetIsRankRewardClaimed(true);
    SetRank(Rank() + 1);
}

}  // namespace Core::Modules
