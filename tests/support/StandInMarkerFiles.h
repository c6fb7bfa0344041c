#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/PosixMarkerFiles.h"

namespace polvane {

// The system's marker files, with what a test needs to change: locks that a file system
// refuses, and a moment between making a file and locking it where another copy starts.
class StandInMarkerFiles : public MarkerFiles {
public:
    // Every lock gives this instead of locking.
    std::optional<LockResult> lockResult;
    // Writes fail (a full disk), having written nothing.
    bool writesFail = false;
    // Every file to be placed is taken away first, as by another copy's clean-up.
    bool placedFilesVanish = false;
    // Files that cannot be opened (another user's, say).
    std::set<std::string> unopenable;
    // Called with the path after each file is made, before anything else is done with it.
    std::function<void(const std::string&)> afterCreate;
    int creates = 0;

    std::vector<std::string> Names(const std::string& folder) const override { return system_.Names(folder); }
    std::unique_ptr<MarkerFile> Open(const std::string& path) override;
    std::unique_ptr<MarkerFile> Create(const std::string& path) override;
    PlaceResult Place(const std::string& from, const std::string& to) override
    {
        if (placedFilesVanish)
            system_.Remove(from);
        return system_.Place(from, to);
    }
    bool Remove(const std::string& path) override { return system_.Remove(path); }
    long ProcessId() const override { return system_.ProcessId(); }

private:
    std::unique_ptr<MarkerFile> Wrap(std::unique_ptr<MarkerFile> file);

    PosixMarkerFiles system_;
};

} // namespace polvane
