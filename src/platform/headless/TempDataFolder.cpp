/*
 * Makes a uniquely named folder by trying random names until one is newly created, and deletes the
 * whole tree on destruction.
 */
#include "platform/headless/TempDataFolder.h"

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Headless {

TempDataFolder::TempDataFolder(std::string_view prefix) {
    const std::filesystem::path root = std::filesystem::temp_directory_path();
    std::random_device entropy;
    constexpr char kDigits[] = "0123456789abcdef";
    // create_directory reports whether it made the folder, so a name another process took is skipped.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Two 32-bit draws fill 64 bits, written as 16 hex digits from the lowest four bits up, so
        // bits ending in 0x2f begin "f2".
        std::uint64_t bits = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
        std::string name(prefix);
        name += '-';
        for (int i = 0; i < 16; ++i, bits >>= 4) {
            name += kDigits[bits & 0xF];
        }
        std::filesystem::path candidate = root / name;
        // Only a name already taken leads to another try; other failures, such as a missing
        // permission, throw from here.
        if (std::filesystem::create_directory(candidate)) {
            _path = std::move(candidate);
            return;
        }
    }
    throw std::runtime_error("TempDataFolder: no free folder name under " + root.string());
}

TempDataFolder::~TempDataFolder() {
    // The error-code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace Headless
