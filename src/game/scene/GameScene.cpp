/*
 * Turns the content folder and the platform services into a running scene in one pass, gathering
 * the results in a GameManager::Setup that is moved into the GameManager component near the end.
 * Content is read first, then the cameras and world art fill the references, and the farm, city,
 * effect pools, service nodes and interface are built around them. Code that reads or fills the
 * setup therefore has to run before that move, while the events node follows it. Content problems
 * are collected as strings and logged, and building carries on with what could be read.
 */
#include "game/scene/GameScene.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/config/RemoteConfig.h"
#include "game/gameplay/city/CityManager.h"
#include "game/interface/scroll/StageScroll.h"
#include "game/scene/CityScene.h"
#include "game/scene/ClaimAnimationScene.h"
#include "game/scene/EffectTemplates.h"
#include "game/scene/EffectsContent.h"
#include "game/scene/FarmScene.h"
#include "game/scene/GameContent.h"
#include "game/scene/InterfaceScene.h"
#include "game/scene/LoadingScene.h"
#include "game/services/ads/AdManager.h"
#include "game/services/ads/RewardedAds.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventsManager.h"
#include "game/services/analytics/SocialEventsManager.h"
#include "game/services/shell/InternetConnectionChecker.h"
#include "game/tutorials/FarmTutorialShopGate.h"

