/*
 * Builds the whole program on the stack of RunProgram and then runs it. Run checks for a display
 * and catches failures thrown while the parts are put together. RunProgram creates the application
 * object, settings store, session, prompts, error reporter, venue lifecycle, update hub, main
 * window, commands and tool window hosts, then hands control to ProgramRun's start-up and the Qt
 * event loop. The Application object is the StartupWindows that ProgramRun drives, reaching the
 * splash, main window and listening-points host through pointers that RunProgram sets. End is the
 * single way out: it runs ProgramRun's shut-down once and stops the event loop with its exit code.
 */
#include "app/Application.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <vector>

#include <QAction>
#include <QCoreApplication>

#include "engine/Environment.h"
#include "files/BuildVersion.h"
#include "platform/DBusScreenSaver.h"
#include "platform/EndRequests.h"
#include "platform/HelpWindow.h"
#include "platform/PosixMarkerFiles.h"
#include "platform/ProgramFolder.h"
#include "platform/QtClock.h"
#include "platform/QtPrinterDialog.h"
#include "platform/QtPrompts.h"
#include "platform/QtScreenInfo.h"
#include "platform/QtSettingsStore.h"
#include "report/RiggingSheetCommand.h"
#include "shell/options/AppTitle.h"
#include "shell/commands/AutoConfigureRunner.h"
#include "shell/startup/ErrorReporter.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/options/Options.h"
#include "shell/options/ProgramConstants.h"
#include "shell/places/ToolWindowRegistry.h"
#include "shell/startup/ProgramIcon.h"
#include "shell/startup/ProgramRun.h"
#include "shell/commands/ProgressWindow.h"
#include "shell/session/RecentFiles.h"
#include "shell/session/Session.h"
#include "shell/startup/ReportingApplication.h"
#include "shell/mainwindow/ShellMainWindowRelay.h"
#include "shell/startup/SplashWindow.h"
#include "shell/startup/StartupPrompts.h"
#include "shell/session/UpdateHub.h"
#include "shell/session/VenueLifecycle.h"
#include "shell/startup/WelcomeWindow.h"
#include "shell/session/WindowRegistry.h"
#include "windows/dialogs/ArrayDesign.h"
#include "windows/tools/ListeningPointsWindow.h"
#include "windows/dialogs/OptionsDialog.h"
#include "windows/base/ToolWindowHost.h"
#include "windows/tools/ToolWindowFactory.h"

