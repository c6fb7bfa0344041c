#pragma once

#include <functional>

#include "platform/Prompts.h"

namespace polvane {

// The program's questions, passed on to the prompts given. While start-up shows the
// splash, each question first hides it: the splash stays above every window, and left up
// it would cover the question and keep the keyboard and the mouse from it.
class StartupPrompts : public Prompts {
public:
    explicit StartupPrompts(Prompts& prompts) : prompts_(prompts) {}

    // Called before each question from now on; nothing stops it.
    void BeforeAsking(std::function<void()> call) { beforeAsking_ = std::move(call); }

    using Prompts::ShowMessage;
    MessageAnswer ShowMessage(const std::string& text, const std::string& title, MessageButtons buttons,
                              MessageIcon icon, std::optional<MessageAnswer> defaultButton) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) override;
    std::optional<std::string> ChooseOpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override;
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;

private:
    void Prepare() const;

    Prompts& prompts_;
    std::function<void()> beforeAsking_;
};

} // namespace polvane
