/*
 * Carries coins from the field crates to the farm store in one long coroutine. Run waits until
 * something can be picked, awaits ProcessField for the fields in list order and then Unload; both
 * await Drive before they move any coins. DisableTractorCapacity chooses between loading for a set
 * time and loading up to a capacity, and with it what the bar shows. Speed, capacity and loading
 * rate are sampled once per run, while booster changes reach a moving leg through its time scale.
 * The _isActive flag keeps taps and manager events from starting a second run.
 */
#include "game/gameplay/farm/tractor/Tractor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Wait.h"
#include "engine/tween/TweenWait.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FarmMath.h"
#include "game/core/modules/ConfigModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/Farm.h"
#include "game/gameplay/farm/field/Case.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/utils/CalcUtils.h"
#include "game/utils/DoubleExtensions.h"

namespace Gameplay::Farm {
namespace {

using Core::Modules::SaveModule;
using SDK::RemoteConfig;
using Utils::Extensions::DoubleExtensions;

float BarX(float progress) {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    return Tractor::kBarEmptyX + (0.0f - Tractor::kBarEmptyX) * t;
}

Case* CrateOf(const Engine::Ref<Field>& field) {
    const Field* owner = field.Get();
    return owner != nullptr ? owner->VegetableCase() : nullptr;
}

// A field or crate that is gone reads as 0 coins, which ends the loading loops that poll this.
double CrateCoins(const Engine::Ref<Field>& field) {
    const Case* crate = CrateOf(field);
    return crate != nullptr ? crate->Coins() : 0.0;
}

}  // namespace

Tractor::Tractor() = default;
Tractor::~Tractor() = default;

void Tractor::OnCreate() {
    Button2D::OnCreate();
    _stateReset = Core::Game::OnStateReset.Subscribe([this] { ResetState(); });
    _gameReady = RemoteConfig::OnGameReady.Subscribe([this] { SetUpOnGameReady(); });
    // A change of location before game ready is ignored; SetUpOnGameReady makes its own attempt to
    // start.
    _locationChange = Core::Game::OnLocationChange.Subscribe([this] {
        if (RemoteConfig::IsGameReady()) {
            StartByManager();
        }
    });
}

void Tractor::OnStart() {
    // Builders fill the art and place the node after adding the component; no run can start before this.
    _unloadPosition = GetNode().Position().y;
    ApplySprites();
    UpdateEmoji();
    Button2D::OnStart();
}

void Tractor::SetUpOnGameReady() {
    if (RemoteConfig::DisableTractorCapacity) {
        SetTimedBar(0.0f, 0.0f);
    }
    // The farm must be found first: the managers and the maths used below are both reached through
    // _farm.
    _farm = Core::Modules::ReferenceModule::ComponentOn<Farm>(&Core::Modules::ReferenceModule::farm);
    if (Managers::ManagersCollection* managers = ManagersCollection()) {
        // A new manager may start an idle tractor; for one already driving, only the speed of the
        // current leg is refreshed.
        _assignedManagerChange = managers->OnAssignedManagerChange.Subscribe([this] {
            StartByManager();
            RefreshLegTimeScale();
        });
        _managerStateChange = managers->OnManagerStateChange.Subscribe([this] {
            UpdateEmoji();
            RefreshLegTimeScale();
        });
    } else {
        Engine::Log::Error("The tractor found no farm with managers at game ready");
    }
    StartByManager();
    UpdateEmoji();
}

Core::Economy::FarmMath* Tractor::MathParams() const {
    const Farm* farm = _farm.Get();
    return farm != nullptr ? farm->MathParams() : nullptr;
}

Managers::ManagersCollection* Tractor::ManagersCollection() const {
    Farm* farm = _farm.Get();
    return farm != nullptr && farm->HasManagersCollection() ? &farm->ManagersCollection() : nullptr;
}

Farm* Tractor::StoreFarm() const {
    return _farm.Get();
}

bool Tractor::HasAssignedManager() const {
    const Managers::ManagersCollection* managers = ManagersCollection();
    return managers != nullptr && managers->HasAssignedManager();
}

const std::vector<Engine::Ref<Field>>& Tractor::Fields() const {
    // Static, so the returned reference stays valid when there is no reference module.
    static const std::vector<Engine::Ref<Field>> kNone;
    const Core::Modules::ReferenceModule* references = Core::Game::References();
    return references != nullptr ? references->fields : kNone;
}

bool Tractor::IsPremium() {
    return SaveModule::LoadGlobalValue<bool>(kPremiumKey, false);
}

void Tractor::EnablePremiumTractor() {
    // A purchase: it must survive a crash right after it.
    SaveModule::SaveValueAndSync<bool>(kPremiumKey, true, true);
    ApplySprites();
}

float Tractor::DrivingMultiplier() const {
    return IsPremium() ? RemoteConfig::PremiumTractorDrivingMultiplier.Value() : 1.0f;
}

float Tractor::LoadingMultiplier() const {
    return IsPremium() ? RemoteConfig::PremiumTractorLoadingMultiplier.Value() : 1.0f;
}

double Tractor::CapacityLeft() const {
    if (RemoteConfig::DisableTractorCapacity) {
        return std::numeric_limits<double>::max();
    }
    return _currentCapacity - _loadedCoins;
}

// Under the timed rule the capacity left is the largest double, so the tractor never counts as
// full. Under the capacity rule it reads as full until the first parameters are taken, since
// capacity and load are both 0.
bool Tractor::IsFull() const {
    return DoubleExtensions::IsZero(CapacityLeft());
}

bool Tractor::CanPickVegetables() const {
    for (const Engine::Ref<Field>& ref : Fields()) {
        const Field* field = ref.Get();
        // Run stops its loop at the same kind of field. The two must agree, or a run could set off
        // for a crate it never reaches.
        if (field == nullptr || !field->IsPurchased()) {
            return false;
        }
        if (CrateCoins(ref) > 0.0) {
            return true;
        }
    }
    return false;
}

void Tractor::OnTap() {
    // A refused tap returns before the base class sees it. Without the farm's maths there is no
    // speed or rate to run on.
    if (HasAssignedManager() || _isActive || !_tapEnabled || MathParams() == nullptr) {
        return;
    }
    Button2D::OnTap();
    StartRun();
}

void Tractor::StartByManager() {
    // Several events lead here, so a run already under way must be left alone. Run itself restarts
    // through StartRun and does not pass this check.
    if (!HasAssignedManager() || _isActive) {
        return;
    }
    StartRun();
    SetLoadedCoins(0.0);
}

void Tractor::StartRun() {
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr || MathParams() == nullptr) {
        return;
    }
    // The tag is what ResetState uses to kill the run.
    app->GetScheduler().Start(Run(), CoroutineTag, Engine::Segment::Update, Life());
}

