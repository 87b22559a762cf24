#pragma once

#include <utility>

#include "game/core/Game.h"
#include "game/core/modules/SaveModule.h"
#include "game/scene/GameScene.h"
#include "platform/headless/HeadlessPlatform.h"

namespace GameTests {

// The whole game from the shipped content on the headless back end; Relaunch closes it as a player would
// and starts it again on the same save folder and device.
class HeadlessGame {
public:
    explicit HeadlessGame(Scenes::GameServices services = {}) : _services(std::move(services)) { Relaunch(); }
    ~HeadlessGame() { Core::Game::Reset(); }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Relaunch() {
        platform.Relaunch([this](Engine::App& app) {
            Core::Game::Reset();
            Core::Modules::SaveModule::SetDataFolder(platform.DataFolder());
            Scenes::GameScene::Build(app, QUILLO_CONTENT_DIR, _services);
        });
        platform.Frames(1);
    }

    Headless::HeadlessPlatform platform;

private:
    Scenes::GameServices _services;
};

}  // namespace GameTests
