#pragma once

#include <string>

namespace Core {

// A language the options screen offers.
struct Language {
    std::string flag;
    std::string code;
    std::string langName;
};

}  // namespace Core