namespace polvane {

namespace {

// True only when the variable exists and is not empty, so a variable set to an empty value counts
// as unset.
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

bool Application::HasDisplay()
{
    // Any one of the three is enough, so an explicit QT_QPA_PLATFORM is accepted even when neither
    // display variable is set.
    return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

std::string Application::CommandLine(int argc, const char* const* argv)
{
    std::string line;
    // Starts at 1 to skip the program name. Arguments are joined with single blanks and no
    // quoting, so {"prog", "a", "b c"} gives "a b c", the same text as three separate arguments
    // would give.
    for (int index = 1; index < argc; ++index) {
        if (index > 1)
            line += ' ';
        line += argv[index];
    }
    return line;
}

int Application::Run(int argc, char** argv)
{
    // Without a display Qt would abort; say why instead.
    if (!HasDisplay()) {
        std::cerr << kNoDisplayText;
        return 1;
    }
    // Failures once the windows exist go to the error reporter; this catches only those
    // of putting the program together.
    try {
        return RunProgram(argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "Quessel Polvane could not start: " << failure.what() << '\n';
    } catch (...) {
        std::cerr << "Quessel Polvane could not start.\n";
    }
    // Reached only after a caught exception; RunProgram's own code is returned directly on the
    // normal path.
    return 1;
}

int Application::RunProgram(int argc, char** argv)
{
    // Taken before the application object is built, since Qt may strip the options it recognises
    // from argv.
    const std::string commandLine = CommandLine(argc, argv);

    ReportingApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quesselcorp"));
    QCoreApplication::setApplicationName(QStringLiteral("Polvane"));
    ProgramIcon::Install();
    // The close box only asks; the program ends through the orderly end alone.
    QApplication::setQuitOnLastWindowClosed(false);

    // self lives in this stack frame and receives every End call; the pointers it is given below
    // point at objects in the same frame.
    Application self;
    const ProgramFolder folder;
    QtClock clock;
    const QtScreenInfo screen;
    QtPrompts dialogs;
    StartupPrompts prompts(dialogs);
    PosixMarkerFiles markerFiles;
    QtSettingsStore store;
    // The open venue, the calculation results and the options, shared by every part below.
    Session session(store);
    Options& options = session.Options();
    const ProgramConstants constants(folder, screen);
    RecentFiles recentFiles(store);
    WindowRegistry windows;
    // The title is computed on every call, so a change of GodMode in the options shows in later
    // captions.
    const auto title = [&options] { return AppTitle::Text(options.GodMode()); };
    // A failed settings write becomes a warning box rather than an exception.
    store.OnWriteFailure([&prompts, &title](const std::string& message) {
        prompts.ShowMessage(message, title(), MessageButtons::Ok, MessageIcon::Exclamation);
    });

    // The two callbacks give the reporter an orderly end with code 1 and an immediate _Exit(1),
    // which runs no destructors or atexit handlers.
    ErrorReporter reporter(folder, clock, prompts, title, BuildVersion::Text(),
                           [&self] { self.End(1); }, [] { std::_Exit(1); });
    // Cleared again before RunProgram returns, while reporter still exists.
    application.SetReporter(&reporter);

    // The lifecycle and the hub reach the main window, which takes them whole, through
    // the relay; the help window is the main window's own once that is built.
    ShellMainWindowRelay mainWindowRelay;
    VenueLifecycle lifecycle(session, prompts, mainWindowRelay, recentFiles,
                             [&options] { return options.NewVenueTemplate(); }, title);
    // Created before the hub, which takes it by reference.
    auto help = std::make_unique<HelpWindow>(constants.HelpFolder(), prompts, title);
    UpdateHub hub(session, windows,
                  mainWindowRelay, *help);
    lifecycle.SetUpdateHub(&hub);
    MainWindow mainWindow(options, prompts, screen, windows, reporter, lifecycle, hub,
                          mainWindowRelay);
    // Ownership passes from the unique_ptr to Qt: the help window becomes a top-level child of the
    // main window and is deleted with it.
    help.release()->setParent(&mainWindow, Qt::Window);
    // Prompts shown from here on are parented to the main window.
    dialogs.SetParent(&mainWindow);
    mainWindow.Layouts().SetLayoutFolder(constants.WindowLayoutsFolder(),
                                         constants.ProgramWindowLayoutsFolder());

    ProgressWindow progress(&mainWindow);
    DBusScreenSaver screenSaver;
    AutoConfigureRunner autoConfigure(session, clock, screenSaver, lifecycle, hub, reporter,
                                      mainWindow, progress);
    // Shared by the menu command and every tool window's context, so both start the same
    // auto-calculation.
    const auto runAutoConfigure = [&autoConfigure] { autoConfigure.RunAutoCalculate(); };
    mainWindow.SetCommand(MainWindow::Command::AutoConfigure, runAutoConfigure);
    QtPrinterDialog printerDialog(&mainWindow);
    RiggingSheetCommand printOut(session, clock, prompts, printerDialog, lifecycle, reporter,
                                 progress);
    mainWindow.SetCommand(MainWindow::Command::Print, [&printOut] { printOut.Run(); });

    // Made on first use and kept, hidden, between uses.
    std::unique_ptr<OptionsDialog> optionsDialog;
    // Everything is captured by reference, so the dialog and the objects it uses live only as long
    // as this frame.
    mainWindow.SetCommand(MainWindow::Command::Options, [&] {
        if (!optionsDialog)
            optionsDialog = std::make_unique<OptionsDialog>(
                options, prompts, hub, reporter,
                [&lifecycle] { return lifecycle.Venue().Units() == UnitsCode::Metric; },
                constants.ColorPresetsFolder(), &mainWindow);
        optionsDialog->Run();
    });

    // The tool windows, each created when it is first opened.
    ToolWindowContext toolWindows{windows, mainWindow, *mainWindow.MdiArea(), screen, hub,
                                  lifecycle, reporter, options, session,
                                  [&mainWindow] { return mainWindow.IsUnloading(); }, prompts,
                                  &mainWindow, runAutoConfigure};
    // The window's "Design..." does what Array > Design... does, whoever handles that.
    const auto designArray = [&mainWindow] {
        // If no action with that object name exists, the request does nothing.
        if (auto* item = mainWindow.findChild<QAction*>(QStringLiteral("mnuArrayDesgin")))
            item->trigger();
    };
    std::vector<std::unique_ptr<ToolWindowHost>> toolWindowHosts;
    // One host per registered tool window. The vector owns the hosts and the main window only gets
    // raw pointers; each host creates its window through the factory, with its id captured by
    // value.
    for (const ToolWindowInfo& info : ToolWindowRegistry::All()) {
        const ToolWindowId id = info.id;
        toolWindowHosts.push_back(std::make_unique<ToolWindowHost>(
            toolWindows, [id, designArray](ToolWindowContext& context) {
                return ToolWindowFactory::Create(id, context, designArray);
            }));
        mainWindow.SetToolWindowSlot(id, toolWindowHosts.back().get());
        // Kept so that SetListeningPointsListVisible can reach this host.
        if (id == ToolWindowId::ListeningPoints)
            self.listeningPoints_ = toolWindowHosts.back().get();
    }

    ArrayDesign arrayDesign(mainWindow, lifecycle, hub, reporter, screen);
    mainWindow.SetCommand(MainWindow::Command::Design, [&arrayDesign] { arrayDesign.DesignArray(); });

    SplashWindow splash;
    WelcomeWindow welcome;
    mainWindow.SetAboutWindow(splash);
    // The main window's end-program command ends with code 0.
    mainWindow.SetEndProgram([&self] { self.End(0); });
    self.splash_ = &splash;
    self.main_ = &mainWindow;

    // Options are not read here; ProgramRun calls this callback, which reads them with the
    // constants, the welcome window and the clock.
    ProgramRun run(clock, prompts, folder, markerFiles, session, lifecycle, hub, self, reporter,
                   [&] { options.Read(constants, welcome, clock); }, title);
    self.run_ = &run;

    // The end of the desktop session, or a plain kill: the orderly end, without the close
    // box's question, which nobody may be there to answer. Asked while starting, it waits
    // for the start to finish.
    EndRequests endRequests;
    QObject::connect(&endRequests, &EndRequests::Requested, [&self] {
        if (self.starting_)
            self.endRequested_ = true;
        else
            self.End(0);
    });

    // Any other way out of the event loop (the session manager's last word) ends in order too.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&self] { self.End(0); });

    // starting_ covers only run.Start, so an end request arriving during start-up is deferred and
    // carried out just after Start returns.
    self.starting_ = true;
    run.Start(commandLine);
    self.starting_ = false;
    if (self.endRequested_)
        self.End(0);
    // If End has already run, the exit request came before exec, and Qt ignores that for a loop
    // not yet started, so exec is skipped and the stored code is returned.
    const int exitCode = self.ending_ ? self.exitCode_ : application.exec();

    // End and SetListeningPointsListVisible test these for null, so later calls no longer reach
    // ProgramRun or the host.
    self.run_ = nullptr;
    self.listeningPoints_ = nullptr;
    application.SetReporter(nullptr);
    return exitCode;
}

void Application::End(int exitCode)
{
    // Repeated calls are ignored, for example aboutToQuit firing after End has already asked the
    // loop to exit. ShutDown therefore runs once and the first exit code stands.
    if (ending_)
        return;
    ending_ = true;
    exitCode_ = exitCode;
    // run_ is null before the ProgramRun exists and after RunProgram clears it; then End only asks
    // the loop to exit.
    if (run_ != nullptr)
        run_->ShutDown();
    QCoreApplication::exit(exitCode);
}

void Application::ShowSplash()
{
    splash_->show();
    // raise brings the splash above other windows when it is already shown.
    splash_->raise();
}

void Application::HideSplash()
{
    if (splash_ != nullptr)
        splash_->hide();
}

void Application::ShowMainWindow()
{
    main_->ShowWindows();
    main_->show();
}

void Application::SetListeningPointsListVisible(bool visible)
{
    // Does nothing before the hosts are registered or after RunProgram clears the pointer.
    if (listeningPoints_ != nullptr)
        ListeningPointsWindow::SetListVisible(*listeningPoints_, visible);
}

void Application::UnloadAll()
{
    // Each window is skipped while its pointer is not set.
    if (main_ != nullptr)
        main_->Unload();
    if (splash_ != nullptr)
        splash_->close();
}

} // namespace polvane