void Tractor::TakeRunParameters() {
    // These values hold for the whole run: an upgrade bought on the way counts from the next run
    // or reset. Without the maths the previous values stay.
    if (const Core::Economy::FarmMath* math = MathParams()) {
        _currentCapacity = math->Capacity();
        _currentLoadingPerSecond = math->LoadingPerSecond();
        _currentSpeedPerUnit = math->SpeedPerUnit();
    }
}

Engine::Routine Tractor::Run() {
    // Set before the first wait, so that taps and manager events during the run are turned away.
    SetIsActive(true);
    OnCycleStart.Raise();
    TakeRunParameters();
    UpdateCapacityBar();

    SetHeadBack(false);
    // With nothing to pick the run stays active and looks again every half second, so a single tap
    // is enough to collect a later harvest.
    while (!CanPickVegetables()) {
        co_await Engine::Wait::Seconds(kWaitingPollSeconds);
    }

    // Coins may have appeared during the wait, which changes the driver's mood.
    UpdateEmoji();
    // A copy, because the shared list may change while the loop is suspended.
    const std::vector<Engine::Ref<Field>> fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field* field = fields[i].Get();
        // An unbought field or a full load ends the picking, whereas an empty crate below is
        // merely passed by.
        if (field == nullptr || !field->IsPurchased() || IsFull()) {
            break;
        }
        if (!(CrateCoins(fields[i]) > 0.0)) {
            continue;
        }
        co_await ProcessField(fields[i], static_cast<int>(i));
    }

    co_await Unload();

    // Cleared before the event, so listeners find the tractor idle. The manager is asked for only
    // now: one removed during the run lets it finish but starts no other.
    SetIsActive(false);
    OnCycleEnd.Raise();
    if (HasAssignedManager()) {
        StartRun();
    }
}

