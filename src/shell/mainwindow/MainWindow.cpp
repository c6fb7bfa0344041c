/*
 * Builds the application's main window around a multiple-document area and ties its menus, context
 * popups and status bar to the venue lifecycle, options, update hub and tool-window slots it is
 * given. The constructor creates every menu item up front. Outside code then supplies behaviour
 * through SetCommand, SetToolWindowSlot, SetAboutWindow and the popup targets. ShowWindows must
 * run once the options have been read; it applies the mode, restores the saved placement and
 * brings up the tool windows. Closing is deferred: closeEvent refuses the close and starts a
 * one-shot timer that calls EndProgram, and a close is accepted only after Unload has set
 * unloading_.
 */
#include "shell/mainwindow/MainWindow.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QStatusBar>
#include <QTimer>

#include "engine/Environment.h"
#include "model/Format.h"
#include "platform/Prompts.h"
#include "platform/ScreenInfo.h"
#include "platform/SettingsStore.h"
#include "shell/options/AppTitle.h"
#include "shell/mainwindow/CellPopupTarget.h"
#include "shell/startup/ErrorReporter.h"
#include "shell/commands/MenuBuilder.h"
#include "shell/commands/MenuText.h"
#include "shell/options/Options.h"
#include "shell/places/StoredWindowPlaces.h"
#include "shell/mainwindow/RiggingPopupTarget.h"
#include "shell/mainwindow/ShellMainWindowRelay.h"
#include "shell/startup/SplashWindow.h"
#include "shell/session/UpdateHub.h"
#include "shell/session/VenueLifecycle.h"
#include "shell/session/WindowRegistry.h"

namespace polvane {

namespace {

// Converts with QString::fromStdString, so the bytes are read as UTF-8.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// Forwards to MenuBuilder::Indexed to build the object names of numbered items such as the
// recent-file, state and popup entries.
std::string Indexed(const char* name, int index) { return MenuBuilder::Indexed(name, index); }

} // namespace

// polarExport_ and layouts_ receive the title as a callback, so they read the caption text when
// they use it rather than a value taken now.
MainWindow::MainWindow(Options& options, Prompts& prompts, const ScreenInfo& screen,
                       WindowRegistry& windows, ErrorReporter& reporter, VenueLifecycle& lifecycle,
                       UpdateHub& hub, ShellMainWindowRelay& relay, QWidget* parent)
    : QMainWindow(parent), options_(options), prompts_(prompts), screen_(screen),
      windows_(windows), reporter_(reporter), lifecycle_(lifecycle), hub_(hub), relay_(relay),
      menus_(*menuBar(), reporter),
      positions_(options.Store()), slots_(windows, positions_), recentFiles_(options.Store()),
      polarExport_(lifecycle, prompts, [this] { return Title(); }), mdiArea_(new QMdiArea(this)),
      timTimer_(new QTimer(this)), place_(*this, screen),
      arrangement_(std::make_unique<PresetArrangement>(*this, *mdiArea_, screen, options, slots_,
                                                       *this, hub))
{
    setObjectName(QStringLiteral("frmMain"));
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea_);
    // What lies outside the work area can be scrolled to.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Filtered so that eventFilter sees the work area's resize events.
    mdiArea_->installEventFilter(this);

    timTimer_->setObjectName(QStringLiteral("timTimer"));
    // A started timer fires once; starting it again while it runs restarts the delay.
    timTimer_->setInterval(kExitDelayMs);
    timTimer_->setSingleShot(true);
    connect(timTimer_, &QTimer::timeout, this, [this] {
        Guard("frmMain.timTimer_Timer", [this] {
            timTimer_->stop();
            EndProgram();
        });
    });

    BuildFileMenu();
    BuildArrayMenu();
    BuildToolsMenu();
    BuildViewMenu();
    BuildHelpMenu();
    BuildPopups();
    BuildStatusBar();
    // Installed on the application so shortcut events for any widget pass through OpensMenu, and
    // this window's WindowActivate reaches eventFilter.
    qApp->installEventFilter(this);
    // Until their work exists elsewhere these commands cannot be chosen.
    for (auto& [command, item] : commandItems_)
        item->setEnabled(false);
    // Must follow BuildToolsMenu: ApplyMode looks up each engineering-only tool item with at(),
    // which throws for a missing item.
    ApplyMode(options_.EngineeringMode());
    // Both registrations are undone in the destructor, so neither side keeps a pointer to this
    // window after it is gone.
    options_.SetModeSwitchListener(this);
    relay_.SetTarget(this);
    SetCaption();
}

