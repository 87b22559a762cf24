#pragma once

#include "game/core/modules/AudioFile.h"

namespace Interface::Buttons {

// The sound and haptic every tap reaction gives, through the audio and haptics modules.
class TapFeedback {
public:
    // The audio module's button click as an interface sound.
    static void PlayButtonClick();
    static void PlayInterfaceSound(const Core::Modules::AudioFile& sound);
    static void RunLightHaptic();
};

}  // namespace Interface::Buttons