namespace Scenes {
namespace {

// Shared by the scroll node that is placed on this layer and by the mask that takes the layer away
// from the scroll camera; both have to name the same one.
constexpr const char* kScrollAreaLayer = "Ignore CastRay";
// The services' own overlays (the desktop's sandbox video) have their own camera.
constexpr std::uint32_t kOverlayLayers = 1u << 31;
// World y where the ground ends. The ground sprite and the tree loop both derive from it: the
// sprite is 6 - (-118) = 124 high and centred at (6 - 118) / 2 = -56, so its top edge stays at 6.
constexpr float kGroundBottom = -118.0f;
constexpr float kTreeSpacing = 9.0f;

// Leaves the culling mask at its default, so a caller that wants a camera limited to certain
// layers has to set the mask itself.
Engine::Camera& MakeCamera(Engine::Scene& scene, const char* name, float depth) {
    Engine::Node& node = scene.CreateNode(name);
    node.SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = node.AddComponent<Engine::Camera>();
    camera.depth = depth;
    camera.backgroundColor = Engine::Color(0.55f, 0.78f, 0.42f, 1.0f);
    return camera;
}

// A world sprite whose art the location load swaps in.
Engine::Ref<Engine::SpriteRenderer> MakeArt(Engine::Scene& scene, const char* name, Engine::Vector3 position,
                                            Engine::Vector2 size, int order) {
    // No sprite is named here, only size, layer and order. Callers keep the returned reference in
    // the reference module, which is how the art can be found and set later.
    Engine::Node& node = scene.CreateNode(name);
    node.SetPosition(position);
    auto& renderer = node.AddComponent<Engine::SpriteRenderer>();
    renderer.size = size;
    renderer.SetSortingLayerName("Background");
    renderer.sortingOrder = order;
    return &renderer;
}

// The farm scroll's area covers any view; its collider sits on a layer no camera casts through, so it
// never takes a tap.
Interface::StageScroll& MakeStageScroll(Engine::Scene& scene) {
    Engine::Node& node = scene.CreateNode("StageScroll");
    node.SetLayer(Engine::LayerMask::NameToLayer(kScrollAreaLayer));
    node.AddComponent<Engine::TapBox>().SetSize({14.4f, 80.0f});
    return node.AddComponent<Interface::StageScroll>();
}

}  // namespace

// Returns the node that carries the GameManager. The service pointers may be null and are handed
// on unchecked, so each receiver has to cope with a missing service.
Engine::Node& GameScene::Build(Engine::App& app, const std::filesystem::path& contentFolder,
                               const GameServices& services) {
    // Core::Game is reached statically, here and for the localization below, so the app is
    // registered before anything else is built.
    Core::Game::SetApp(&app);
    std::vector<std::string> errors;
    GameContent content = GameContent::Load(contentFolder, errors);
    for (const std::string& error : errors) {
        Engine::Log::Error("Content: " + error);
    }
    if (!Core::Game::Localization().LoadFolder(contentFolder / "localization")) {
        Engine::Log::Warning("Content: some localization tables could not be read");
    }

    Engine::Scene& scene = app.GetScene();
    Core::GameManager::Setup setup;
    // The main camera stays put and draws the interface; the scroll camera moves over the farm and draws
    // everything else, so the HUD keeps its place while the farm scrolls under it.
    const std::uint32_t interfaceLayer = Engine::LayerMask::GetMask({InterfaceScene::kLayer});
    const std::uint32_t scrollArea = Engine::LayerMask::GetMask({kScrollAreaLayer});
    Engine::Camera& mainCamera = MakeCamera(scene, "MainCamera", 0.0f);
    mainCamera.cullingMask = interfaceLayer;
    setup.references->mainCamera = &mainCamera;
    Engine::Camera& scrollCamera = MakeCamera(scene, "ScrollCamera", -1.0f);
    const std::uint32_t cityLayer = Engine::LayerMask::GetMask({"City"});
    // Starts from every layer and clears four groups. Clearing the interface layer keeps the HUD
    // from being drawn a second time by a camera that moves, and clearing the city layer keeps the
    // city out of the farm view.
    scrollCamera.cullingMask =
        Engine::LayerMask::kEverything & ~interfaceLayer & ~scrollArea & ~kOverlayLayers & ~cityLayer;
    setup.references->scrollCamera = &scrollCamera;
    // The city view is not shown at start; its camera waits switched off.
    Engine::Camera& cityCamera = MakeCamera(scene, "CityCamera", CityScene::kCameraDepth);
    cityCamera.GetNode().SetActive(false);
    // Stored before CityScene::Build runs, since that call receives these same references.
    setup.references->cityCamera = &cityCamera;
    auto& references = *setup.references;
    references.topBackground = MakeArt(scene, "TopBackground", {0.0f, 9.5f, 5.0f}, {14.4f, 7.0f}, 0);
    // The ground runs on below the last field to where the view's bottom edge lies at the deepest scroll.
    references.grounds.push_back(MakeArt(scene, "Ground", {0.0f, (6.0f + kGroundBottom) / 2.0f, 5.0f},
                                         {14.4f, 6.0f - kGroundBottom}, 0));
    references.farmTopBar = MakeArt(scene, "FarmTopBar", {0.0f, 6.3f, 4.0f}, {14.4f, 1.0f}, 1);
    references.tractorGarage = MakeArt(scene, "TractorGarage", {-4.6f, 4.2f, 4.0f}, {3.2f, 2.6f}, 2);
    // Rows run down from y = 2 in steps of 9 while y stays above -116: 2, -7, -16 and so on to
    // -115, which makes 14 rows and 28 trees. Each row adds its left tree first, so even indexes
    // in the list are on the left.
    for (float y = 2.0f; y > kGroundBottom + 2.0f; y -= kTreeSpacing) {
        for (float x : {-6.3f, 6.3f}) {
            references.trees.push_back(MakeArt(scene, "Tree", {x, y, 4.0f}, {1.6f, 2.4f}, 2));
        }
    }
    std::vector<std::string> farmErrors;
    // Takes the pool module beside the references, and runs before the effect pools are set up in
    // that same module.
    FarmScene::Build({scene, contentFolder, references, farmErrors}, *setup.poolModule);
    for (const std::string& error : farmErrors) {
        Engine::Log::Error("Content: " + error);
    }
    std::vector<std::string> cityErrors;
    // A null city, a missing manager or an empty slot list leaves the tutorial slot unset; the
    // empty check matters because front() needs at least one element. Otherwise the first slot
    // becomes the tutorial's.
    if (Engine::Node* city = CityScene::Build({scene, contentFolder, references, cityErrors})) {
        const auto* manager = city->GetComponent<Gameplay::City::CityManager>();
        if (manager != nullptr && !manager->slots.empty()) {
            setup.cityTutorialModule->tutorialSlot = manager->slots.front();
        }
    }
    for (const std::string& error : cityErrors) {
        Engine::Log::Error("Content: " + error);
    }
    setup.languages = std::move(content.languages);
    setup.locations = std::move(content.locations);
    setup.vegetables = std::move(content.vegetables);
    setup.farmers = std::move(content.farmers);
    // Copied out now because content.config is moved away in the next statement, while the ad
    // manager that needs the key is created much later.
    const std::string adsApplicationKey =
        content.config != nullptr ? content.config->adsApplicationKey : std::string();
    setup.config = std::move(content.config);
    setup.audioModule = std::move(content.audio);
    setup.managersModule = std::move(content.managers);
    setup.vibraModule = std::make_shared<Core::Modules::VibraModule>(services.haptics);

    std::vector<std::string> effectErrors;
    const EffectsContent effects = EffectsContent::Load(contentFolder, effectErrors);
    for (const std::string& error : effectErrors) {
        Engine::Log::Error("Content: " + error);
    }
    EffectTemplates::SetUpPools(*setup.poolModule, scene.CreateNode("Pools"), effects);
    // Aura templates are appended by name to whatever the config already holds, replacing nothing.
    // This needs the config in the setup and the effects loaded, and is skipped when there is no
    // config.
    if (setup.config != nullptr) {
        for (const auto& [name, aura] : effects.boosterEffects) {
            setup.config->effectTemplates.emplace_back(name, EffectTemplates::BoosterAura(name, aura));
        }
    }

    // The service objects come first: modules read remote values while they initialise.
    SDK::RemoteConfig::SetContentFolder(contentFolder);
    scene.CreateNode("InternetConnectionChecker")
        .AddComponent<SDK::InternetConnectionChecker>(services.reachability);
    Engine::Node& remote = scene.CreateNode("RemoteConfig");
    remote.AddComponent<SDK::RemoteConfig>(services.remoteConfig, services.devMode);
    setup.references->remoteConfig = &remote;
    SDK::AnalyticsServices analytics = services.analytics;
    // Either flag is enough: a scene-wide true switches analytics to dev mode, and a scene-wide
    // false leaves analytics' own true alone. The change is made on a copy, as the services are
    // const.
    analytics.devMode = analytics.devMode || services.devMode;
    scene.CreateNode("AnalyticsManager").AddComponent<SDK::AnalyticsManager>(std::move(analytics));
    scene.CreateNode("SocialEventsManager").AddComponent<SDK::SocialEventsManager>(services.social);
    scene.CreateNode("AdManager").AddComponent<SDK::AdManager>(services.ads, adsApplicationKey);
    // Set before the interface is built from this module, so that the ads and the shop gate are
    // already in place when screens are made.
    setup.interfaceModule->services.ads = &SDK::RewardedAds::Shared();
    setup.interfaceModule->services.shopGate = &Core::Modules::FarmTutorialShopGate::Shared();

    // Before the root: the interface module looks its screens up while the root initialises it.
    setup.interfaceModule->cityCamera = &cityCamera;
    InterfaceScene::Build(scene, *setup.interfaceModule, setup.references.get());
    std::vector<std::string> interfaceErrors;
    ClaimAnimationScene::Build(scene, contentFolder, *setup.interfaceModule, interfaceErrors);
    for (const std::string& error : interfaceErrors) {
        Engine::Log::Error("Content: " + error);
    }
    LoadingScene::Build(scene, *setup.interfaceModule);
    setup.interfaceModule->stageScroll = &MakeStageScroll(scene);

    Engine::Node& root = scene.CreateNode("GameManager");
    // The setup is moved from here on. Any new step that writes through setup, or through the
    // references alias taken from it, belongs above this line.
    root.AddComponent<Core::GameManager>(std::move(setup));
    // After the root: it listens to the experience module the root registers.
    scene.CreateNode("EventsManager").AddComponent<SDK::EventsManager>();
    return root;
}

}  // namespace Scenes
