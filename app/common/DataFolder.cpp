/*
 * Proves that a folder can hold a save by doing there what a save needs: the folder is created,
 * then two bytes go into a probe file that is deleted again. The first step that fails becomes a
 * message for the user.
 */
#include "common/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Launcher {

std::optional<std::string> DataFolder::Prepare(const std::filesystem::path& folder) {
    const std::string name = "'" + folder.string() + "'";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return "cannot create the data folder " + name + ": " + error.message();
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return "the data folder " + name + " is not a folder";
    }
    const std::filesystem::path probe = folder / ".quillo-write-check";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0 && ::write(fd, "ok", 2) == 2;
    const int writeError = errno;
    if (fd >= 0) {
        // close stands first in the condition so that the descriptor is released even when the
        // write failed.
        written = ::close(fd) == 0 && written;
        ::unlink(probe.c_str());
    }
    if (!written) {
        return "cannot write in the data folder " + name + ": " + std::generic_category().message(writeError);
    }
    return std::nullopt;
}

}  // namespace Launcher
