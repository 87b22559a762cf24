#pragma once

#include "engine/scheduler/Routine.h"

namespace Core {

// The periodic save: every half minute of play, when any value changed since the last sync, the save file
// is written (atomically), so a crash loses at most that much play.
class AutoSave {
public:
    static constexpr double kPeriodSeconds = 30.0;

    static Engine::Routine Run();
};

}  // namespace Core
