/*
 * Each object wraps one POSIX descriptor as a marker file. Locking is a non-blocking flock,
 * writing is a loop of positional writes, and IsAt compares the open file's device and inode with
 * those the path names now. A call cut short by a signal is retried, up to kInterruptedTries
 * times.
 */
#include "platform/PosixMarkerFile.h"

#include <cerrno>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace polvane {

namespace {

// A call cut short by a signal is tried again, a few times.
constexpr int kInterruptedTries = 8;

} // namespace

PosixMarkerFile::~PosixMarkerFile() { ::close(descriptor_); }

LockResult PosixMarkerFile::Lock()
{
    for (int tries = 0; tries < kInterruptedTries; ++tries) {
        if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0)
            return LockResult::Locked;
        // The lock is held through another open of the file, whether in this process or another.
        if (errno == EWOULDBLOCK)
            return LockResult::HeldByAnother;
        if (errno != EINTR)
            break;
    }
    // ENOLCK, EOPNOTSUPP and the like: nothing can be told from it.
    return LockResult::Refused;
}

bool PosixMarkerFile::WriteAtStart(std::string_view bytes)
{
    std::size_t done = 0;
    int interrupted = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::pwrite(descriptor_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (written < 0 && errno == EINTR && ++interrupted < kInterruptedTries)
            continue;
        // A zero-byte write counts as failure, so the loop cannot spin without progress.
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool PosixMarkerFile::IsAt(const std::string& path) const
{
    struct stat open {};
    struct stat named {};
    // A link count of zero means the open file was removed; a different device or inode at the
    // path means it was replaced.
    return ::fstat(descriptor_, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_nlink > 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace polvane
