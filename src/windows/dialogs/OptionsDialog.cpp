/*
 * Builds and runs the Options dialog. Run fills four tabs of controls from Options, shows them
 * modally, and on OK writes them back through Store and refreshes the displays. Check boxes are
 * loaded and stored by walking the kSwitches table by object name. Number boxes are registered in
 * numberBoxes_, which Fill and ReadNumbers walk. Colours are the exception: they are edited in
 * place in Options and read back on Cancel. Every handler runs through Guard, so errors reach the
 * reporter under the dialog's name.
 */
#include "windows/dialogs/OptionsDialog.h"

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <QAction>
#include <QEvent>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/Format.h"
#include "shell/commands/AutoConfigureRunner.h"
#include "shell/options/AppTitle.h"
#include "shell/options/ArgbColor.h"
#include "shell/options/ColorTable.h"
#include "shell/startup/ErrorReporter.h"
#include "shell/options/OptionText.h"
#include "shell/options/Options.h"
#include "shell/session/UpdateHub.h"
#include "windows/dialogs/ChooseColorDialog.h"
#include "windows/controls/ColorPresetMenu.h"
#include "windows/controls/ColorSwatch.h"
#include "windows/dialogs/DialogButtons.h"
#include "windows/controls/HelpShortcut.h"
#include "windows/controls/LinkLabel.h"
#include "windows/base/SpinStepper.h"
#include "windows/base/TypedNumber.h"
#include "windows/controls/ToolControls.h"

namespace polvane {

namespace {

// Fill and Store call get and set through these member pointers for the box whose object name is
// name. A switch added here must also have its box created under that name, or CheckBox throws.
struct Switch {
    const char* name;
    const char* text;
    bool (Options::*get)() const;
    void (Options::*set)(bool);
};

// The switches of the General and Graph Appearance tabs in the order OK stores them.
constexpr Switch kSwitches[] = {
    {"chkClickAndDrag", "Click and drag venue items", &Options::ClickAndDragVenueItems,
     &Options::SetClickAndDragVenueItems},
    {"chkSnapTo", "Snap to grid", &Options::SnapToGrid, &Options::SetSnapToGrid},
    {"chkDisableScreenSaver", "Disable screen saver while running Auto-Configure",
     &Options::DisableScreenSaver, &Options::SetDisableScreenSaver},
    {"chkLockBumperDuringAutoCalc", "Lock bumper during Auto-Configure",
     &Options::LockBumperDuringAutoConfigure, &Options::SetLockBumperDuringAutoConfigure},
    {"chkAntialias", "Antialias", &Options::Antialias, &Options::SetAntialias},
    {"chkShowArrayPolar", "Show array polar response", &Options::ShowArrayPolarResponse,
     &Options::SetShowArrayPolarResponse},
    {"chkShowCellNumbers", "Show cell numbers", &Options::ShowCellNumbers, &Options::SetShowCellNumbers},
    {"chkShowCellPinningConfigurations", "Show cell pinning configurations",
     &Options::ShowCellPinningConfigurations, &Options::SetShowCellPinningConfigurations},
    {"chkRefCalc", "Enable Refinement during Auto-Configure", &Options::EnableRefinementCalculations,
     &Options::SetEnableRefinementCalculations},
    {"chkShowCellSplayAngles", "Show cell splay angles", &Options::ShowCellSplayAngles,
     &Options::SetShowCellSplayAngles},
    {"chkShowCenterOfGravity", "Show center of gravity", &Options::ShowCenterOfGravity,
     &Options::SetShowCenterOfGravity},
    {"chkShowColoredResponses", "Show colored response levels on seating areas",
     &Options::ShowColoredResponseLevels, &Options::SetShowColoredResponseLevels},
    {"chkShowCoordinates", "Show coordinates while dragging", &Options::ShowCoordinatesWhileDragging,
     &Options::SetShowCoordinatesWhileDragging},
    {"chkShowDistanceBetweenCables", "Show distance between cables",
     &Options::ShowDistanceBetweenCables, &Options::SetShowDistanceBetweenCables},
    {"chkShowFarFieldTransition", "Show far field transition lines",
     &Options::ShowFarFieldTransitionLines, &Options::SetShowFarFieldTransitionLines},
    {"chkShowGrid", "Show grid", &Options::ShowGrid, &Options::SetShowGrid},
    {"chkShowListeningPoints", "Show listening points", &Options::ShowListeningPoints,
     &Options::SetShowListeningPoints},
    {"chkShowScale", "Show scale", &Options::ShowScale, &Options::SetShowScale},
    {"chkShowSoundpaths", "Show sound paths", &Options::ShowSoundPaths, &Options::SetShowSoundPaths},
    {"chkShowSoundPathMisses", "Show misses", &Options::ShowSoundPathMisses,
     &Options::SetShowSoundPathMisses},
    {"chkShowWeights", "Show weights", &Options::ShowWeights, &Options::SetShowWeights},
};

// The Graph Appearance tab's boxes as it shows them.
constexpr const char* kGraphLayout[] = {
    "chkShowFarFieldTransition", "chkShowListeningPoints", "chkShowCellPinningConfigurations",
    "chkShowCellSplayAngles",    "chkShowCellNumbers",     "chkShowSoundPathMisses",
    "chkShowCoordinates",        "chkShowColoredResponses", "chkShowArrayPolar",
    "chkAntialias",              "chkShowScale",           "chkShowSoundpaths",
    "chkShowGrid",               "chkShowCenterOfGravity", "chkShowWeights",
    "chkShowDistanceBetweenCables"};

// The object name lets the label be found by name, like the other controls.
QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    return label;
}

// Converts the text for TypedNumber::Read.
std::string TextOf(const QLineEdit* box) { return box->text().toStdString(); }

// The range follows ReadNumbers' check that the seconds, times 1000 and rounded, lie from 1 to
// INT_MAX. For example, 2147483.647 s is 2147483647 ms, which is INT_MAX.
constexpr const char* kTimeMessage =
    "The maximum Auto-Configure time must be a number of seconds from 0.001 to 2147483.";
// The text must be positive after narrowing to float; see ReadNumbers.
constexpr const char* kSnapMessage = "The snap to grid size must be a number greater than 0.";

// The value is narrowed to float before formatting, so the box shows it with the precision it is
// stored at.
QString NumberText(double value) { return QString::fromStdString(OptionText::NumberText(static_cast<float>(value))); }


} // namespace

