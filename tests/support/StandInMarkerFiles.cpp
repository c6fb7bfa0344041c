#include "support/StandInMarkerFiles.h"

namespace polvane {

namespace {

class StandInMarkerFile : public MarkerFile {
public:
    StandInMarkerFile(std::unique_ptr<MarkerFile> file, std::optional<LockResult> lockResult, bool writesFail)
        : file_(std::move(file)), lockResult_(lockResult), writesFail_(writesFail)
    {
    }
    LockResult Lock() override { return lockResult_ ? *lockResult_ : file_->Lock(); }
    // A failing write returns before the real one is called, so nothing reaches the disk.
    bool WriteAtStart(std::string_view bytes) override { return !writesFail_ && file_->WriteAtStart(bytes); }
    bool IsAt(const std::string& path) const override { return file_->IsAt(path); }

private:
    std::unique_ptr<MarkerFile> file_;
    std::optional<LockResult> lockResult_;
    bool writesFail_;
};

} // namespace

std::unique_ptr<MarkerFile> StandInMarkerFiles::Wrap(std::unique_ptr<MarkerFile> file)
{
    if (file == nullptr)
        return nullptr;
    // The settings are copied into the file here, so changing them later affects only files opened
    // or created afterwards.
    return std::make_unique<StandInMarkerFile>(std::move(file), lockResult, writesFail);
}

std::unique_ptr<MarkerFile> StandInMarkerFiles::Open(const std::string& path)
{
    if (unopenable.contains(path))
        return nullptr;
    return Wrap(system_.Open(path));
}

std::unique_ptr<MarkerFile> StandInMarkerFiles::Create(const std::string& path)
{
    auto file = Wrap(system_.Create(path));
    if (file != nullptr) {
        ++creates;
        if (afterCreate)
            afterCreate(path);
    }
    return file;
}

} // namespace polvane
