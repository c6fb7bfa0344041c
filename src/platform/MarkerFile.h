#pragma once

#include <string>
#include <string_view>

namespace polvane {

enum class LockResult {
    Locked,
    // Another open of the file holds the lock: a running copy of the program.
    HeldByAnother,
    // The file system gives no locks (some network and FUSE file systems).
    Refused,
};

// An open file that a running copy keeps to say it runs. Closing it (destroying it) lets
// go of its lock, as the system does for a process that ends however it ends.
class MarkerFile {
public:
    virtual ~MarkerFile() = default;

    // An exclusive lock, without waiting.
    virtual LockResult Lock() = 0;
    // Writes the bytes at the start of the file; true only when all of them were written.
    virtual bool WriteAtStart(std::string_view bytes) = 0;
    // Whether the file is still the one named by the path: not removed or replaced since
    // it was opened.
    virtual bool IsAt(const std::string& path) const = 0;
};

} // namespace polvane
