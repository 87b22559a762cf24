#include "game/interface/buttons/TapFeedback.h"

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/modules/AudioModule.h"
#include "game/core/modules/VibraModule.h"

namespace Interface::Buttons {
namespace {

using Core::Modules::AudioFile;
using Core::Modules::AudioModule;
using Core::Modules::VibraModule;

template <class Audio>
void Play(Audio* audio, const AudioFile* sound) {
    if constexpr (requires(Audio & a, const AudioFile& clip) {
                      a.Play(clip, false);
                      a.buttonClicked;
                  }) {
        if (audio != nullptr) {
            audio->Play(sound != nullptr ? *sound : audio->buttonClicked, false);
        }
    } else {
        Engine::Log::Error("Interface sound asked before the audio module can play one");
    }
}

template <class Vibra>
void Light(Vibra* vibra) {
    if constexpr (requires(Vibra & v) { v.RunLightHaptic(); }) {
        if (vibra != nullptr) {
            vibra->RunLightHaptic();
        }
    } else {
        Engine::Log::Error("Haptic asked before the haptics module can give one");
    }
}

}  // namespace

void TapFeedback::PlayButtonClick() {
    Play(Core::Game::TryGet<AudioModule>(), nullptr);
}

void TapFeedback::PlayInterfaceSound(const AudioFile& sound) {
    Play(Core::Game::TryGet<AudioModule>(), &sound);
}

void TapFeedback::RunLightHaptic() {
    Light(Core::Game::TryGet<VibraModule>());
}

}  // namespace Interface::Buttons
