/*
 * Owns one descriptor, which the destructor closes. Copying is deleted so the descriptor is never
 * closed twice.
 */
#pragma once

#include "platform/MarkerFile.h"

namespace polvane {

// One open file descriptor, closed with the object.
class PosixMarkerFile : public MarkerFile {
public:
    explicit PosixMarkerFile(int descriptor) : descriptor_(descriptor) {}
    PosixMarkerFile(const PosixMarkerFile&) = delete;
    PosixMarkerFile& operator=(const PosixMarkerFile&) = delete;
    ~PosixMarkerFile() override;

    LockResult Lock() override;
    bool WriteAtStart(std::string_view bytes) override;
    bool IsAt(const std::string& path) const override;

private:
    // Closed by the destructor.
    int descriptor_;
};

} // namespace polvane
