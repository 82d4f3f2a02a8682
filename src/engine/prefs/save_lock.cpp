#include "engine/prefs/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "engine/prefs/preferences.h"

namespace engine {

SaveLock::SaveLock(const std::filesystem::path& file) {
    _fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // In a folder that has become read-only the file is still there to lock, read-only.
    if (_fd < 0 && (errno == EACCES || errno == EROFS))
        _fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (_fd < 0) {
        throw PreferencesError(fmt::format("could not open the save lock {}: {}", file.string(),
                                           std::strerror(errno)));
    }
    // Each open makes its own claim, so a second store in this very process is refused too.
    if (flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(_fd);
        if (error == EWOULDBLOCK) {
            throw PreferencesError(fmt::format("another game is already using the save in {}",
                                               file.parent_path().string()));
        }
        throw PreferencesError(
            fmt::format("could not lock the save {}: {}", file.string(), std::strerror(error)));
    }
}

SaveLock::~SaveLock() {
    // Closing the file gives the lock up.
    close(_fd);
}

}  // namespace engine
