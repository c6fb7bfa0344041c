/*
 * Builds the Color menu, which has three parts: a Standard submenu that applies built-in color
 * presets, a Custom submenu with one item per preset saved in the presets folder, and an item that
 * saves the current colors as a new preset. Every item's trigger runs through hooks_.guard under a
 * procedure name taken from its object name. A change of colors is announced through
 * hooks_.changed, and any trouble is reported through hooks_.warn. Custom items reflect the folder
 * only after Load, which SaveCurrent also calls after writing a preset. Custom item 0 is a hidden
 * placeholder, so the preset at listing index k sits at item k + 1.
 */
#include "windows/controls/ColorPresetMenu.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <QAction>
#include <QVariant>

#include "files/FileData.h"
#include "platform/Prompts.h"
#include "shell/options/ColorTable.h"
#include "shell/commands/MenuText.h"
#include "shell/options/Options.h"

namespace polvane {

namespace fs = std::filesystem;

ColorPresetMenu::ColorPresetMenu(Options& options, Prompts& prompts, std::string presetsFolder, Hooks hooks,
                                 QWidget* parent)
    : QMenu(parent), options_(options), prompts_(prompts), presetsFolder_(std::move(presetsFolder)),
      hooks_(std::move(hooks))
{
    using Standard = ColorPresets::Standard;
    setObjectName(QStringLiteral("mnuColor"));
    QMenu* standard = addMenu(QStringLiteral("&Standard"));
    standard->setObjectName(QStringLiteral("mnuColorStandard"));
    AddItem(standard, "mnuColorStandardDefault", QStringLiteral("&Default"),
            [this] { ApplyStandard(Standard::Default); });
    AddItem(standard, "mnuColorStandardRadar", QStringLiteral("&Radar Screen"),
            [this] { ApplyStandard(Standard::RadarScreen); });
    AddItem(standard, "mnuColorStandardSilver", QStringLiteral("&Silver"),
            [this] { ApplyStandard(Standard::Silver); });
    // The Custom submenu starts with an item that does nothing and stays hidden. Load keeps it as
    // item 0, so customItems_ is never empty and the saved presets fill items 1 onwards.
    custom_ = addMenu(QStringLiteral("&Custom"));
    custom_->setObjectName(QStringLiteral("mnuColorCustom"));
    QAction* first = AddItem(custom_, "mnuColorCustomSelect(0)", QString(), [] {});
    first->setVisible(false);
    customItems_.push_back(first);
    addSeparator()->setObjectName(QStringLiteral("mnuColorSep0"));
    AddItem(this, "mnuColorSaveCurrent", QStringLiteral("Save current..."), [this] { SaveCurrent(); });
}

// The item belongs to its menu. The procedure name is the object name cut at its first '(' plus
// "_Click": "mnuColorCustomSelect(3)" gives "mnuColorCustomSelect_Click". A name without '(' is
// kept whole, because find gives npos and substr then takes the whole string.
QAction* ColorPresetMenu::AddItem(QMenu* menu, const char* name, const QString& text,
                                  std::function<void()> action)
{
    auto* item = new QAction(text, menu);
    item->setObjectName(QString::fromUtf8(name));
    menu->addAction(item);
    std::string procedure(name);
    procedure = procedure.substr(0, procedure.find('(')) + "_Click";
    connect(item, &QAction::triggered, this,
            [this, procedure, action = std::move(action)] { hooks_.guard(procedure, action); });
    return item;
}

// The preset's colors are written into the options' table first; only then is the change
// announced.
void ColorPresetMenu::ApplyStandard(ColorPresets::Standard preset)
{
    ColorPresets::ApplyStandard(preset, options_.Colors());
    hooks_.changed();
}

// The error_code overload lets a folder that cannot be created go unreported instead of throwing;
// the listing that follows then shows whatever it finds.
void ColorPresetMenu::Load()
{
    std::error_code error;
    fs::create_directories(presetsFolder_, error);
    const std::vector<ColorPresets::Saved> saved = ColorPresets::List(presetsFolder_);
    // Items are trimmed or added until there is one per preset plus the placeholder. For example,
    // 3 presets with 5 items deletes one item, leaving 4.
    while (customItems_.size() > saved.size() + 1) {
        delete customItems_.back();
        customItems_.pop_back();
    }
    while (customItems_.size() < saved.size() + 1) {
        const int index = static_cast<int>(customItems_.size());
        const std::string name = "mnuColorCustomSelect(" + std::to_string(index) + ")";
        // The new item reads its preset from its own data when triggered, not when created. A
        // later Load that rewrites the item therefore changes what it applies.
        customItems_.push_back(AddItem(custom_, name.c_str(), QString(), [this, index] {
            const auto preset = CustomItem(index)->data().value<ColorPresets::Saved>();
            ApplyCustom(preset.name, preset.path);
        }));
    }
    for (std::size_t index = 0; index < saved.size(); ++index) {
        QAction* item = customItems_[index + 1];
        // The caption is for showing only: the preset's name and path travel as they are.
        item->setText(MenuText::Literal(saved[index].name));
        item->setData(QVariant::fromValue(saved[index]));
        item->setVisible(true);
    }
    customItems_[0]->setVisible(false);
    // With no presets saved, the whole Custom submenu is hidden, not left empty.
    custom_->menuAction()->setVisible(!saved.empty());
}

// Throws out_of_range for an index outside the current items, including any negative one.
QAction* ColorPresetMenu::CustomItem(int item) const
{
    if (item < 0 || item >= static_cast<int>(customItems_.size()))
        throw std::out_of_range("Custom preset item " + std::to_string(item) + " does not exist");
    return customItems_[static_cast<std::size_t>(item)];
}

// The colors are applied even when reading failed, so a partly read file still sets what it could.
// False is returned only when reading failed and no color changed; a clean read returns true even
// if every color was already the same.
bool ColorPresetMenu::ApplyCustom(const std::string& name, const std::string& path)
{
    FileData file;
    const std::optional<std::string> failure = ColorPresets::ReadReadable(path, file);
    const ColorTable before = options_.Colors();
    const std::vector<int> left = ColorPresets::Apply(file, options_.Colors());
    if (failure && options_.Colors() == before) {
        hooks_.warn("The color preset \"" + name + "\" could not be read, so no color was changed.\r\n" +
             *failure);
        return false;
    }
    hooks_.changed();
    if (failure)
        hooks_.warn("The color preset \"" + name + "\" could not be read whole; the colors it could "
             "read were set.\r\n" + *failure);
    if (!left.empty()) {
        std::string names;
        for (const int index : left)
            names += "\r\n" + std::string(ColorTable::Name(index));
        hooks_.warn("These colors of the preset \"" + name +
             "\" hold values outside 0 to 255 and were left as they were:" + names);
    }
    return true;
}

// Asks again until it gets an acceptable name. A cancelled or empty answer leaves without saving
// anything.
void ColorPresetMenu::SaveCurrent()
{
    std::error_code error;
    fs::create_directories(presetsFolder_, error);
    fs::path path;
    for (;;) {
        const std::optional<std::string> name = prompts_.AskText(kPresetPrompt, hooks_.title(), "");
        if (!name || name->empty())
            return;
        if (ColorPresets::RefusedCharacter(*name) != '\0') {
            hooks_.warn(kRefusedPresetName);
            continue;
        }
        path = fs::path(presetsFolder_) / (*name + ColorPresets::kExtension);
        const std::vector<ColorPresets::Saved> saved = ColorPresets::List(presetsFolder_);
        // Names are matched without regard to case. Answering anything but Yes to the replace
        // question asks for another name instead of saving.
        if (const ColorPresets::Saved* existing = ColorPresets::FindIgnoringCase(saved, *name)) {
            if (prompts_.ShowMessage("The preset \"" + *name + "\" already exists. Do you want to replace it?",
                                     hooks_.title(), MessageButtons::YesNo, MessageIcon::Question) !=
                MessageAnswer::Yes)
                continue;
            // Replacing "hall" with "Hall" replaces that file, not a second one beside it.
            path = existing->path;
        }
        break;
    }
    // A failed write is reported with the target path and leaves the menu as it was.
    try {
        ColorPresets::Build(options_.Colors()).WriteFile(path);
    } catch (const std::exception& failure) {
        hooks_.warn("The color preset could not be saved to \"" + path.string() + "\".\r\n" + failure.what());
        return;
    }
    // The new preset can be chosen at once.
    Load();
}

} // namespace polvane