// showModal_ is the one place where both this dialog and the colour chooser are shown modally; by
// default it runs exec.
OptionsDialog::OptionsDialog(Options& options, Prompts& prompts, UpdateHub& hub,
                             ErrorReporter& reporter, std::function<bool()> metricVenue,
                             std::string presetsFolder, QWidget* parent)
    : ModalDialog(parent), options_(options), prompts_(prompts), hub_(hub), reporter_(reporter),
      metricVenue_(std::move(metricVenue)),
      showModal_([](QDialog& dialog) { dialog.exec(); })
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));

    // The tab order matters: the help shortcut indexes kHelpTopics by tab, and Refuse returns to
    // tab 0, where all the number boxes are.
    tabOptions_ = new QTabWidget(this);
    tabOptions_->setObjectName(QStringLiteral("tabOptions"));
    tabOptions_->addTab(BuildGeneralTab(), QStringLiteral("General"));
    tabOptions_->addTab(BuildGraphTab(), QStringLiteral("Graph Appearance"));
    tabOptions_->addTab(BuildColorsTab(), QStringLiteral("Colors"));
    tabOptions_->addTab(BuildNotesTab(), QStringLiteral("Notes Window"));

    const auto [ok, cancel] = DialogButtons::Make(
        *this, QStringLiteral("&Cancel"),
        [this](const std::string& handler, const std::function<void()>& action) { Guard(handler, action); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabOptions_);
    layout->addLayout(buttons);

    // These hooks let the preset menu report through Guard, warn under the dialog's title, and
    // redraw the selected colour after it changes colours.
    ColorPresetMenu::Hooks hooks;
    hooks.guard = [this](const std::string& handler, const std::function<void()>& action) { Guard(handler, action); };
    hooks.warn = [this](const std::string& message) { Warn(message); };
    hooks.title = [this] { return Title(); };
    hooks.changed = [this] { UpdateInterface(); };
    presets_ = new ColorPresetMenu(options_, prompts_, std::move(presetsFolder), std::move(hooks), this);
    // F-key help opens the current tab's topic; a tab index past kHelpTopics opens nothing.
    new HelpShortcut(*this, [this] {
        Guard("Form_KeyDown", [this] {
            const int tab = tabOptions_->currentIndex();
            if (tab >= 0 && tab < static_cast<int>(kHelpTopics.size()))
                hub_.ShowHelp(kHelpTopics[static_cast<std::size_t>(tab)], false);
        });
    });

    // Selecting a row fires currentRowChanged, which runs UpdateInterface. This must come after
    // BuildColorsTab has made picColor_ and the component labels, which it writes.
    lstGraphItems_->setCurrentRow(0);
    LoadColorPresets();
}

