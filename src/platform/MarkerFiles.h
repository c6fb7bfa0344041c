#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/MarkerFile.h"

namespace polvane {

enum class PlaceResult {
    Placed,
    // A file of that name is there already; it was left alone.
    NameTaken,
    // The file to move is no longer there.
    Gone,
    Failed,
};

// What the crash marker asks of the system: files it opens, creates, locks, moves into
// place and removes, in one folder, and the process's own number. Paths are UTF-8.
class MarkerFiles {
public:
    virtual ~MarkerFiles() = default;

    // The names of the files in the folder; none when it cannot be read.
    virtual std::vector<std::string> Names(const std::string& folder) const = 0;
    // An existing file; nothing when it is missing or cannot be opened.
    virtual std::unique_ptr<MarkerFile> Open(const std::string& path) = 0;
    // A new file, for reading and writing; nothing when the name is taken or the folder
    // refuses it.
    virtual std::unique_ptr<MarkerFile> Create(const std::string& path) = 0;
    // Gives the file the new name, never over a file that has it already.
    virtual PlaceResult Place(const std::string& from, const std::string& to) = 0;
    // True when the file was removed.
    virtual bool Remove(const std::string& path) = 0;
    // The running process's number, different from every other running process's.
    virtual long ProcessId() const = 0;
};

} // namespace polvane
