#pragma once

namespace Engine {

enum class LogLevel { Info, Warning, Error };

}  // namespace Engine