OptionsDialog::~OptionsDialog() = default;

// The prefix makes each reported error name both the dialog and the handler, such as
// "frmOptions.cmdChoose_Click".
void OptionsDialog::Guard(const std::string& handler, const std::function<void()>& action)
{
    reporter_.Guard("frmOptions." + handler, action);
}

// Message titles follow the GodMode option.
std::string OptionsDialog::Title() const { return AppTitle::Text(options_.GodMode()); }

// ---- Building -------------------------------------------------------------------------

QCheckBox* OptionsDialog::AddCheckBox(QWidget* page, const char* name)
{
    // The caption is looked up by object name. A name missing from kSwitches, such as chkMRUList,
    // gets no text, and its caller sets one.
    const Switch* entry = nullptr;
    for (const Switch& candidate : kSwitches)
        if (std::string_view(name) == candidate.name)
            entry = &candidate;
    auto* box = new QCheckBox(page);
    box->setObjectName(QString::fromUtf8(name));
    if (entry != nullptr)
        box->setText(QString::fromUtf8(entry->text));
    return box;
}

QLineEdit* OptionsDialog::AddBox(QWidget* page, const char* name)
{
    auto* box = new QLineEdit(page);
    box->setObjectName(QString::fromUtf8(name));
    box->setMaximumWidth(70);
    // A box gaining the focus offers its whole text for typing over.
    box->installEventFilter(this);
    return box;
}

// The box is returned through a reference, so the caller's member is set before the NumberBox is
// registered. Registration is what lets Fill load the box from held and lets ReadNumbers check it.
QSpinBox* OptionsDialog::AddNumberBox(QWidget* page, QLineEdit*& box, const char* boxName, const char* spinName,
                                      double (*rule)(double, int), std::function<QString()> held,
                                      std::string noNumber)
{
    box = AddBox(page, boxName);
    auto* spin = new QSpinBox(page);
    spin->setObjectName(QString::fromUtf8(spinName));
    ToolControls::ShowArrowsOnly(spin);
    // A copy of the pointer, because box refers to the caller's member, and the lambda below needs
    // the value.
    QLineEdit* shown = box;
    // A step on a text without a number tells what OK would tell, and steps nothing.
    auto stepper = std::make_unique<SpinStepper>(
        *spin, *box,
        [this](const std::string& handler, const std::function<void()>& action) {
            Guard(handler, action);
            return true;
        },
        spinName, rule, [this, shown, message = noNumber] { Refuse(shown, message); }, false);
    numberBoxes_.push_back(NumberBox{box, std::move(held), std::move(noNumber), std::move(stepper)});
    return spin;
}