MainWindow::~MainWindow()
{
    relay_.SetTarget(nullptr);
    options_.SetModeSwitchListener(nullptr);
}

void MainWindow::SetCommand(Command command, std::function<void()> handler)
{
    // at() throws std::out_of_range for a command that has no menu item. An empty handler disables
    // the item, and the menu lambdas then skip the call.
    commandItems_.at(command)->setEnabled(static_cast<bool>(handler));
    commands_[command] = std::move(handler);
}

void MainWindow::SetToolWindowSlot(ToolWindowId id, ToolWindowSlot* slot)
{
    // A null slot disables the Tools item again. As in SetCommand, at() throws for an id that has
    // no item.
    toolItems_.at(id)->setEnabled(slot != nullptr);
    slots_.Set(id, slot);
}

void MainWindow::Guard(const std::string& procedure, const std::function<void()>& action)
{
    // The timer, resize and close paths all run their work through this wrapper, each with its own
    // procedure label.
    reporter_.Guard(procedure, action);
}

void MainWindow::BuildFileMenu()
{
    QMenu* file = AddMenu(nullptr, "mnuFile", QStringLiteral("&File"));
    fileMenu_ = file;
    AddItem(file, "mnuFileNew", QStringLiteral("&New"), [this] {
        // New asks first, so a Cancel or a failed save leaves the current venue in place.
        if (AskToSaveChanges())
            lifecycle_.NewVenue();
    }, "Ctrl+N");
    AddSeparator(file, "mnuFileSep0");
    AddItem(file, "mnuFileOpen", QStringLiteral("&Open..."), [this] {
        if (!AskToSaveChanges())
            return;
        // With an empty path the lifecycle decides which file to open. The list is refreshed even
        // if nothing was opened.
        lifecycle_.OpenVenue("");
        ShowMRUListEntries();
    }, "Ctrl+O");
    // Enabled only while a venue with a file has changes.
    revertItem_ = AddItem(file, "mnuFileRevert", QStringLiteral("&Revert"), [this] {
        lifecycle_.RevertVenue();
        ShowMRUListEntries();
    });
    revertItem_->setEnabled(false);
    AddSeparator(file, "mnuFileSep1");
    AddItem(file, "mnuFileSave", QStringLiteral("&Save"), [this] {
        lifecycle_.SaveVenue();
        ShowMRUListEntries();
    }, "Ctrl+S");
    AddItem(file, "mnuFileSaveAs", QStringLiteral("Save &As..."), [this] {
        lifecycle_.SaveVenueAs();
        ShowMRUListEntries();
    });
    AddSeparator(file, "mnuFileSep2");
    // The handler is looked up when the item is chosen, so whatever SetCommand stored last is what
    // runs.
    commandItems_[Command::Print] = AddItem(file, "mnuFilePrint", QStringLiteral("&Print..."), [this] {
        if (commands_[Command::Print])
            commands_[Command::Print]();
    }, "Ctrl+P");
    AddSeparator(file, "mnuFileSep3");
    // The recently used files' items, filled and shown by ShowMRUListEntries.
    for (int index = 0; index <= RecentFiles::kSlotCount; ++index) {
        // Item 0 is built but is never shown or given a path, so list entries 1 to kSlotCount sit
        // at their own index in recentItems_. The path is read from the item's data at click time,
        // so it matches the latest ShowMRUListEntries.
        QAction* item = AddItem(file, Indexed("mnuFileMRU", index), QString(), [this, index] {
            if (index > 0)
                OpenRecentFile(RecentFileItem(index)->data().toString().toStdString());
        });
        item->setVisible(false);
        recentItems_[static_cast<std::size_t>(index)] = item;
    }
    // Shown by ShowMRUListEntries only while the list has entries.
    recentSeparator_ = AddSeparator(file, "mnuFileSep4");
    recentSeparator_->setVisible(false);
    AddItem(file, "mnuFileExit", QStringLiteral("E&xit"), [this] {
        // Exit calls EndProgram at once, without the timer delay that closeEvent uses.
        if (AskToSaveChanges())
            EndProgram();
    }, "Ctrl+Q");
}

