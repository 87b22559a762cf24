#pragma once

#include <optional>
#include <string>

namespace Interface::ConfigurableComponents {

// Which window variant an offer view shows, and which module variant below it (none when absent).
struct ViewSettings {
    std::string window;
    std::optional<std::string> module;

    friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

}  // namespace Interface::ConfigurableComponents
