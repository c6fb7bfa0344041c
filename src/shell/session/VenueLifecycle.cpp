/*
 * Keeps the open venue's lifetime: starting one from a template, opening current or old-format
 * files, reverting, saving, tracking unsaved changes, and holding snapshot slots switched with
 * Ctrl and a digit key. Every change of venue goes through the session; afterwards the update hub,
 * when one is set, is told and all interfaces are refreshed. The dirty flag drives the revert item
 * and status panel 1, while slot use drives the state menu items and status panel 3. After a new
 * venue, slot 1 stands for the live venue itself until a state is saved into it or loaded.
 */
#include "shell/session/VenueLifecycle.h"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "engine/Environment.h"
#include "files/OldVenueFile.h"
#include "files/VenueFile.h"
#include "model/Format.h"
#include "platform/Prompts.h"
#include "shell/options/OptionText.h"
#include "shell/session/RecentFiles.h"
#include "shell/session/Session.h"
#include "shell/session/ShellMainWindow.h"
#include "shell/session/UpdateHub.h"

namespace polvane {

namespace {

bool IsOldFileName(const std::string& path)
{
    // The extension is compared in lower case, so "VNU" counts as old too; any other extension, or
    // none, is read with the current-format loader.
    return OptionText::ToLower(Format::GetFileNameExtension(path)) == "vnu";
}

// The proposed name when a venue from an old file is saved: the same name with ".venue".
std::string CurrentFormatName(const std::string& path)
{
    std::filesystem::path name(path);
    // Only the last extension is swapped, so "a/b.vnu" becomes "a/b.venue", and a name without an
    // extension gets ".venue" appended.
    name.replace_extension(".venue");
    return name.string();
}

} // namespace

VenueLifecycle::VenueLifecycle(Session& session, Prompts& prompts, ShellMainWindow& mainWindow,
                               RecentFiles& recentFiles, std::function<std::string()> templatePath,
                               std::function<std::string()> title)
    : session_(session), prompts_(prompts), mainWindow_(mainWindow), recentFiles_(recentFiles),
      templatePath_(std::move(templatePath)), title_(std::move(title))
{
}

VenueLifecycle::~VenueLifecycle() = default;

Environment& VenueLifecycle::Venue() { return session_.Venue(); }
const Environment& VenueLifecycle::Venue() const { return session_.Venue(); }

std::size_t VenueLifecycle::Index(int slot)
{
    // Numbers outside the range throw instead of being clamped, and SaveState, SlotUsed and
    // SlotVenue pass that on to their callers.
    if (slot < 1 || slot > kSlotCount)
        throw std::out_of_range("State slot " + std::to_string(slot) + " is not 1 to 9");
    // Slot 3 maps to index 2, for example.
    return static_cast<std::size_t>(slot - 1);
}

void VenueLifecycle::Refresh()
{
    // Until a hub is attached, venue changes update no interface.
    if (hub_ != nullptr)
        hub_->UpdateInterfaces(UpdateScope::All, true);
}

void VenueLifecycle::ShowProblem(const std::string& text)
{
    prompts_.ShowMessage(text, title_ ? title_() : std::string(), MessageButtons::Ok,
                         MessageIcon::Exclamation);
}

void VenueLifecycle::NewVenue()
{
    // The venue is built apart from the session's one and is used even when the template fails,
    // cleared, so NewVenue always ends with an open venue and no unsaved changes.
    auto fresh = std::make_unique<Environment>();
    std::string problem;
    const std::string templatePath = templatePath_ ? templatePath_() : std::string();
    try {
        if (templatePath.empty())
            throw std::runtime_error("No new-venue template is chosen.");
        VenueFile::Load(*fresh, templatePath);
        // The brand is set only when the template has loaded.
        fresh->LineArray().SetBrand(BrandCode::TarvicKv9);
    } catch (const std::exception& failure) {
        problem = failure.what();
        fresh->Clear();
    }
    // With no file name, the next SaveVenue goes to SaveVenueAs.
    hasFileName_ = false;
    fromOldFile_ = false;
    venueOpen_ = true;
    venuePath_.clear();
    ClearDirty();
    session_.ReplaceVenue(std::move(fresh));
    // All snapshots are dropped, and slot 1 is marked used and live, so loading state 1 before any
    // save gives back this new venue.
    for (auto& slot : slots_)
        slot.reset();
    used_.fill(false);
    used_[0] = true;
    slotOneLive_ = true;
    if (hub_ != nullptr)
        hub_->VenueReplaced();
    Refresh();
    if (!problem.empty())
        ShowProblem("The new-venue template could not be read, so the new venue starts empty.\r\n" +
                    problem);
}

bool VenueLifecycle::OpenVenue(const std::string& requested)
{
    std::string path = requested;
    if (path.empty()) {
        FileDialogRequest request;
        request.title = kOpenTitle;
        request.filter = kOpenFilter;
        request.filterIndex = 1;
        const auto chosen = prompts_.ChooseOpenFile(request);
        if (!chosen || chosen->empty())
            return false;
        path = *chosen;
    }
    // Whether the file is old is kept in fromOldFile_, so that SaveVenue never writes over it in
    // place.
    const bool oldFile = IsOldFileName(path);
    // The loaders read the whole file before they touch the venue, so a failure leaves it
    // (and slot 1, which may be the same document) as it was.
    try {
        if (oldFile)
            OldVenueFile::Load(Venue(), path);
        else
            VenueFile::Load(Venue(), path);
    } catch (const std::exception& failure) {
        ShowProblem(std::string(venueOpen_ ? "The venue could not be opened; the open venue is kept.\r\n"
                                           : "The venue could not be opened.\r\n") +
                    failure.what());
        return false;
    }
    // The path and flags change only after a successful load; the slots are left alone, so
    // snapshots taken before stay loadable.
    venuePath_ = path;
    hasFileName_ = true;
    venueOpen_ = true;
    fromOldFile_ = oldFile;
    ClearDirty();
    recentFiles_.AddToMRUList(path);
    if (hub_ != nullptr)
        hub_->VenueReplaced();
    Refresh();
    return true;
}

bool VenueLifecycle::RevertVenue()
{
    // Without a file or unsaved changes there is nothing to revert, and no question is asked.
    if (!hasFileName_ || !dirty_)
        return false;
    // Discarding is not undone: No is the answer Return gives.
    const MessageAnswer answer =
        prompts_.ShowMessage(kRevertQuestion + ("\"" + venuePath_ + "\"?"), title_ ? title_() : std::string(),
                             MessageButtons::YesNo, MessageIcon::Question, MessageAnswer::No);
    if (answer != MessageAnswer::Yes)
        return false;
    // If reading fails, OpenVenue keeps the changed venue and the dirty flag stays set.
    return OpenVenue(venuePath_);
}

bool VenueLifecycle::WriteTo(const std::string& path)
{
    try {
        // The dirty flag and the path are left to the callers, so a failed write changes neither.
        VenueFile::SaveAs(Venue(), path);
        return true;
    } catch (const std::exception& failure) {
        ShowProblem("The venue could not be saved to \"" + path +
                    "\"; it stays unsaved.\r\n" + failure.what());
        return false;
    }
}

bool VenueLifecycle::SaveVenue()
{
    // A venue without a file name, or read from an old file, is always saved through the dialog
    // instead.
    if (!hasFileName_ || fromOldFile_)
        return SaveVenueAs();
    if (!WriteTo(venuePath_))
        return false;
    ClearDirty();
    return true;
}

bool VenueLifecycle::SaveVenueAs()
{
    FileDialogRequest request;
    request.title = kSaveTitle;
    request.filter = kSaveFilter;
    request.defaultExtension = "venue";
    request.askBeforeOverwrite = true;
    // A venue read from "x.vnu" proposes "x.venue".
    if (hasFileName_)
        request.fileName = fromOldFile_ ? CurrentFormatName(venuePath_) : venuePath_;
    const auto chosen = prompts_.ChooseSaveFile(request);
    if (!chosen || chosen->empty())
        return false;
    if (!WriteTo(*chosen))
        return false;
    // The new name is taken only after a successful write; cancelling or failing keeps the
    // previous one.
    hasFileName_ = true;
    fromOldFile_ = false;
    venuePath_ = *chosen;
    ClearDirty();
    recentFiles_.AddToMRUList(venuePath_);
    mainWindow_.SetCaption();
    return true;
}

void VenueLifecycle::SetDirty()
{
    dirty_ = true;
    // Revert is enabled only when there is a file to go back to.
    mainWindow_.SetRevertEnabled(hasFileName_);
    mainWindow_.SetStatusPanel(1, kUnsavedText);
}

void VenueLifecycle::ClearDirty()
{
    dirty_ = false;
    mainWindow_.SetRevertEnabled(false);
    mainWindow_.SetStatusPanel(1, "");
}

void VenueLifecycle::SaveState(int slot)
{
    const std::size_t index = Index(slot);
    slots_[index] = Venue().CloneOf();
    used_[index] = true;
    // Saving into slot 1 ends its live role, so from now on it holds this clone.
    if (index == 0)
        slotOneLive_ = false;
    UpdateStates("Saved to State " + std::to_string(slot));
}

void VenueLifecycle::LoadState(int slot)
{
    const Environment* snapshot = SlotVenue(slot);
    if (snapshot == nullptr)
        return;
    // The slot is cloned again, so later edits of the loaded venue leave the snapshot as it was
    // and it can be loaded again.
    auto copy = snapshot->CloneOf();
    // Slot 1 keeps the venue as it was when it was the live one.
    std::unique_ptr<Environment> previous = session_.ReplaceVenue(std::move(copy));
    // On the first load after a new venue, the replaced live venue moves into slot 1 instead of
    // being discarded; slot 1 then acts like any other.
    if (slotOneLive_) {
        slots_[0] = std::move(previous);
        slotOneLive_ = false;
    }
    if (hub_ != nullptr)
        hub_->VenueReplaced();
    Refresh();
    UpdateStates("State " + std::to_string(slot) + " Loaded");
}

bool VenueLifecycle::SlotUsed(int slot) const { return used_[Index(slot)]; }

const Environment* VenueLifecycle::SlotVenue(int slot) const
{
    const std::size_t index = Index(slot);
    if (!used_[index])
        return nullptr;
    // While it is live, slot 1 has no stored snapshot and reports the current venue.
    if (index == 0 && slotOneLive_)
        return &Venue();
    return slots_[index].get();
}

void VenueLifecycle::UpdateStates(const std::string& message)
{
    for (int slot = 1; slot <= kSlotCount; ++slot)
        mainWindow_.SetStateItemEnabled(slot, used_[Index(slot)]);
    mainWindow_.SetStatusPanel(3, message);
}

bool VenueLifecycle::GlobalKeyHandler(int& keyCode, int shift)
{
    // Only Ctrl with a digit key from 1 to 9 is handled; any other key returns false and keyCode
    // is left untouched.
    if ((shift & kCtrlBit) == 0 || keyCode < kKeyDigit1 || keyCode > kKeyDigit9)
        return false;
    // The slot follows from the key's distance to kKeyDigit1, so kKeyDigit1 + 2 gives slot 3.
    const int slot = keyCode - kKeyDigit1 + 1;
    keyCode = 0;
    // Ctrl with Shift saves to the slot, and Ctrl alone loads from it.
    if ((shift & kShiftBit) != 0)
        SaveState(slot);
    else
        LoadState(slot);
    return true;
}

} // namespace polvane