void MainWindow::BuildArrayMenu()
{
    QMenu* array = AddMenu(nullptr, "mnuArray", QStringLiteral("&Array"));
    commandItems_[Command::AutoConfigure] =
        AddItem(array, "mnuArrayAutoConfigure", QStringLiteral("&Auto-Configure"), [this] {
            if (commands_[Command::AutoConfigure])
                commands_[Command::AutoConfigure]();
        });
    AddSeparator(array, "mnuArraySep0");
    commandItems_[Command::Design] = AddItem(array, "mnuArrayDesgin", QStringLiteral("&Design..."), [this] {
        if (commands_[Command::Design])
            commands_[Command::Design]();
    });

    QMenu* configuration = AddMenu(array, "mnuArrayConfiguration", QStringLiteral("&Configuration"));
    // An item added without a handler does nothing when chosen. These submenus are hidden anyway.
    AddItem(configuration, "mnuArrayConfigurationFlown", QStringLiteral("&Flown"));
    AddItem(configuration, "mnuArrayConfigurationStacked", QStringLiteral("&Ground Stacked"));
    configuration->menuAction()->setVisible(false);
    QMenu* pinning = AddMenu(array, "mnuArrayPinning", QStringLiteral("&Pinning"));
    AddItem(pinning, "mnuArrayPinningSlide", QStringLiteral("&Slide"));
    AddItem(pinning, "mnuArrayPinningFixed", QStringLiteral("&Fixed"));
    pinning->menuAction()->setVisible(false);
    AddSeparator(array, "mnuArraySep1")->setVisible(false);

    // The state items only label the keys; the keys themselves are handled by the windows.
    QMenu* states = AddMenu(array, "mnuArrayStates", QStringLiteral("&States"));
    QMenu* saveTo = AddMenu(states, "mnuArrayStatesSaveTo", QStringLiteral("&Save to"));
    // A hidden placeholder at slot 0 keeps item names and stateSwitchItems_ indexes equal to the
    // state numbers 1 to kSlotCount.
    AddItem(saveTo, Indexed("mnuArrayStatesSaveToState", 0), QString())->setVisible(false);
    for (int slot = 1; slot <= VenueLifecycle::kSlotCount; ++slot) {
        // The key after the tab is only display text; no QKeySequence is set on the action.
        const QString text = QStringLiteral("State &%1\tCtrl+Shift+%1").arg(slot);
        AddItem(saveTo, Indexed("mnuArrayStatesSaveToState", slot), text,
                [this, slot] { lifecycle_.SaveState(slot); });
    }
    AddSeparator(states, "mnuArrayStatesSep0");
    // SetStateItemEnabled later enables or disables these items by slot number.
    stateSwitchItems_[0] = AddItem(states, Indexed("mnuArrayStatesSwitch", 0), QString());
    stateSwitchItems_[0]->setVisible(false);
    for (int slot = 1; slot <= VenueLifecycle::kSlotCount; ++slot) {
        const QString text = QStringLiteral("State &%1\tCtrl+%1").arg(slot);
        stateSwitchItems_[static_cast<std::size_t>(slot)] =
            AddItem(states, Indexed("mnuArrayStatesSwitch", slot), text,
                    [this, slot] { lifecycle_.LoadState(slot); });
    }
    states->menuAction()->setVisible(false);
    AddSeparator(array, "mnuArraySep2")->setVisible(false);
    // Never shown; the export stays reachable as the program has always held it.
    AddItem(array, "mnuArrayDistill", QStringLiteral("Distill to PLR file..."),
            [this] { polarExport_.Run(); })
        ->setVisible(false);
}

void MainWindow::BuildToolsMenu()
{
    QMenu* tools = AddMenu(nullptr, "mnuTools", QStringLiteral("&Tools"));
    for (const ToolWindowInfo& info : ToolWindowRegistry::All()) {
        const ToolWindowId id = info.id;
        QAction* item = AddItem(tools, info.menuName, QString::fromUtf8(info.menuText),
                                [this, id] { OpenToolWindow(id); });
        // Checkable so that UpdateVisibleWindows can mark the tool windows that are loaded.
        item->setCheckable(true);
        item->setEnabled(false); // until the window can be loaded
        toolItems_[id] = item;
    }
    AddSeparator(tools, "mnuToolsSep1");
    QMenu* units = AddMenu(tools, "mnuViewUnits", QStringLiteral("&Units"));
    unitsEnglish_ = AddItem(units, "mnuViewUnitsEnglish", QStringLiteral("&English"),
                            [this] { ChooseUnits(UnitsCode::English); });
    unitsMetric_ = AddItem(units, "mnuViewUnitsMetric", QStringLiteral("&Metric"),
                           [this] { ChooseUnits(UnitsCode::Metric); });
    // The two actions are not in an exclusive group; SetUnitsChecked sets both marks together, so
    // exactly one ends up checked.
    unitsEnglish_->setCheckable(true);
    unitsMetric_->setCheckable(true);
    AddSeparator(tools, "mnuToolsSep0");
    commandItems_[Command::Options] = AddItem(tools, "mnuViewOptions", QStringLiteral("&Options..."), [this] {
        if (commands_[Command::Options])
            commands_[Command::Options]();
    });
}

