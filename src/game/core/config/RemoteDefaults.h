#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace SDK {

// The compiled defaults of the JSON-valued remote keys, authored as content/remote/<key>.json.
class RemoteDefaults {
public:
    // The file's text when it exists, else the fallback ("{}" or "[]"). A file that is not one JSON
    // object or array throws std::runtime_error naming the file and line: shipped content must be valid.
    static std::string JsonText(const std::filesystem::path& contentFolder, std::string_view key,
                                std::string_view fallback);
};

}  // namespace SDK
