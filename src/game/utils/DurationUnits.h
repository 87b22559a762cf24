#pragma once

#include <string_view>

namespace Utils {

// The unit words of duration texts: Japanese has its own, every other language writes d, h, m and s.
class DurationUnits {
public:
    static constexpr std::string_view Day(bool japanese) { return japanese ? "日" : "d"; }
    static constexpr std::string_view Hour(bool japanese) { return japanese ? "時間" : "h"; }
    static constexpr std::string_view Minute(bool japanese) { return japanese ? "分" : "m"; }
    static constexpr std::string_view Second(bool japanese) { return japanese ? "秒" : "s"; }
};

}  // namespace Utils
