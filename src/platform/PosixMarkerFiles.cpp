#include "platform/PosixMarkerFiles.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/PosixMarkerFile.h"

namespace polvane {

namespace {

// The errors by which a file system says it cannot do an operation at all, rather than
// that this one failed.
bool Unsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EPERM || error == EOPNOTSUPP || error == ENOTSUP ||
           error == EXDEV;
}

PlaceResult FromError(int error)
{
    if (error == EEXIST)
        return PlaceResult::NameTaken;
    if (error == ENOENT)
        return PlaceResult::Gone;
    return PlaceResult::Failed;
}

} // namespace

std::vector<std::string> PosixMarkerFiles::Names(const std::string& folder) const
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    return names;
}

std::unique_ptr<MarkerFile> PosixMarkerFiles::Open(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return nullptr;
    return std::make_unique<PosixMarkerFile>(descriptor);
}

std::unique_ptr<MarkerFile> PosixMarkerFiles::Create(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return nullptr;
    return std::make_unique<PosixMarkerFile>(descriptor);
}

PlaceResult PosixMarkerFiles::Place(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return PlaceResult::Placed;
    if (!Unsupported(errno))
        return FromError(errno);
    // A file system without the atomic rename: a second link never replaces either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return PlaceResult::Placed;
    }
    if (!Unsupported(errno))
        return FromError(errno);
    // Nor links (some FUSE file systems): a plain rename after a look, the one way left.
    if (::access(to.c_str(), F_OK) == 0)
        return PlaceResult::NameTaken;
    if (::rename(from.c_str(), to.c_str()) == 0)
        return PlaceResult::Placed;
    return FromError(errno);
}

bool PosixMarkerFiles::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

long PosixMarkerFiles::ProcessId() const { return static_cast<long>(::getpid()); }

} // namespace polvane
