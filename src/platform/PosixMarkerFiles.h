#pragma once

#include "platform/MarkerFiles.h"

namespace polvane {

// The marker's files on this system: advisory whole-file locks (flock), which the system
// drops when the process ends.
class PosixMarkerFiles : public MarkerFiles {
public:
    std::vector<std::string> Names(const std::string& folder) const override;
    std::unique_ptr<MarkerFile> Open(const std::string& path) override;
    std::unique_ptr<MarkerFile> Create(const std::string& path) override;
    PlaceResult Place(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    long ProcessId() const override;
};

} // namespace polvane
