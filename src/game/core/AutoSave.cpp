/*
 * Loops without end as a routine, waiting before each sync, so the first comes one full period
 * after the start.
 */
#include "game/core/AutoSave.h"

#include "engine/scheduler/Wait.h"
#include "game/core/modules/SaveModule.h"

namespace Core {

Engine::Routine AutoSave::Run() {
    while (true) {
        co_await Engine::Wait::Seconds(kPeriodSeconds);
        Modules::SaveModule::SyncIfChanged();
    }
}

}  // namespace Core
