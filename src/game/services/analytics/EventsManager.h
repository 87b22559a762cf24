/*
 * Declares one static reporting call per game happening, grouped by area: start-up, economy,
 * managers, tutorials, ads, purchases and social. The reports need no object, so game code can
 * call them from anywhere. They return void, so a caller cannot tell a sent event from a dropped
 * one and must not base game logic on the outcome. Only the rank-change reporting is tied to an
 * instance, through the component hooks and the subscription at the end of the class.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace Gameplay::Managers {
// A forward declaration is enough because the manager is only taken by reference here; code that
// reads its fields must include the full definition.
class FarmManager;
}
namespace Interface::ConfigurableComponents::Events {
struct AdOfferDetails;
}

namespace SDK {

// The game's catalogue of analytics events: one operation per measured happening, each building its
// parameters for the senders. None fails visibly: events the senders may not send yet are dropped.
// As a scene component it reports every rank change.
class EventsManager : public Engine::Component {
public:
    static constexpr double kRemoteRefreshAfterUniqueUser = 10.0;

    // Logs the reasons of refused purchases.
    static inline bool DebugEvents = true;

    // Start-up.
    static void CallInitialEvents();
    // Easily mixed up with CallInitialEvents: both take no arguments and return nothing, so the
    // compiler accepts either in place of the other.
    static void CallInitEvent();
    static void SendUniqueUser();

    // Progress and economy.
    static void PlayerLevelUp(std::int64_t newLevel);
    static void FieldUnlocked(int fieldNumber, const std::string& vegetable, const std::string& currency);
    static void LocationUnlocked(int number);
    // The slot is text here but a number in StartedMissionSet, so a caller holding a numeric slot
    // converts it to a string first.
    static void MissionCompleted(const std::string& missionDescription, const std::string& slotIndex,
                                 int location);
    static void StartedMissionSet(int slotIndex);
    static void DecorationBought(const std::string& decorationName, const std::string& slotIndex);
    static void LocationPrestige();
    static void BoosterActive(float multiplier);
    static void IpsHeartbeat(double ips, bool isPlane);
    static void NoPlayerActivity(int seconds);
    static void GameMinimized();
    static void OpenCity();
    static void CityShopPurchase(const std::string& shop);
    static void StartedShopGating(int gateIndex);
    static void FinishedShopGating(int gateIndex, const std::string& method);
    static void RemovedObstacle(int obstacleIndex);
    static void NoMoneyTap(const std::string& type);
    static void UpgradeReward(const std::string& type);
    // The last two arguments convert silently into each other, so their order matters: passing
    // (type, true, 3) compiles and arrives as 1 available upgrade with an attempt made.
    static void ExitWithoutUpgrade(const std::string& type, int availableUpgrades, bool upgradeAttempt);
    static void EarnCurrency(const std::string& context, int value, const std::string& currency);
    // Has the same shape as EarnCurrency, with the value between two strings. Spending is told
    // apart by the method called, not by a negative value.
    static void SpendVirtualCurrency(const std::string& itemName, int value, const std::string& currency);
    static void ClaimFreeReward(const std::string& rewardType, int amount);
    // The choice made on an offer pop-up's window or module.
    static void AdOffer(const Interface::ConfigurableComponents::Events::AdOfferDetails& details);
    // The caller supplies the event text itself, so a misspelt name still compiles, unlike a
    // misspelt call to one of the dedicated methods.
    static void SendNoParam(const std::string& eventMessage);

    // Managers: placement is the collection key for a hire and the assigned-manager key otherwise.
    static void ManagerHire(const Gameplay::Managers::FarmManager& manager, const std::string& placement);
    static void ManagerAssign(const Gameplay::Managers::FarmManager& manager, const std::string& placement);
    static void ManagerUnassign(const Gameplay::Managers::FarmManager& manager, const std::string& placement);
    static void EnabledManagerBooster(const Gameplay::Managers::FarmManager& manager,
                                      const std::string& placement);

    // Tutorials, consent, rate-us, notifications and offers.
    static void TutorialStepComplete(const std::string& step);
    static void TutorialComplete(const std::string& section);
    static void GDPRConsentChoice();
    static void RateUsShown();
    // The launch context's day count and booster.
    static void LaunchedFromNotification(int days, double multiplier, double duration);
    // The overloads are told apart by argument count: seven here, five without the trigger and
    // offer ids, or one details struct. Everything after the timestamp is a string, so swapped
    // arguments go unnoticed by the compiler.
    static void AdOffer(std::int64_t timestamp, const std::string& offerName, const std::string& catched,
                        const std::string& chosenVariant, const std::string& type,
                        const std::string& triggerId, const std::string& offerId);
    static void AdOffer(std::int64_t timestamp, const std::string& offerName, const std::string& catched,
                        const std::string& chosenVariant, const std::string& type);
    static void MoreGamesClickedVideo(const std::string& videoConfigName);

    // Rewarded ads.
    static void WatchRewarded(const std::string& context, bool success);
    static void AdWatched(int amount);
    static void NoAdsToShow();

    // Purchases.
    static void PurchaseIap(const std::string& type);
    // Revenue is a float, which keeps about seven significant digits: 123456.78 is held as
    // 123456.78125. The social purchase calls below take a double instead.
    static void SendAttributionRevenue(const std::string& currency, float revenue,
                                       const std::string& packageName);
    static void NotAllowedIAP(const std::string& iapId, const std::string& reason);
    // Checkout, purchase and cancellation share one parameter list, so the same four values can be
    // passed at each stage. No transaction id is taken; the content id is what links the stages.
    static void SendSocialInitiatedCheckout(const std::string& contentType, const std::string& contentId,
                                            const std::string& currency, double price);
    static void SendSocialPurchased(const std::string& contentType, const std::string& contentId,
                                    const std::string& currency, double price);
    static void SendSocialPurchaseCancelled(const std::string& contentType, const std::string& contentId,
                                            const std::string& currency, double price);

    // Social helpers.
    static void SendSocialAchievedLevel(std::int64_t rank);
    static void SendSocialUnlockedAchievement(const std::string& contentType, const std::string& description);
    static void SendSocialLocationUnlocked(int number);
    static void SendSocialCompletedTutorial(const std::string& step);
    static void SendSocialAdWatched(int amount);

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    // Held by value, which is why the Subscription header is included rather than forward
    // declared. Each instance has its own, and it is destroyed along with the component.
    Engine::Subscription _rankChange;
};

}  // namespace SDK