// The reference is taken by value, so it lives in the coroutine's frame across the waits.
Engine::Routine Tractor::ProcessField(Engine::Ref<Field> field, int index) {
    co_await Drive(field->TractorParkingPosition());
    // The field may be gone after the drive; the run then goes on to the next one.
    if (!field) {
        co_return;
    }
    if (RemoteConfig::DisableTractorCapacity) {
        co_await LoadTimed(field, index);
    } else {
        co_await LoadByCapacity(field);
    }
}

Engine::Routine Tractor::LoadTimed(Engine::Ref<Field> field, int index) {
    const auto& fields = Fields();
    // With three bought fields, a base of 8 s and a multiplier of 0.5, indexes 2, 1 and 0 take 8,
    // 4 and 2 s, before the premium factor.
    const auto bought = std::count_if(fields.begin(), fields.end(),
                                      [](const Engine::Ref<Field>& f) { return f && f->IsPurchased(); });
    // The farthest bought field takes the base time; each one nearer takes a share of the next one's.
    const double loadTime = static_cast<double>(RemoteConfig::TractorBaseUnloadTime.Value()) *
                            std::pow(static_cast<double>(RemoteConfig::TractorUnloadTimeMultiplier.Value()),
                                     static_cast<double>(bought - index - 1)) *
                            static_cast<double>(LoadingMultiplier());
    SetTimedBar(1.0f, static_cast<float>(loadTime));

    const double startCoins = CrateCoins(field);
    double waited = 0.0;
    // For 100 coins and 2.5 s the steps last 1, 1 and 0.5 s: the first two take 100 / 2.5 = 40
    // coins each, the last takes whatever is left. A load shorter than a second is a single step
    // that empties the crate.
    while (CrateCoins(field) > 0.0 && waited < loadTime) {
        const double step = std::min(1.0, loadTime - waited);
        co_await Engine::Wait::Seconds(step);
        waited += step;
        Case* crate = CrateOf(field);
        if (crate == nullptr) {
            break;
        }
        // Coins that landed during the load leave with the last step.
        double amount = waited >= loadTime ? crate->Coins() : startCoins / std::max(1.0, loadTime);
        amount = std::min(amount, crate->Coins());
        if (amount > 0.0) {
            crate->Subtract(amount);
            SetLoadedCoins(_loadedCoins + amount);
        }
    }
    SetTimedBar(0.0f, 0.0f);
}

Engine::Routine Tractor::LoadByCapacity(Engine::Ref<Field> field) {
    // The step limit keeps a crate that refills during loading from holding the tractor there. At
    // 50 coins per second one stop takes at most 10 * 50 = 500.
    for (int step = 0; step < kMaxCapacitySteps; ++step) {
        if (IsFull() || !(CrateCoins(field) > 0.0)) {
            break;
        }
        // The smallest of crate, rate and free space sets the step, and the wait shrinks with it:
        // 30 coins at 50 per second take 0.6 s before the premium factor.
        const double amount = std::min({CrateCoins(field), _currentLoadingPerSecond, CapacityLeft()});
        co_await Engine::Wait::Seconds(static_cast<double>(LoadingMultiplier()) * amount /
                                       _currentLoadingPerSecond);
        Case* crate = CrateOf(field);
        if (crate == nullptr) {
            break;
        }
        // The crate may hold less after the wait than before it, so the amount is capped again.
        const double taken = std::min(amount, crate->Coins());
        if (taken > 0.0) {
            crate->Subtract(taken);
            SetLoadedCoins(_loadedCoins + taken);
        }
    }
}

