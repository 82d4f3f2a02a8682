// The claim one running game holds on its save folder: an exclusive advisory lock on a file there,
// kept open for as long as the store is. The system drops it when the process ends, however it
// ends.
#pragma once

#include <filesystem>

namespace engine {

class SaveLock {
public:
    // Locks `file` (made when missing), or throws PreferencesError when another holds it.
    explicit SaveLock(const std::filesystem::path& file);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    int _fd = -1;
};

}  // namespace engine
