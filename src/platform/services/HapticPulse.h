#pragma once

namespace Platform {

// The kinds of short haptic pulse a phone's haptics layer offers.
enum class HapticPulse { Light, Medium, Selection, Rigid };

}  // namespace Platform