// Each row uses four columns: caption, box, spin arrows, unit.
QWidget* OptionsDialog::BuildGeneralTab()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int row = 0;

    lblDefaultVenueFile_ = new LinkLabel(page, &AutoConfigureRunner::IsAutoCalculating);
    lblDefaultVenueFile_->setObjectName(QStringLiteral("lblDefaultVenueFile"));
    connect(lblDefaultVenueFile_, &LinkLabel::clicked, this,
            [this] { Guard("lblDefaultVenueFile_Click", [this] { ChooseTemplate(); }); });
    grid->addWidget(NamedLabel(page, "lblDVFIdent", QStringLiteral("New venue template:")), row, 0);
    grid->addWidget(lblDefaultVenueFile_, row++, 1, 1, 3);

    // chkMRUList has no entry in kSwitches, so its caption is set here and Fill loads it
    // separately.
    auto* mru = AddCheckBox(page, "chkMRUList");
    mru->setText(QStringLiteral("Show recently used file list"));
    // StepRecentFiles keeps the stepped count from 1 to 10.
    QSpinBox* mruSpin = AddNumberBox(
        page, txtMRUEntries_, "txtMRUEntries", "spnMRUEntires", &StepRecentFiles,
        [this] { return QString::number(options_.RecentFileListEntries()); },
        "The number of recently used file list entries must be a number.");
    grid->addWidget(mru, row, 0);
    grid->addWidget(txtMRUEntries_, row, 1);
    grid->addWidget(mruSpin, row, 2);
    grid->addWidget(NamedLabel(page, "lblMRUEIdent", QStringLiteral("entries")), row++, 3);

    // The three Auto-Configure rows differ only in the names, step rule, getter and message listed
    // here.
    struct NumberRow {
        const char* ident;
        const char* caption;
        QLineEdit** box;
        const char* boxName;
        const char* spin;
        double (*rule)(double, int);
        std::function<QString()> held;
        const char* noNumber;
        const char* unitName;
        const char* unit;
    };
    // The time is held in milliseconds and shown in seconds: for example, 2500 becomes 2.5.
    const NumberRow numbers[] = {
        {"lblACTIdent", "Max Auto-Configure time:", &txtMaxAutoCalcTime_, "txtMaxAutoCalcTime",
         "spnMaxAutoCalcTime", &StepTime, [this] { return NumberText(options_.MaxAutoConfigureTime() / 1000.0); },
         kTimeMessage, "lblMSIdent", "seconds"},
        {"lblMACOIdent", "Max Auto-Configure overthrow:", &txtMaxAutoCalcOverthrow_, "txtMaxAutoCalcOverthrow",
         "spnMaxAutoCalcOverthrow", &StepWhole, [this] { return NumberText(options_.MaxAutoConfigureOverthrow()); },
         "The maximum Auto-Configure overthrow must be a number of degrees.", "lblDIdent1", "degrees"},
        {"lblMACUIdent", "Max Auto-Configure underthrow:", &txtMaxAutoCalcUnderthrow_, "txtMaxAutoCalcUnderthrow",
         "spnMaxAutoCalcUnderthrow", &StepWhole, [this] { return NumberText(options_.MaxAutoConfigureUnderthrow()); },
         "The maximum Auto-Configure underthrow must be a number of degrees.", "lblDIdent2", "degrees"},
    };
    // number.box points at the member pointer, so AddNumberBox fills txtMaxAutoCalcTime_ and the
    // others directly.
    for (const NumberRow& number : numbers) {
        QSpinBox* spin = AddNumberBox(page, *number.box, number.boxName, number.spin, number.rule, number.held,
                                      number.noNumber);
        grid->addWidget(NamedLabel(page, number.ident, QString::fromUtf8(number.caption)), row, 0);
        grid->addWidget(*number.box, row, 1);
        grid->addWidget(spin, row, 2);
        grid->addWidget(NamedLabel(page, number.unitName, QString::fromUtf8(number.unit)), row++, 3);
    }

    // Toggling click and drag enables or disables the snap-to controls through ApplyClickAndDrag.
    auto* clickAndDrag = AddCheckBox(page, "chkClickAndDrag");
    connect(clickAndDrag, &QCheckBox::toggled, this,
            [this] { Guard("chkClickAndDrag_Click", [this] { ApplyClickAndDrag(); }); });
    grid->addWidget(clickAndDrag, row++, 0, 1, 4);

    // The spin and the unit label are kept as members: ApplyClickAndDrag disables them, and Fill
    // sets the unit to feet or meters.
    spnSnapTo_ = AddNumberBox(page, txtSnapTo_, "txtSnapTo", "spnSnapTo", &StepSnap,
                              [this] { return NumberText(options_.SnapToGridSize()); }, kSnapMessage);
    lblSnapToUnits_ = NamedLabel(page, "lblSnapToUnits", QStringLiteral("feet"));
    grid->addWidget(AddCheckBox(page, "chkSnapTo"), row, 0);
    grid->addWidget(txtSnapTo_, row, 1);
    grid->addWidget(spnSnapTo_, row, 2);
    grid->addWidget(lblSnapToUnits_, row++, 3);

    // These switches have no rules between them; they only load and store.
    for (const char* name : {"chkDisableScreenSaver", "chkLockBumperDuringAutoCalc", "chkRefCalc"})
        grid->addWidget(AddCheckBox(page, name), row++, 0, 1, 4);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

