#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace polvane {

class Clock;
class MarkerFile;
class MarkerFiles;
class Prompts;
class ProgramFolder;

// "working.tmp": exists exactly while the program runs, holding the start time as an
// 8-byte date value (days since 30 December 1899, the time of day as the fraction). Found
// at start, it means the last run did not end in order. It lives in the program's folder,
// or in the user's data folder when the program's folder cannot be written.
//
// Several copies may run at once: each keeps a marker of its own ("working.tmp" for the
// first, "working-2.tmp" and on for the others) and holds a lock on it for as long as it
// runs. The system drops the lock when the process ends, however it ends, so a locked
// marker belongs to a running copy and only an unlocked one is left from an unclean end.
// Where the file system gives no locks, every marker found at start counts as left, as it
// would with one copy alone.
//
// A marker is made whole under a name of this process's own (created, locked and dated)
// and only then given its marker name, so that no other copy ever sees it unlocked.
class CrashMarker {
public:
    static constexpr const char* kFileName = "working.tmp";
    static constexpr const char* kWarning =
        "This program was not previously shut down properly. The system may be unstable.";

    CrashMarker(const ProgramFolder& folder, MarkerFiles& files);
    CrashMarker(const CrashMarker&) = delete;
    CrashMarker& operator=(const CrashMarker&) = delete;
    // Lets go of the marker without removing it, as a process that ends uncleanly does.
    ~CrashMarker();

    // This copy's marker once it holds one, else the first copy's.
    std::string Path() const;
    bool Exists() const;
    bool Holds() const { return file_ != nullptr; }

    // The name of the marker of the copy numbered n (1 for the first), and the copy a
    // name belongs to: the one place that knows how the names are written.
    static std::string NameOf(int copy);
    static std::optional<int> CopyOf(std::string_view name);
    // The name a process makes its marker under before giving it its own; serial tells
    // apart the markers one process makes.
    static std::string ClaimNameOf(long processId, long serial);
    static bool IsClaimName(std::string_view name);

    // At start: warns (critical icon, OK) when a marker is left from an unclean end of any
    // copy and removes such markers, then takes a marker of its own, holding the start
    // time. Markers of running copies are left alone. True when the warning was shown. A
    // marker that cannot be written does not stop the start; the copy then runs without
    // one.
    bool Initialize(Clock& clock, Prompts& prompts, const std::string& title);
    // At an orderly end: removes this copy's own marker only.
    void Remove();

    // The date value stored in the marker file; nothing when it holds fewer than 8 bytes.
    std::optional<double> StoredDate() const;

private:
    // Removes the markers no running copy holds, and claims left by a start that ended
    // half way; true when there was a marker.
    bool RemoveLeftMarkers(const std::string& folder);
    // Makes a marker holding the bytes under the first free marker name.
    void Claim(const std::string& folder, std::string_view bytes);

    const ProgramFolder& folder_;
    MarkerFiles& files_;
    std::string heldPath_;
    std::unique_ptr<MarkerFile> file_;
};

} // namespace polvane