void MainWindow::BuildViewMenu()
{
    QMenu* view = AddMenu(nullptr, "mnuMode", QStringLiteral("&View"));
    modeStandard_ = AddItem(view, "mnuModeStandard", QStringLiteral("Basic"), [this] {
        // The marks follow what Options reports after the switch, not the item clicked, so a
        // switch that does not take effect leaves the marks on the current mode.
        options_.SwitchToStandardMode();
        ApplyMode(options_.EngineeringMode());
    });
    modeEngineering_ = AddItem(view, "mnuModeEngineering", QStringLiteral("Advanced"), [this] {
        options_.SwitchToEngineeringMode();
        ApplyMode(options_.EngineeringMode());
    });
    modeStandard_->setCheckable(true);
    modeEngineering_->setCheckable(true);
    AddSeparator(view, "mnuViewSep0");

    QMenu* arrange = AddMenu(view, "mnuViewWindows", QStringLiteral("Arrange &Windows"));
    using Preset = PresetArrangement::Preset;
    AddItem(arrange, "mnuViewWindowsArrange800x600", QStringLiteral("&800 x 600"),
            [this] { arrangement_->ArrangePreset(Preset::k800x600); });
    AddItem(arrange, "mnuViewWindowsArrange1024x768", QStringLiteral("&1024 x 768"),
            [this] { arrangement_->ArrangePreset(Preset::k1024x768); });
    AddItem(arrange, "mnuViewWindowsArrange1280x1024", QStringLiteral("&1280 x 1024"),
            [this] { arrangement_->ArrangePreset(Preset::k1280x1024); });
    AddSeparator(arrange, "mnuViewWindowsArrangeSep0");
    // Created after the presets and their separator, so anything it adds to the arrange submenu
    // comes below them.
    layouts_ = std::make_unique<WindowLayouts>(*this, place_, *arrange, menus_, prompts_,
                                               [this] { return Title(); }, slots_, *this, hub_);
    AddSeparator(view, "mnuViewSep1");

    AddItem(view, "mnuViewRefresh", QStringLiteral("&Refresh All"), [this] {
        hub_.RefreshAllGraphicsObjects();
        hub_.UpdateInterfaces(UpdateScope::All, true);
    }, "F5");
    AddSeparator(view, "mnuViewSep2");
    statusBarItem_ = AddItem(view, "mnuViewStatusBar", QStringLiteral("S&tatus Bar"), [this] {
        // The option is flipped first; ApplyStatusBar then sets both the bar's visibility and the
        // check mark from it, keeping the mark in step with the setting.
        options_.SetShowStatusBar(!options_.ShowStatusBar());
        ApplyStatusBar();
    });
    statusBarItem_->setCheckable(true);
}

void MainWindow::BuildHelpMenu()
{
    QMenu* help = AddMenu(nullptr, "mnuHelp", QStringLiteral("&Help"));
    AddItem(help, "mnuHelpContents", QStringLiteral("&Contents"),
            [this] { hub_.ShowHelp("index", false); });
    AddItem(help, "mnuHelpSearch", QStringLiteral("&Search"),
            [this] { hub_.ShowHelp("index", true); });
    AddSeparator(help, "mnuHelpSep");
    AddItem(help, "mnuHelpAbout", QStringLiteral("&About..."), [this] {
        // Does nothing until SetAboutWindow has stored a splash window.
        if (showAbout_)
            showAbout_();
    });
}