Engine::Routine Tractor::Unload() {
    SetHeadBack(true);
    co_await Drive(_unloadPosition);

    Farm* farm = StoreFarm();
    if (farm == nullptr) {
        Engine::Log::Error("The tractor has no farm store to unload into");
        co_return;
    }
    if (RemoteConfig::DisableTractorCapacity) {
        const double unloadTime = static_cast<double>(RemoteConfig::TractorBaseUnloadTime.Value());
        SetTimedBar(1.0f, static_cast<float>(unloadTime));
        // The rate is fixed before the load starts to shrink: 100 coins over 4 s leave as 25 per
        // second in four steps.
        const double rate = _loadedCoins / unloadTime;
        while (_loadedCoins > 0.0) {
            const double amount = std::min(rate, _loadedCoins);
            co_await Engine::Wait::Seconds(1.0);
            SetLoadedCoins(_loadedCoins - amount);
            // The store is looked up again after each wait, because it may have gone in the
            // meantime.
            if ((farm = StoreFarm()) != nullptr) {
                farm->SetCoins(farm->Coins() + amount);
            }
        }
        SetTimedBar(0.0f, 0.0f);
    } else {
        while (_loadedCoins > 0.0) {
            const double amount = std::min(_currentLoadingPerSecond, _loadedCoins);
            co_await Engine::Wait::Seconds(amount / _currentLoadingPerSecond);
            SetLoadedCoins(_loadedCoins - amount);
            if ((farm = StoreFarm()) != nullptr) {
                farm->SetCoins(farm->Coins() + amount);
            }
        }
    }
}

Engine::Routine Tractor::Drive(float targetY) {
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        co_return;
    }
    const float distance = std::fabs(targetY - GetNode().Position().y);
    // Six units at a speed of 2 take 3 s, and a driving multiplier of 0.5 makes that 1.5 s. The
    // booster is left out here and applied as time scale, so it can change in mid-drive.
    const float duration = distance / _currentSpeedPerUnit * DrivingMultiplier();
    Engine::TweenManager& tweens = app->Tweens();
    auto move = tweens.MoveY(GetNode(), targetY, duration);
    move->SetEase(Engine::Ease::Linear);
    auto leg = tweens.Sequence();
    leg->Append(move);
    // The leg is not released on completion; the Kill after the wait does that.
    leg->SetAutoKill(false);
    _leg = leg;
    RefreshLegTimeScale();
    co_await Engine::Wait::ForTween(leg);
    // A finished leg has nothing more to give; it is let go now rather than at the next reset.
    leg->Kill();
    // Only this drive's own handle is cleared, never one that has since replaced it.
    if (_leg == leg) {
        _leg.reset();
    }
}

void Tractor::RefreshLegTimeScale() {
    // Manager events also arrive between drives, when there is no leg to rescale.
    if (!_leg) {
        return;
    }
    const Core::Economy::FarmMath* math = MathParams();
    _leg->SetTimeScale(math != nullptr ? math->RealSpeedMultiplier() : 1.0f);
}

void Tractor::ResetState() {
    // The run and its leg are stopped before the position is restored, otherwise they could move
    // the tractor away again. A reset raises no OnCycleEnd and starts no new run.
    if (Engine::App* app = Engine::App::Of(*this)) {
        app->GetScheduler().Kill(CoroutineTag);
    }
    if (_leg) {
        _leg->Kill();
        _leg.reset();
    }
    Engine::Vector3 position = GetNode().Position();
    position.y = _unloadPosition;
    GetNode().SetPosition(position);
    SetIsActive(false);
    // Taken before the load is cleared, so the capacity bar is redrawn against current values.
    TakeRunParameters();
    SetLoadedCoins(0.0);
    SetHeadBack(false);
    // The timed bar of a load cut short would otherwise stay up at the store.
    if (RemoteConfig::DisableTractorCapacity) {
        SetTimedBar(0.0f, 0.0f);
    }
    Engine::Log::Info("state reset!");
}

void Tractor::SetLoadedCoins(double coins) {
    _loadedCoins = coins;
    if (Engine::TextRenderer* text = coinsDisplay.Get()) {
        text->text = "<sprite=0>" + Utils::CalcUtils::FormatNumber(_loadedCoins, false);
    }
    // Under the timed rule the bar shows elapsed time, so a change of load must not touch it.
    if (!RemoteConfig::DisableTractorCapacity) {
        UpdateCapacityBar();
    }
}

