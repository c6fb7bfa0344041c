/*
 * Forwards every question to the wrapped prompts with the same arguments and returns its answer
 * unchanged, each time after Prepare. A hook set with BeforeAsking therefore runs before the
 * dialog appears; ProgramRun sets it to hide the splash during start-up and clears it afterwards.
 */
#include "shell/startup/StartupPrompts.h"

namespace polvane {

void StartupPrompts::Prepare() const
{
    // An empty hook, never set or cleared with BeforeAsking(nullptr), lets questions go straight
    // through.
    if (beforeAsking_)
        beforeAsking_();
}

MessageAnswer StartupPrompts::ShowMessage(const std::string& text, const std::string& title,
                                          MessageButtons buttons, MessageIcon icon,
                                          std::optional<MessageAnswer> defaultButton)
{
    Prepare();
    return prompts_.ShowMessage(text, title, buttons, icon, defaultButton);
}

std::optional<std::string> StartupPrompts::AskText(const std::string& prompt, const std::string& title,
                                                   const std::string& defaultText)
{
    Prepare();
    return prompts_.AskText(prompt, title, defaultText);
}

std::optional<std::string> StartupPrompts::ChooseOpenFile(const FileDialogRequest& request)
{
    Prepare();
    return prompts_.ChooseOpenFile(request);
}

std::optional<std::string> StartupPrompts::ChooseSaveFile(const FileDialogRequest& request)
{
    Prepare();
    return prompts_.ChooseSaveFile(request);
}

std::optional<FontChoice> StartupPrompts::ChooseFont(const FontChoice& initial)
{
    Prepare();
    return prompts_.ChooseFont(initial);
}

} // namespace polvane