// Builds a popup of kPopupItemCount numbered items plus a Cancel item with no handler. Each item
// passes its 1-based number to choose along with the current cellTarget_, and nothing happens
// while no target is set. Items are stored in popupItems_ at their number minus one, which
// PopupItem reverses. Only item 1 can start visible, and only when firstVisible is set.
QMenu* MainWindow::BuildListPopup(Popup popup, const char* name, const QString& title,
                                  const char* item, const QString& firstText, bool firstVisible,
                                  const char* separator, const char* cancel,
                                  std::function<void(CellPopupTarget&, int)> choose)
{
    auto* menu = new QMenu(title, this);
    menu->setObjectName(QString::fromUtf8(name));
    auto& items = popupItems_[popup];
    // The window that pops the list sets the captions and shows the items it needs.
    for (int index = 1; index <= kPopupItemCount; ++index) {
        QAction* action = AddItem(menu, Indexed(item, index), firstText, [this, choose, index] {
            if (cellTarget_ != nullptr)
                choose(*cellTarget_, index);
        });
        action->setVisible(index == 1 && firstVisible);
        items[static_cast<std::size_t>(index - 1)] = action;
    }
    AddSeparator(menu, separator);
    AddItem(menu, cancel, QStringLiteral("Cancel"));
    popups_[popup] = menu;
    return menu;
}

void MainWindow::BuildPopups()
{
    // Type shows its first item from the start; Splay and Attenuation show no items until the
    // window that pops them reveals some.
    BuildListPopup(Popup::Type, "mnuType", QStringLiteral("Type (Popup)"), "mnuTypeSelect",
                   QStringLiteral("(type)"), true, "mnuTypeSep", "mnuTypeCancel",
                   [](CellPopupTarget& target, int item) { target.SetCellType(item); });
    BuildListPopup(Popup::Splay, "mnuSplay", QStringLiteral("Splay (Popup)"), "mnuSplayAngle",
                   QStringLiteral("(angle)"), false, "mnuSplaySep", "mnuSplayCancel",
                   [](CellPopupTarget& target, int item) { target.SetSplay(item); });
    BuildListPopup(Popup::Attenuation, "mnuAttenuation", QStringLiteral("Attenuations (Popup)"),
                   "mnuAttenuationValue", QStringLiteral("(value)"), false, "mnuAttenuationSep",
                   "mnuAttenuationCancel",
                   [](CellPopupTarget& target, int item) { target.SetAttenuationVal(item); });

    auto* rigging = new QMenu(QStringLiteral("Rigging (Popup)"), this);
    rigging->setObjectName(QStringLiteral("mnuRigging"));
    // Front passes 0 and Back passes 1 to the current riggingTarget_, and each does nothing while
    // no target is set.
    AddItem(rigging, "mnuRiggingFront", QStringLiteral("Front point"), [this] {
        if (riggingTarget_ != nullptr)
            riggingTarget_->ChoosePointType(0);
    });
    AddItem(rigging, "mnuRiggingBack", QStringLiteral("Back point"), [this] {
        if (riggingTarget_ != nullptr)
            riggingTarget_->ChoosePointType(1);
    });
    AddSeparator(rigging, "mnuRiggingSep");
    AddItem(rigging, "mnuRiggingCancel", QStringLiteral("Cancel"));
    popups_[Popup::Rigging] = rigging;

    // The Extras items have no action of their own.
    auto* extras = new QMenu(QStringLiteral("Extras (Popup)"), this);
    extras->setObjectName(QStringLiteral("mnuExtras"));
    AddItem(extras, "mnuExtrasGeometric", QStringLiteral("Geometric Approximation"));
    AddSeparator(extras, "mnuExtrasSep0");
    AddItem(extras, "mnuExtrasFirstOrder", QStringLiteral("First-Order Search"));
    AddItem(extras, "mnuExtrasSecondOrder", QStringLiteral("Second-Order Search"));
    AddItem(extras, "mnuExtrasThirdOrder", QStringLiteral("Third-Order Search"));
    QMenu* higher = AddMenu(extras, "mnuExtrasHigherOrder", QStringLiteral("Higher Order Search"));
    // The higher-order submenu holds only a placeholder item 0 with no text.
    AddItem(higher, Indexed("mnuExtrasHigherOrderPick", 0), QString());
    popups_[Popup::Extras] = extras;
}

void MainWindow::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbrMain"));
    bar->setSizeGripEnabled(true);
    for (std::size_t index = 0; index < panels_.size(); ++index) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("sbrMainPanel%1").arg(index + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Minimum widths are given in twips and converted with the screen's horizontal pixel
        // scale.
        panel->setMinimumWidth(screen_.PixelsX(kPanelTwips[index]));
        bar->addWidget(panel);
        panels_[index] = panel;
    }
    // ShowWindows calls this again once the options have been read.
    ApplyStatusBar();
}

