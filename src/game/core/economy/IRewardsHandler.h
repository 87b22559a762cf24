#pragma once

namespace Core::Economy {

// The milestone diamonds of one upgradable element, as the upgrade screens read them.
class IRewardsHandler {
public:
    virtual ~IRewardsHandler() = default;

    // The first milestone above the current level; 0 when none is left.
    virtual int NextRewardLevel() const = 0;
    // How far the level has come from the previous milestone toward the next one.
    virtual float NextRewardProgress() const = 0;
    virtual bool HasAnyRewardsLeft() const = 0;
    // What one milestone pays.
    virtual double AmountOfDiamonds() const = 0;
    // What an upgrade to targetLevel pays: one milestone's worth for each milestone it crosses, and never
    // less than one milestone's worth.
    virtual double GetReward(int targetLevel) const = 0;
};

}  // namespace Core::Economy
