#pragma once

namespace Core::Economy {

// How many levels one press of an upgrade button buys: one, ten, or as many as the wallet allows.
enum class UpgradeMethod { One = 0, Ten = 1, Max = 2 };

}  // namespace Core::Economy