// at() throws std::out_of_range for a popup that was never built.
QMenu* MainWindow::PopupMenu(Popup popup) const { return popups_.at(popup); }

QAction* MainWindow::PopupItem(Popup popup, int item) const
{
    // Items are numbered 1 to kPopupItemCount. Rigging and Extras have no item list and throw, as
    // does any number outside that range.
    if (item < 1 || item > kPopupItemCount)
        throw std::out_of_range("Popup item " + std::to_string(item) + " is not 1 to 20");
    const auto items = popupItems_.find(popup);
    if (items == popupItems_.end())
        throw std::out_of_range("This popup menu has no list of items");
    return items->second[static_cast<std::size_t>(item - 1)];
}

QLabel* MainWindow::StatusPanel(int panel) const
{
    // Panels are numbered from 1, so panel 1 is panels_[0].
    if (panel < 1 || panel > static_cast<int>(panels_.size()))
        throw std::out_of_range("Status panel " + std::to_string(panel) + " is not 1 to 3");
    return panels_[static_cast<std::size_t>(panel - 1)];
}

void MainWindow::SetUnitsChecked(bool metric)
{
    unitsMetric_->setChecked(metric);
    unitsEnglish_->setChecked(!metric);
}

// Recomputed on each call, so the title follows options_.GodMode() at the time of the call.
std::string MainWindow::Title() const { return AppTitle::Text(options_.GodMode()); }

void MainWindow::SetCaption()
{
    // Without a file name the caption starts with kUntitled; the application title always follows
    // after " -- ".
    const std::string name = lifecycle_.HasFileName() ? Format::GetFileTitle(lifecycle_.VenuePath())
                                                      : std::string(kUntitled);
    setWindowTitle(Text(name + " -- " + Title()));
}

void MainWindow::UpdateVisibleWindows()
{
    // Sets each Tools mark from whether the registry reports that window loaded, which also undoes
    // the toggle Qt applies on click.
    for (auto& [id, item] : toolItems_)
        item->setChecked(windows_.IsLoaded(id));
}

void MainWindow::SetStatusPanel(int panel, const std::string& text)
{
    StatusPanel(panel)->setText(Text(text));
}

void MainWindow::SetRevertEnabled(bool enabled) { revertItem_->setEnabled(enabled); }

void MainWindow::SetStateItemEnabled(int slot, bool enabled)
{
    // Slot 0 is the hidden placeholder, so only 1 to kSlotCount are accepted.
    if (slot < 1 || slot > VenueLifecycle::kSlotCount)
        throw std::out_of_range("State slot " + std::to_string(slot) + " is not 1 to 9");
    stateSwitchItems_[static_cast<std::size_t>(slot)]->setEnabled(enabled);
}

void MainWindow::ApplyMode(bool engineeringMode)
{
    modeStandard_->setChecked(!engineeringMode);
    modeEngineering_->setChecked(engineeringMode);
    // Only items flagged engineering-only are hidden in standard mode; the other tool items keep
    // their visibility.
    for (const ToolWindowInfo& info : ToolWindowRegistry::All())
        if (info.engineeringOnly)
            toolItems_.at(info.id)->setVisible(engineeringMode);
}

void MainWindow::ModeSwitched(bool engineeringMode)
{
    // Besides updating the marks and Tools items, this reloads the preset windows for the new
    // mode.
    ApplyMode(engineeringMode);
    arrangement_->LoadPresetWindows();
}

void MainWindow::ApplyStatusBar()
{
    statusBar()->setVisible(options_.ShowStatusBar());
    statusBarItem_->setChecked(options_.ShowStatusBar());
}

void MainWindow::ChooseUnits(UnitsCode units)
{
    // Units belong to the venue, so a real change updates every interface and marks the venue as
    // changed.
    if (lifecycle_.Venue().Units() != units) {
        lifecycle_.Venue().SetUnits(units);
        hub_.UpdateInterfaces(UpdateScope::All, true);
        lifecycle_.SetDirty();
    }
    // Choosing the unit in force changes nothing, but the click toggled its mark.
    SetUnitsChecked(lifecycle_.Venue().Units() == UnitsCode::Metric);
}

