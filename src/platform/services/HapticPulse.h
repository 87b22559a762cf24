#pragma once

namespace Services {

// The kinds of short haptic pulse a phone's haptics layer offers.
enum class HapticPulse { Light, Medium, Selection, Rigid };

}  // namespace Services
