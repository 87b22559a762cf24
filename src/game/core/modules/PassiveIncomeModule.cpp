#include "game/core/modules/PassiveIncomeModule.h"

#include "engine/log/Log.h"
#include "engine/time/DateTime.h"
#include "game/core/modules/SaveModule.h"

namespace Core::Modules {

void PassiveIncomeModule::SaveLocationDate() {
    const Engine::DateTime now = Engine::DateTime::Now();
    Engine::Log::Info("saved date: " + now.ToString());
    SaveModule::SaveValue<Engine::DateTime>(kLocationDateKey, now, false);
}

}  // namespace Core::Modules