// Boxes fill two columns row by row: entry i goes to row i/2, column i%2. For example, the sixth,
// chkShowSoundPathMisses, lands at row 2, column 1.
QWidget* OptionsDialog::BuildGraphTab()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int index = 0;
    for (const char* name : kGraphLayout) {
        grid->addWidget(AddCheckBox(page, name), index / 2, index % 2);
        ++index;
    }
    grid->setRowStretch(index / 2 + 1, 1);

    // Pinning configurations and splay angles share one place in the array picture.
    auto* pinning = page->findChild<QCheckBox*>(QStringLiteral("chkShowCellPinningConfigurations"));
    auto* splay = page->findChild<QCheckBox*>(QStringLiteral("chkShowCellSplayAngles"));
    // Checking one box unchecks the other, but unchecking does nothing, so both may be off. The
    // unchecked box's own toggled(false) changes nothing, so the two handlers never call each
    // other in a loop.
    connect(pinning, &QCheckBox::toggled, this, [this, splay](bool on) {
        Guard("chkShowCellPinningConfigurations_Click", [&] {
            if (on)
                splay->setChecked(false);
        });
    });
    connect(splay, &QCheckBox::toggled, this, [this, pinning](bool on) {
        Guard("chkShowCellSplayAngles_Click", [&] {
            if (on)
                pinning->setChecked(false);
        });
    });
    // Misses can only be ticked while sound paths are shown; see ApplySoundPaths.
    connect(page->findChild<QCheckBox*>(QStringLiteral("chkShowSoundpaths")), &QCheckBox::toggled, this,
            [this] { Guard("chkShowSoundpaths_Click", [this] { ApplySoundPaths(); }); });
    return page;
}

// List row r shows ColorTable entry r + 1, since the table counts from 1; UpdateInterface and
// ChooseColor add the 1 back.
QWidget* OptionsDialog::BuildColorsTab()
{
    auto* page = new QWidget;
    lstGraphItems_ = new QListWidget(page);
    lstGraphItems_->setObjectName(QStringLiteral("lstGraphItems"));
    for (int index = 1; index <= ColorTable::kCount; ++index)
        lstGraphItems_->addItem(QString::fromUtf8(ColorTable::Name(index).data(),
                                                  static_cast<qsizetype>(ColorTable::Name(index).size())));
    connect(lstGraphItems_, &QListWidget::currentRowChanged, this,
            [this] { Guard("lstGraphItems_Click", [this] { UpdateInterface(); }); });
    // Tall enough for every colour's name whole, none left to scroll to.
    int rows = 0;
    for (int row = 0; row < lstGraphItems_->count(); ++row)
        rows += lstGraphItems_->sizeHintForRow(row) + 2 * lstGraphItems_->spacing();
    lstGraphItems_->setMinimumHeight(rows + 2 * lstGraphItems_->frameWidth());

    picColor_ = new ColorSwatch(page);
    picColor_->setObjectName(QStringLiteral("picColor"));
    picColor_->SetFramed(QSize(80, 60));

    auto* side = new QVBoxLayout;
    side->addWidget(NamedLabel(page, "lblSCIdent", QStringLiteral("Selected color:")));
    side->addWidget(picColor_);
    // Same order as the captions and values in UpdateInterface: alpha, red, green, blue.
    const char* names[] = {"lblAlpha", "lblRed", "lblGreen", "lblBlue"};
    for (std::size_t index = 0; index < componentLabels_.size(); ++index) {
        componentLabels_[index] = NamedLabel(page, names[index], QString());
        side->addWidget(componentLabels_[index]);
    }
    auto* choose = new QPushButton(QStringLiteral("Choose..."), page);
    choose->setObjectName(QStringLiteral("cmdChoose"));
    connect(choose, &QPushButton::clicked, this, [this] { Guard("cmdChoose_Click", [this] { ChooseColor(); }); });
    auto* presets = new QPushButton(QStringLiteral("Presets"), page);
    presets->setObjectName(QStringLiteral("cmdPresets"));
    // The menu opens under the button's bottom-left corner, mapped to screen coordinates.
    connect(presets, &QPushButton::clicked, this, [this, presets] {
        Guard("cmdPresets_Click", [&] { presets_->popup(presets->mapToGlobal(presets->rect().bottomLeft())); });
    });
    side->addWidget(choose);
    side->addWidget(presets);
    side->addStretch();

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(lstGraphItems_, 1);
    layout->addLayout(side);
    return page;
}

