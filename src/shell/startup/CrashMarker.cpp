#include "shell/startup/CrashMarker.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "model/LeadingNumber.h"
#include "platform/Clock.h"
#include "platform/MarkerFiles.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"

namespace polvane {

namespace fs = std::filesystem;

namespace {

// Enough for any number of copies a user runs; past it a copy goes without a marker.
constexpr int kMostCopies = 1000;
// A claim removed under us (taken for one left by a start that ended half way) is made
// again, this often at most.
constexpr int kClaimTries = 8;

constexpr std::string_view kOtherStem = "working-";
constexpr std::string_view kOtherEnd = ".tmp";

std::string InFolder(const std::string& folder, const std::string& name)
{
    return (fs::path(folder) / name).string();
}

// The whole text as a positive decimal number without a sign or leading zero.
std::optional<long> WholeNumber(std::string_view text)
{
    if (text.empty() || text.front() == '0' || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto number = LeadingNumber::Find(text, LeadingNumber::Comma::Ends, LeadingNumber::Blanks::None);
    if (!number)
        return std::nullopt;
    return static_cast<long>(number->Value());
}

} // namespace

CrashMarker::CrashMarker(const ProgramFolder& folder, MarkerFiles& files) : folder_(folder), files_(files) {}

CrashMarker::~CrashMarker() = default;

std::string CrashMarker::NameOf(int copy)
{
    if (copy <= 1)
        return kFileName;
    return std::string(kOtherStem) + std::to_string(copy) + std::string(kOtherEnd);
}

std::optional<int> CrashMarker::CopyOf(std::string_view name)
{
    if (name == kFileName)
        return 1;
    if (!name.starts_with(kOtherStem) || !name.ends_with(kOtherEnd))
        return std::nullopt;
    const auto number = WholeNumber(name.substr(kOtherStem.size(), name.size() - kOtherStem.size() - kOtherEnd.size()));
    if (!number || *number < 2 || *number > kMostCopies)
        return std::nullopt;
    return static_cast<int>(*number);
}

std::string CrashMarker::ClaimNameOf(long processId, long serial)
{
    // Hidden, and never a marker's name: ".working.tmp.1234.1".
    std::string name(1, '.');
    name.append(NameOf(1)).append(1, '.').append(std::to_string(processId)).append(1, '.').append(std::to_string(serial));
    return name;
}

bool CrashMarker::IsClaimName(std::string_view name)
{
    const std::string stem = ClaimNameOf(1, 1);
    const std::size_t numbersAt = stem.size() - 3;
    if (name.size() <= numbersAt || name.substr(0, numbersAt) != std::string_view(stem).substr(0, numbersAt))
        return false;
    const std::string_view numbers = name.substr(numbersAt);
    const auto point = numbers.find('.');
    return point != std::string_view::npos && WholeNumber(numbers.substr(0, point)) &&
           WholeNumber(numbers.substr(point + 1));
}

std::string CrashMarker::Path() const
{
    if (file_ != nullptr)
        return heldPath_;
    return folder_.WritableFile(NameOf(1));
}

bool CrashMarker::Exists() const
{
    std::error_code error;
    return fs::exists(Path(), error);
}

bool CrashMarker::Initialize(Clock& clock, Prompts& prompts, const std::string& title)
{
    Remove();
    const std::string folder = folder_.WritableFolder();
    const bool warned = RemoveLeftMarkers(folder);
    if (warned)
        prompts.ShowMessage(kWarning, title, MessageButtons::Ok, MessageIcon::Critical);
    static_assert(sizeof(double) == 8);
    const double date = clock.Now().ToOleDate();
    char bytes[8];
    std::memcpy(bytes, &date, sizeof bytes);
    Claim(folder, std::string_view(bytes, sizeof bytes));
    return warned;
}

bool CrashMarker::RemoveLeftMarkers(const std::string& folder)
{
    bool left = false;
    for (const std::string& name : files_.Names(folder)) {
        const bool claim = IsClaimName(name);
        if (!claim && !CopyOf(name))
            continue;
        const std::string path = InFolder(folder, name);
        const auto file = files_.Open(path);
        if (file == nullptr)
            continue;
        const LockResult lock = file->Lock();
        // A running copy's; without locks a claim may be one in the making.
        if (lock == LockResult::HeldByAnother || (lock == LockResult::Refused && claim))
            continue;
        // Removed or replaced as we looked: by its own copy's orderly end.
        if (!file->IsAt(path))
            continue;
        // Removed while locked, so that no other copy starting now takes it for a left one too.
        files_.Remove(path);
        if (!claim)
            left = true;
    }
    return left;
}

void CrashMarker::Claim(const std::string& folder, std::string_view bytes)
{
    // Numbered within the process too, for markers taken at once by several threads.
    static std::atomic<long> serial{0};
    for (int attempt = 0; attempt < kClaimTries; ++attempt) {
        const std::string claimPath = InFolder(folder, ClaimNameOf(files_.ProcessId(), ++serial));
        auto file = files_.Create(claimPath);
        if (file == nullptr)
            return;
        // Unlocked where the file system gives no locks: the marker still says we run.
        const LockResult lock = file->Lock();
        if (lock == LockResult::HeldByAnother) {
            // Another copy starting now caught it unlocked and removes it as left: again.
            continue;
        }
        if (!file->WriteAtStart(bytes)) {
            files_.Remove(claimPath);
            return;
        }
        for (int copy = 1; copy <= kMostCopies; ++copy) {
            const std::string path = InFolder(folder, NameOf(copy));
            const PlaceResult placed = files_.Place(claimPath, path);
            if (placed == PlaceResult::Placed) {
                heldPath_ = path;
                file_ = std::move(file);
                return;
            }
            if (placed == PlaceResult::Gone)
                break;
            // Taken by another copy, or refused: the next name.
        }
        if (file->IsAt(claimPath)) {
            files_.Remove(claimPath);
            return;
        }
    }
}

void CrashMarker::Remove()
{
    if (file_ == nullptr)
        return;
    // Removed while still locked, so that no other copy takes it for a left one. Without a
    // lock another copy may have removed it and taken the name since: that one is left.
    if (file_->IsAt(heldPath_))
        files_.Remove(heldPath_);
    file_.reset();
    heldPath_.clear();
}

std::optional<double> CrashMarker::StoredDate() const
{
    std::ifstream file(Path(), std::ios::binary);
    char bytes[8];
    if (!file.read(bytes, sizeof bytes))
        return std::nullopt;
    double date = 0.0;
    std::memcpy(&date, bytes, sizeof date);
    return date;
}

} // namespace polvane