void MainWindow::SetAboutWindow(SplashWindow& splash)
{
    // The splash is held by reference, so it must outlive this window's use of the About item.
    showAbout_ = [&splash] { splash.ShowAsAbout(); };
    connect(&splash, &SplashWindow::Dismissed, this, [this] {
        // Only a window already on screen is raised, so a splash dismissed before this window is
        // shown does not bring it up early.
        if (isVisible()) {
            raise();
            activateWindow();
        }
    });
}

// Turns a shortcut event for a widget inside this window into opening the top-level menu whose
// mnemonic matches, e.g. Alt+F for "&File". Returning true tells eventFilter to consume the event.
// Events for the menu bar itself or for widgets in other top-level windows are left alone. The
// cast relies on the caller having checked that the event type is Shortcut.
bool MainWindow::OpensMenu(QObject* watched, QEvent* event)
{
    auto* target = qobject_cast<QWidget*>(watched);
    if (target == nullptr || target == menuBar() || target->window() != this)
        return false;
    const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
    for (QAction* menu : menuBar()->actions()) {
        // Hidden, disabled and menu-less bar actions are skipped, so a mnemonic opens only a menu
        // the user can reach.
        if (menu->isVisible() && menu->isEnabled() && menu->menu() != nullptr &&
            QKeySequence::mnemonic(menu->text()) == key) {
            menuBar()->setActiveAction(menu);
            return true;
        }
    }
    return false;
}

void MainWindow::OpenToolWindow(ToolWindowId id)
{
    // Choosing the checked item unchecked it; the window is still open.
    if (slots_.Open(id))
        UpdateVisibleWindows();
    // The keys act in the window chosen, so the user must see it.
    ScrollToActiveWindow();
}

void MainWindow::ScrollToActiveWindow()
{
    // Nothing is scrolled when no sub-window is active or the active one is hidden.
    const QMdiSubWindow* frame = mdiArea_->activeSubWindow();
    if (frame == nullptr || !frame->isVisible())
        return;
    const QRect view = mdiArea_->viewport()->rect();
    const QRect place = frame->geometry();
    // The distance to scroll along one direction: the far edge into view, then the near one.
    const auto shift = [](int start, int length, int viewStart, int viewLength) {
        // For a view starting at 0 with width 800, a window at 700 with width 300 gives by 200,
        // and min(200, 700) scrolls 200 right. A window at -50 with width 100 gives by 0, and
        // min(0, -50) scrolls 50 left. A window at 100 with width 1000 gives min(900, 100), so its
        // near edge lands on the view's edge.
        const int by = std::max(0, start + length - (viewStart + viewLength));
        return std::min(by, start - viewStart);
    };
    QScrollBar& across = *mdiArea_->horizontalScrollBar();
    QScrollBar& down = *mdiArea_->verticalScrollBar();
    across.setValue(across.value() + shift(place.x(), place.width(), view.x(), view.width()));
    down.setValue(down.value() + shift(place.y(), place.height(), view.y(), view.height()));
}

