/*
 * Static helpers that look up the audio or vibration module at the moment of each call and do
 * nothing when the lookup gives null, so callers need no check of their own before asking for
 * feedback.
 */
#include "game/interface/buttons/TapFeedback.h"

#include "game/core/Game.h"
#include "game/core/modules/AudioModule.h"
#include "game/core/modules/VibraModule.h"

namespace Interface::Buttons {

using Core::Modules::AudioModule;
using Core::Modules::VibraModule;

void TapFeedback::PlayButtonClick() {
    if (AudioModule* audio = Core::Game::TryGet<AudioModule>()) {
        audio->Play(audio->buttonClicked, false);
    }
}

void TapFeedback::PlayInterfaceSound(const Core::Modules::AudioFile& sound) {
    if (AudioModule* audio = Core::Game::TryGet<AudioModule>()) {
        audio->Play(sound, false);
    }
}

void TapFeedback::RunLightHaptic() {
    if (VibraModule* vibra = Core::Game::TryGet<VibraModule>()) {
        vibra->RunLightHaptic();
    }
}

}  // namespace Interface::Buttons
