/*
 * Covers the start of the game with a progress bar and decides at the end whether the player may
 * go on or must update. OnStart reads the version and sets the first look, OnFrame moves the bar
 * by elapsed time, and ForceUpdateHandler has the version compared with the remote limits. It then
 * either hides the screen or swaps the loading section for the update section.
 */
#include "game/interface/screens/LoadingScreen.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/ReferenceModule.h"

namespace Interface::Screens {
namespace {

// A whole number and nothing else (no sign, no spaces), else nothing.
bool ReadWhole(std::string_view text, int& value) {
    if (text.empty()) {
        return false;
    }
    // from_chars succeeds on a leading number alone, so the check of end is what rejects a text
    // like "12a".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

void LoadingScreen::OnStart() {
    // A rejected "12a" has already written 12 into the field, hence the reset to 0, which is below
    // any positive minimum version.
    if (!ReadWhole(versionCode, _currentVersion)) {
        _currentVersion = 0;
    }
    Engine::Log::Info("SetCurrentVersion() - " + std::to_string(_currentVersion));
    const auto* references = Core::Game::TryGet<Core::Modules::ReferenceModule>();
    if (Engine::Node* sheet = background.Get(); sheet != nullptr && references != nullptr) {
        if (const Engine::Camera* camera = references->mainCamera.Get()) {
            // The background grows with the camera's view: an orthographic size of 25.7 gives a
            // scale of 2.
            const float scale = camera->orthographicSize / 12.85f;
            sheet->SetLocalScale({scale, scale, 1.0f});
        }
    }
    if (updateButton) {
        _updateTap = updateButton->onTap.Subscribe([] {
            if (Engine::App* app = Core::Game::App()) {
                app->OpenUrl(kStorePage);
            }
        });
    }
    if (updateSection) {
        updateSection->SetActive(false);
    }
    if (loadingSection) {
        loadingSection->SetActive(true);
    }
    if (screenRenderer) {
        screenRenderer->SetActive(true);
    }
    ShowProgress(0.0f);
}

void LoadingScreen::OnFrame(float dt) {
    // After kFillSeconds the bar stands at 0.95 * (1 - 1/e), about 0.60, and this curve does not
    // pass 0.95.
    _elapsed += dt;
    // The gate's length is not known ahead: the bar eases towards full and fills at the gate's end.
    ShowProgress(0.95f * (1.0f - std::exp(-_elapsed / kFillSeconds)));
}

void LoadingScreen::ShowProgress(float progress) {
    _progress = progress;
    if (Engine::Node* fill = progressFill.Get()) {
        fill->SetLocalScale({std::max(progress, 0.001f), 1.0f, 1.0f});
        // Shifting by half of the missing width keeps the left edge of a centred fill still: width
        // 4 at progress 0.25 moves to x = -1.5 and spans -2 to -1.
        fill->SetLocalPosition(
            {-progressWidth * 0.5f * (1.0f - progress), fill->LocalPosition().y, fill->LocalPosition().z});
    }
}

bool LoadingScreen::IsShown() const {
    return screenRenderer && screenRenderer->ActiveInTree();
}

bool LoadingScreen::IsUpdateNeeded() const {
    if (_currentVersion < SDK::RemoteConfig::ForceUpdateMinVersion.Value()) {
        return true;
    }
    const std::string& list = SDK::RemoteConfig::ForceUpdateBlackList.Value();
    if (list == ";") {
        return false;
    }
    // Pieces that are not whole numbers (an empty piece of a trailing ";", a word) match no version.
    std::string_view rest = list;
    while (true) {
        const std::size_t split = rest.find(';');
        int listed = 0;
        // With the list "3;5", version 5 misses the first piece and matches the second. At the
        // last piece split is npos, so substr takes the whole rest.
        if (ReadWhole(rest.substr(0, split), listed) && listed == _currentVersion) {
            return true;
        }
        if (split == std::string_view::npos) {
            return false;
        }
        // The separator is dropped too, or the next find would stop at it again.
        rest.remove_prefix(split + 1);
    }
}

void LoadingScreen::ForceUpdateHandler() {
    _filling = false;
    ShowProgress(1.0f);
    if (!IsUpdateNeeded()) {
        if (screenRenderer) {
            screenRenderer->SetActive(false);
        }
        return;
    }
    Engine::Log::Info("Loading screen: version " + std::to_string(_currentVersion) + " must be updated");
    // screenRenderer is not turned off on this path, so the screen stays up while it asks for the
    // update.
    if (loadingSection) {
        loadingSection->SetActive(false);
    }
    if (updateSection) {
        updateSection->SetActive(true);
    }
    if (updateText) {
        updateText->text = Core::Game::Localization().GetTranslation("loading_update_required");
    }
    if (updateButtonText) {
        updateButtonText->text = Core::Game::Localization().GetTranslation("loading_update_button");
    }
}

}  // namespace Interface::Screens