void MainWindow::ShowWindows()
{
    // The options were read after this window was built.
    ApplyMode(options_.EngineeringMode());
    place_.Restore(StoredWindowPlaces(options_.Store()).MainWindowText(kPlaceName));
    // Stored tool windows are used when RestoreStored reports success; otherwise the preset
    // windows are loaded.
    if (!slots_.RestoreStored(options_.EngineeringMode()))
        arrangement_->LoadPresetWindows();
    ApplyStatusBar();
    ShowMRUListEntries();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // An arrangement nobody has changed since follows the work area's size: the window
    // manager maximises the main window only after the windows were placed.
    if (watched == mdiArea_ && event->type() == QEvent::Resize && arrangement_->FollowsWorkArea()) {
        Guard("frmMain.Form_Resize", [this] { arrangement_->PlaceAgain(); });
        // The preset chosen for the screen is chosen again for the size the window manager
        // gave, once the sizes of the moment have settled.
        if (arrangement_->ChoosesAgain() && !choosingAgain_) {
            // Cleared when the queued call runs, so only one call is pending however many resizes
            // arrive before the event loop reaches it.
            choosingAgain_ = true;
            QMetaObject::invokeMethod(this, [this] {
                choosingAgain_ = false;
                Guard("frmMain.Form_Resize", [this] {
                    // Checked again because the arrangement may no longer follow the work area by
                    // the time the queued call runs.
                    if (arrangement_->FollowsWorkArea())
                        arrangement_->ChooseAgain();
                });
            }, Qt::QueuedConnection);
        }
    }
    if (watched == this && event->type() == QEvent::WindowActivate)
        place_.HoldAgainOnceShown();
    // A shortcut that opens a menu is consumed here; every other event goes on to the base filter.
    if (event->type() == QEvent::Shortcut && OpensMenu(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::AskToSaveChanges()
{
    // Returns true when the caller may go on: nothing is unsaved, the user declined to save, or
    // the save succeeded.
    if (!lifecycle_.IsDirty())
        return true;
    // A venue with a file is named by its quoted path, e.g. Do you want to save the changes to
    // "hall.vnu"?
    const std::string which = lifecycle_.HasFileName()
                                  ? "\"" + lifecycle_.VenuePath() + "\"?"
                                  : std::string("this venue?");
    const MessageAnswer answer =
        prompts_.ShowMessage("Do you want to save the changes to " + which, Title(),
                             MessageButtons::YesNoCancel, MessageIcon::Question);
    switch (answer) {
    case MessageAnswer::Yes:
        // A save that was cancelled or failed stops the command: the changes stay.
        return lifecycle_.SaveVenue();
    case MessageAnswer::No:
        return true;
    // Cancel, or any other answer, stops the command.
    default:
        return false;
    }
}

bool MainWindow::OpenRecentFile(const std::string& path)
{
    // An empty path, such as one from an item with no data, does nothing and asks nothing.
    if (path.empty() || !AskToSaveChanges())
        return false;
    const bool opened = lifecycle_.OpenVenue(path);
    // Refreshed whether or not the open succeeded.
    ShowMRUListEntries();
    return opened;
}

int MainWindow::TextWidth(const std::string& text) const
{
    // Measured with the File menu's font, since the shortened paths are drawn in that menu.
    return QFontMetrics(fileMenu_->font()).horizontalAdvance(Text(text));
}

void MainWindow::ShowMRUListEntries()
{
    // Every item is hidden first, so entries dropped from the list disappear.
    for (int item = 1; item <= RecentFiles::kSlotCount; ++item)
        RecentFileItem(item)->setVisible(false);
    recentSeparator_->setVisible(false);
    // ListedPaths must return at most kSlotCount paths; a longer list makes RecentFileItem throw.
    const std::vector<std::string> paths = recentFiles_.ListedPaths(options_.RecentFileListEntries());
    const auto width = [this](const std::string& text) { return TextWidth(text); };
    for (std::size_t index = 0; index < paths.size(); ++index) {
        QAction* item = RecentFileItem(static_cast<int>(index) + 1);
        // The shortened path goes through MenuText::Literal before the numbered accelerator, e.g.
        // "&2 ", is put in front. The item's data keeps the full path that OpenRecentFile
        // receives.
        const QString shown = MenuText::Literal(RecentFiles::ShortenPath(paths[index], width));
        item->setText(QStringLiteral("&%1 %2").arg(index + 1).arg(shown));
        item->setData(Text(paths[index]));
        item->setVisible(true);
    }
    recentSeparator_->setVisible(!paths.empty());
}

QAction* MainWindow::RecentFileItem(int item) const
{
    if (item < 1 || item > RecentFiles::kSlotCount)
        throw std::out_of_range("Recent file item " + std::to_string(item) + " is not 1 to 9");
    // The index equals the item number because recentItems_[0] is the unused placeholder.
    return recentItems_[static_cast<std::size_t>(item)];
}

void MainWindow::SavePlace()
{
    // Saved under kPlaceName, the same key that ShowWindows restores from.
    StoredWindowPlaces(options_.Store()).SaveMainWindowText(kPlaceName, PlaceText());
}

// A close is refused unless Unload has set unloading_. Otherwise the placement is saved, even if
// the user then cancels. After the save prompt, the timer runs EndProgram once the delay has
// passed, outside this event.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (unloading_) {
        event->accept();
        return;
    }
    event->ignore();
    Guard("frmMain.Form_QueryUnload", [this] {
        SavePlace();
        if (!AskToSaveChanges())
            return;
        timTimer_->start();
    });
}

void MainWindow::Unload()
{
    unloading_ = true;
    // Stopping the timer keeps an earlier close request from calling EndProgram after this point.
    timTimer_->stop();
    SavePlace();
    mdiArea_->closeAllSubWindows();
    // With unloading_ set, the closeEvent this triggers is accepted.
    close();
}

void MainWindow::EndProgram()
{
    // Does nothing while no end-program callback has been set.
    if (endProgram_)
        endProgram_();
}

} // namespace polvane
