#pragma once

#include <filesystem>
#include <string_view>

namespace Headless {

// A fresh, empty folder under the system's temporary folder that is removed with everything in it when
// this goes away: one data folder per test.
class TempDataFolder {
public:
    explicit TempDataFolder(std::string_view prefix = "quillo");
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    ~TempDataFolder();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Headless
