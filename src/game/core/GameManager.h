#pragma once

#include <memory>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scheduler/RoutineHandle.h"
#include "game/core/Language.h"
#include "game/core/Location.h"
#include "game/core/modules/AudioModule.h"
#include "game/core/modules/ConfigModule.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/core/modules/FarmersModule.h"
#include "game/core/modules/ManagersModule.h"
#include "game/core/modules/MissionsModule.h"
#include "game/core/modules/ParticleModule.h"
#include "game/core/modules/PoolModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/VegetableModule.h"
#include "game/core/modules/VibraModule.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/tutorials/CityTutorialModule.h"
#include "game/tutorials/FarmHintsModule.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace Core {

// The scene root: its creation starts the game (languages, locations, modules, the saved location, the
// play-time timer); it settles what is owed once the game is ready and on every return to it, forwards
// the back key, and writes the save on pause and quit.
class GameManager : public Engine::Component {
public:
    // What the scene sets on the root before it is created.
    struct Setup {
        std::shared_ptr<Modules::ConfigModule> config = std::make_shared<Modules::ConfigModule>();
        std::shared_ptr<Modules::FarmersModule> farmers = std::make_shared<Modules::FarmersModule>();
        std::shared_ptr<Modules::ParticleModule> particleModule = std::make_shared<Modules::ParticleModule>();
        std::shared_ptr<Modules::FarmTutorialModule> tutorialModule =
            std::make_shared<Modules::FarmTutorialModule>();
        std::shared_ptr<Modules::CityTutorialModule> cityTutorialModule =
            std::make_shared<Modules::CityTutorialModule>();
        std::shared_ptr<Modules::FarmHintsModule> farmHits = std::make_shared<Modules::FarmHintsModule>();
        std::shared_ptr<Modules::AudioModule> audioModule = std::make_shared<Modules::AudioModule>();
        std::shared_ptr<Modules::VibraModule> vibraModule = std::make_shared<Modules::VibraModule>();
        std::shared_ptr<Modules::MissionsModule> missionsModule = std::make_shared<Modules::MissionsModule>();
        std::shared_ptr<Modules::PoolModule> poolModule = std::make_shared<Modules::PoolModule>();
        std::shared_ptr<Modules::VegetableModule> vegetables = std::make_shared<Modules::VegetableModule>();
        std::shared_ptr<Modules::ManagersModule> managersModule = std::make_shared<Modules::ManagersModule>();
        std::shared_ptr<Modules::InterfaceModule> interfaceModule =
            std::make_shared<Modules::InterfaceModule>();
        std::shared_ptr<Modules::ReferenceModule> references = std::make_shared<Modules::ReferenceModule>();
        std::shared_ptr<Modules::ExperienceModule> experienceModule =
            std::make_shared<Modules::ExperienceModule>();
        std::vector<Language> languages;
        std::vector<std::shared_ptr<Gameplay::Location>> locations;
    };

    explicit GameManager(Setup setup) : _setup(std::move(setup)) {}

    bool WantsFrame() const override { return true; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame(float dt) override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnRemove() override;

private:
    void RegisterModules();
    void LoadGame();
    void SaveTimeOfLeaving();
    void SendInitialEventsOnceConsented();

    Setup _setup;
    Engine::RoutineHandle _timer;
    Engine::RoutineHandle _autosave;
    Engine::Subscription _fingerDown;
    Engine::Subscription _farmTutorialStart;
    Engine::Subscription _cityTutorialStart;
    Engine::Subscription _loadWhenReady;
    Engine::Subscription _analyticsReady;
    Engine::RoutineHandle _initialEventsCheck;
    // Whether this session's OnLoad has settled the absence before it; until then a leave date must not
    // move, or the income owed for that absence would be lost.
    bool _loadedThisSession = false;
};

}  // namespace Core