QWidget* OptionsDialog::BuildNotesTab()
{
    auto* page = new QWidget;
    lblFont_ = new LinkLabel(page, &AutoConfigureRunner::IsAutoCalculating);
    lblFont_->setObjectName(QStringLiteral("lblFont"));
    connect(lblFont_, &LinkLabel::clicked, this, [this] { Guard("lblFont_Click", [this] { ChooseFont(); }); });
    auto* grid = new QGridLayout(page);
    grid->addWidget(NamedLabel(page, "lblFIdent", QStringLiteral("Font:")), 0, 0);
    grid->addWidget(lblFont_, 0, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

// Throws std::logic_error for a name no check box has, so a misspelt or missing box fails loudly
// instead of being skipped.
QCheckBox* OptionsDialog::CheckBox(const char* name) const
{
    auto* box = findChild<QCheckBox*>(QString::fromUtf8(name));
    if (box == nullptr)
        throw std::logic_error("No check box " + std::string(name));
    return box;
}

// ---- Round trip -----------------------------------------------------------------------

void OptionsDialog::Run()
{
    // Fill runs on each showing, so the controls reflect Options as they are now, not as they were
    // left.
    Fill();
    // A Cancel of an earlier showing must not be taken for this one's answer.
    SetTag("");
    showModal_(*this);
    // Only the colours were changed in Options while the dialog was open, so reading them back
    // undoes a Cancel. Everything else is written only by Store.
    if (IsCancelled()) {
        options_.ReadColors();
        return;
    }
    // The options are written first, then every graphics object and display is refreshed to show
    // them.
    Store();
    hub_.RefreshAllGraphicsObjects();
    hub_.UpdateInterfaces(UpdateScope::Display, false);
}

void OptionsDialog::Fill()
{
    // templatePath_ holds the choice until Store, so browsing and then cancelling changes nothing.
    templatePath_ = options_.NewVenueTemplate();
    ShowTemplate();
    CheckBox("chkMRUList")->setChecked(options_.ShowRecentFileList());
    for (const NumberBox& number : numberBoxes_)
        number.box->setText(number.held());
    for (const Switch& entry : kSwitches)
        CheckBox(entry.name)->setChecked((options_.*entry.get)());
    // A box already showing its switch fires no click: the rules are applied all the same.
    ApplyClickAndDrag();
    ApplySoundPaths();
    // metricVenue_ may be empty; the unit then falls back to feet.
    lblSnapToUnits_->setText(metricVenue_ && metricVenue_() ? QStringLiteral("meters")
                                                            : QStringLiteral("feet"));
    // font_ is the working copy that ChooseFont replaces and Store writes back.
    font_ = FontChoice{options_.NotesFont(), options_.NotesSize(), options_.NotesBold(),
                       options_.NotesItalic()};
    lblFont_->setText(QString::fromStdString(
        Format::FormatFont(font_.name, font_.size, font_.bold, font_.italic)));
    // The colours may have been read back since the last showing.
    UpdateInterface();
}

void OptionsDialog::Store()
{
    // accept has already checked the numbers with warnings, so a failure here means a box changed
    // afterwards. It throws rather than storing part of the options.
    const std::optional<Numbers> numbers = ReadNumbers(false);
    if (!numbers)
        throw std::logic_error("The options were stored with a number box that cannot be stored");
    options_.SetNewVenueTemplate(templatePath_);
    options_.SetMaxAutoConfigureTime(numbers->timeMs);
    options_.SetMaxAutoConfigureOverthrow(numbers->overthrow);
    options_.SetMaxAutoConfigureUnderthrow(numbers->underthrow);
    // The snap size is written right after the snap switch, in table order.
    for (const Switch& entry : kSwitches) {
        (options_.*entry.set)(CheckBox(entry.name)->isChecked());
        if (std::string_view(entry.name) == "chkSnapTo")
            options_.SetSnapToGridSize(numbers->snapSize);
    }
    options_.SetNotesFont(font_.name);
    options_.SetNotesSize(font_.size);
    options_.SetNotesBold(font_.bold);
    options_.SetNotesItalic(font_.italic);
    // Commits the colours that were edited in place in Options.
    options_.StoreColors();
}

// Overriding accept keeps the dialog open on a bad number; ReadNumbers has then warned and put the
// focus on that box.
void OptionsDialog::accept()
{
    if (ReadNumbers(true))
        ModalDialog::accept();
}

// tell chooses between warning the user (from accept) and failing silently (from Store).
std::optional<OptionsDialog::Numbers> OptionsDialog::ReadNumbers(bool tell)
{
    const auto refuse = [&](QLineEdit* box, const std::string& message) -> std::optional<Numbers> {
        if (tell)
            Refuse(box, message);
        return std::nullopt;
    };
    // One rule for every box: a text without a number is refused, as a step on it is.
    for (const NumberBox& number : numberBoxes_) {
        // Every box, in registration order (entries, time, overthrow, underthrow, snap), must hold
        // a number before any range is checked.
        if (!TypedNumber::Read(TextOf(number.box)))
            return refuse(number.box, number.noNumber);
    }
    const auto read = [](const QLineEdit* box) { return TypedNumber::Read(TextOf(box)).value_or(0.0); };
    Numbers numbers{};
    // For example, 0.0004 s gives 0.4 ms and rounds to 0, so it is refused; 2147483.647 s gives
    // exactly INT_MAX and passes. The negated test also refuses NaN.
    const double ms = Format::RoundHalfEven(read(txtMaxAutoCalcTime_) * 1000.0);
    if (!(ms >= 1.0 && ms <= INT_MAX))
        return refuse(txtMaxAutoCalcTime_, kTimeMessage);
    numbers.timeMs = static_cast<int>(ms);
    const double overthrow = read(txtMaxAutoCalcOverthrow_);
    // Written as a negated <=, so NaN and infinity are refused too. Negative values pass.
    if (!(std::fabs(overthrow) <= std::numeric_limits<float>::max()))
        return refuse(txtMaxAutoCalcOverthrow_, "The maximum Auto-Configure overthrow is too large.");
    numbers.overthrow = static_cast<float>(overthrow);
    const double underthrow = read(txtMaxAutoCalcUnderthrow_);
    if (!(std::fabs(underthrow) <= std::numeric_limits<float>::max()))
        return refuse(txtMaxAutoCalcUnderthrow_, "The maximum Auto-Configure underthrow is too large.");
    numbers.underthrow = static_cast<float>(underthrow);
    const double snap = read(txtSnapTo_);
    // A value above the float range becomes 0 here and fails the next test. So do zero, negatives,
    // NaN and a tiny positive value such as 1e-50, which narrows to 0.
    const float size = snap <= std::numeric_limits<float>::max() ? static_cast<float>(snap) : 0.0f;
    if (!(size > 0.0f))
        return refuse(txtSnapTo_, kSnapMessage);
    numbers.snapSize = size;
    return numbers;
}

void OptionsDialog::Refuse(QLineEdit* box, const std::string& message)
{
    Warn(message);
    // Every number box is on the General tab, so it is shown before the focus moves there.
    tabOptions_->setCurrentIndex(0);
    box->setFocus();
    box->selectAll();
}

void OptionsDialog::Warn(const std::string& message)
{
    prompts_.ShowMessage(message, Title(), MessageButtons::Ok, MessageIcon::Exclamation);
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Queued, so that the click that brought the focus does not place the caret over it.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    // Applies to each QLineEdit watched by this dialog, which AddBox registers. The base result is
    // returned, so the event still reaches the box.
    return ModalDialog::eventFilter(watched, event);
}

// ---- Rules between controls -------------------------------------------------------------

void OptionsDialog::ApplyClickAndDrag()
{
    // The snap switch, box, arrows and unit all follow click and drag. Their values are kept while
    // disabled, and Store still writes them.
    const bool on = CheckBox("chkClickAndDrag")->isChecked();
    CheckBox("chkSnapTo")->setEnabled(on);
    txtSnapTo_->setEnabled(on);
    spnSnapTo_->setEnabled(on);
    // A disabled label shows in the grey-text colour.
    lblSnapToUnits_->setEnabled(on);
}

void OptionsDialog::ApplySoundPaths()
{
    // Only enabling changes; the misses box keeps its tick while disabled.
    CheckBox("chkShowSoundPathMisses")->setEnabled(CheckBox("chkShowSoundpaths")->isChecked());
}

// Steps seconds to the next multiple of 10, or by 10 from a multiple; down never goes below 1. For
// example, up from 25 gives 30, down from 25 gives 20, down from 10 gives 1, and up from 1 gives
// 10.
double OptionsDialog::StepTime(double x, int direction)
{
    const bool multiple = std::fmod(x, 10.0) == 0.0;
    const double tens = std::trunc(Format::RoundHalfEven(x) / 10.0);
    if (direction > 0)
        return multiple ? x + 10.0 : (tens + 1.0) * 10.0;
    return std::max(1.0, multiple ? x - 10.0 : tens * 10.0);
}

// A fractional value first steps to a whole number, and a whole number steps by 1. For example,
// 2.4 goes up to 3 or down to 2; 2.5 rounds half even to 2, giving 3 or 2.
double OptionsDialog::StepWhole(double x, int direction)
{
    const double whole = Format::RoundHalfEven(x);
    if (direction > 0)
        return whole == x ? x + 1.0 : whole + 1.0;
    return whole == x ? x - 1.0 : whole;
}

// The floor is 0.5, so stepping down from 1 gives 0.5. From 0.5, down stays at 0.5 and up gives 1.
double OptionsDialog::StepSnap(double x, int direction) { return std::max(0.5, StepWhole(x, direction)); }

// Only the stepping direction is clamped: up from 15 gives 10, and down from 0 gives 1.
double OptionsDialog::StepRecentFiles(double x, int direction)
{
    const double stepped = StepWhole(x, direction);
    return direction > 0 ? std::min(10.0, stepped) : std::max(1.0, stepped);
}

// ---- Template and font --------------------------------------------------------------------

void OptionsDialog::ShowTemplate()
{
    // The label shows only the file title; the tooltip carries the full path.
    lblDefaultVenueFile_->setText(QString::fromStdString(Format::GetFileTitle(templatePath_)));
    lblDefaultVenueFile_->setToolTip(QString::fromStdString(templatePath_));
}

void OptionsDialog::ChooseTemplate()
{
    FileDialogRequest request;
    request.title = kTemplateTitle;
    request.filter = kTemplateFilter;
    request.filterIndex = 1;
    request.fileName = templatePath_;
    const std::optional<std::string> path = prompts_.ChooseOpenFile(request);
    // Cancelling or an empty path leaves the earlier choice in place.
    if (!path || path->empty())
        return;
    templatePath_ = *path;
    ShowTemplate();
}

void OptionsDialog::ChooseFont()
{
    const std::optional<FontChoice> font = prompts_.ChooseFont(font_);
    // A font without a size the notes could show is no choice.
    if (!font || font->name.empty() || !std::isfinite(font->size) || !(font->size > 0.0f))
        return;
    // The label is rebuilt from font_ with the same formatting Fill uses.
    font_ = *font;
    lblFont_->setText(QString::fromStdString(
        Format::FormatFont(font_.name, font_.size, font_.bold, font_.italic)));
}

// ---- Colours --------------------------------------------------------------------------------

void OptionsDialog::UpdateInterface()
{
    // With no row selected, currentRow is -1 and index is 0, so the swatch and labels keep their
    // last values.
    const int index = lstGraphItems_->currentRow() + 1;
    if (index < 1 || index > ColorTable::kCount)
        return;
    const std::uint32_t color = options_.Colors().Color(index);
    picColor_->SetColor(color);
    const QString captions[] = {QStringLiteral("Alpha: "), QStringLiteral("Red: "),
                                QStringLiteral("Green: "), QStringLiteral("Blue: ")};
    const int values[] = {ArgbColor::Alpha(color), ArgbColor::Red(color), ArgbColor::Green(color),
                          ArgbColor::Blue(color)};
    for (std::size_t part = 0; part < componentLabels_.size(); ++part)
        componentLabels_[part]->setText(captions[part] + QString::number(values[part]));
}

// The chosen colour is written straight into Options, so it shows in the swatch at once. Run reads
// the colours back if the Options dialog is then cancelled.
void OptionsDialog::ChooseColor()
{
    const int index = lstGraphItems_->currentRow() + 1;
    if (index < 1 || index > ColorTable::kCount)
        return;
    // Created on first use with this dialog as parent, then kept and reused.
    if (chooser_ == nullptr)
        chooser_ = new ChooseColorDialog(hub_, reporter_, this);
    // The chooser is kept between uses: an earlier Cancel is no answer to this showing.
    chooser_->SetTag("");
    chooser_->SetColor(options_.Colors().Color(index));
    showModal_(*chooser_);
    if (chooser_->IsCancelled())
        return;
    options_.Colors().SetColor(index, chooser_->Color());
    UpdateInterface();
}

// These forward to the preset menu; its changed hook is wired to UpdateInterface, so the swatch
// follows any preset it applies.
void OptionsDialog::LoadColorPresets() { presets_->Load(); }

void OptionsDialog::ApplyStandardPreset(ColorPresets::Standard preset) { presets_->ApplyStandard(preset); }

bool OptionsDialog::ApplyCustomPreset(const std::string& name, const std::string& path)
{
    return presets_->ApplyCustom(name, path);
}

void OptionsDialog::SaveCurrentPreset() { presets_->SaveCurrent(); }

QAction* OptionsDialog::CustomPresetItem(int item) const { return presets_->CustomItem(item); }

int OptionsDialog::CustomPresetCount() const { return presets_->CustomCount(); }

} // namespace polvane