void Tractor::UpdateCapacityBar() {
    if (RemoteConfig::DisableTractorCapacity) {
        return;
    }
    // Capacity is 0 until parameters are first taken; the bar then shows empty instead of dividing
    // by zero.
    const double progress = _currentCapacity > 0.0 ? _loadedCoins / _currentCapacity : 0.0;
    MoveBar(static_cast<float>(progress), kCapacityBarSeconds);
}

void Tractor::SetTimedBar(float progress, float seconds) {
    if (Engine::SpriteRenderer* bar = progressBar.Get()) {
        // Zero progress hides the whole frame. Loads and unloads end with such a call, which also
        // puts the art back at the empty end for the next fill.
        if (Engine::Node* frame = bar->GetNode().Parent()) {
            frame->SetActive(progress > 0.0f);
        }
    }
    MoveBar(progress, seconds);
}

void Tractor::MoveBar(float progress, float seconds) {
    Engine::SpriteRenderer* bar = progressBar.Get();
    if (bar == nullptr) {
        return;
    }
    // The old tween goes first, even before a jump, or it would keep pulling the bar towards its
    // former target.
    if (_barTween) {
        _barTween->Kill();
        _barTween.reset();
    }
    Engine::Node& node = bar->GetNode();
    const float x = BarX(progress);
    Engine::App* app = Engine::App::Of(*this);
    // A jump is made at once: a tween of no length would land a frame late, after a following fill began.
    if (seconds <= 0.0f || app == nullptr) {
        Engine::Vector3 local = node.LocalPosition();
        local.x = x;
        node.SetLocalPosition(local);
        return;
    }
    _barTween = app->Tweens().MoveLocalX(node, x, seconds);
    _barTween->SetEase(Engine::Ease::Linear);
}

void Tractor::SetIsActive(bool active) {
    _isActive = active;
    UpdateEmoji();
}

void Tractor::UpdateEmoji() {
    Engine::SpriteRenderer* emoji = driverEmoji.Get();
    if (emoji == nullptr) {
        return;
    }
    // Visibility follows the config flag even when there is no config module to supply a sprite.
    emoji->GetNode().SetActive(RemoteConfig::EnableFarmersEmoji);
    const auto* config = Core::Game::TryGet<Core::Modules::ConfigModule>();
    if (config == nullptr) {
        return;
    }
    const Managers::ManagersCollection* managers = ManagersCollection();
    const Managers::FarmManager* manager = managers != nullptr ? managers->AssignedManager() : nullptr;
    // An active manager outranks everything else. Without one the driver is happy only on a run
    // with something to pick, and sad when idle or waiting.
    if (manager != nullptr && manager->IsActive()) {
        emoji->sprite = config->veryHappyEmoji;
    } else if (_isActive && CanPickVegetables()) {
        emoji->sprite = config->happyEmoji;
    } else {
        emoji->sprite = config->sadEmoji;
    }
}

void Tractor::ApplySprites() {
    const auto found = sprites.find(IsPremium());
    if (found == sprites.end()) {
        return;
    }
    const TractorSprites& look = found->second;
    if (Engine::SpriteRenderer* front = frontRenderer.Get()) {
        front->sprite = look.front;
    }
    if (Engine::SpriteRenderer* back = backRenderer.Get()) {
        back->sprite = look.back;
    }
    if (Engine::SpriteRenderer* body = driverBodyRenderer.Get()) {
        body->sprite = look.farmerBody;
    }
    // The head depends on both look and direction, so a purchase made on the way back keeps the
    // returning head.
    SetHeadBack(_headBack);
}

void Tractor::SetHeadBack(bool back) {
    // Remembered even if no sprite can be set now, since ApplySprites reads it later.
    _headBack = back;
    const auto found = sprites.find(IsPremium());
    Engine::SpriteRenderer* head = driverHeadRenderer.Get();
    if (found == sprites.end() || head == nullptr) {
        return;
    }
    head->sprite = back ? found->second.farmerHead2 : found->second.farmerHead;
}

}  // namespace Gameplay::Farm
