/*
 * Tests for AutoConfigureRunner, which runs the Auto-Configure search behind a modal progress
 * window. The fixture builds a whole shell around a small venue and drives each run from inside,
 * through the clock's message hook: At(n, action) fires an action at the n-th time window messages
 * run. A SteppingClock ties elapsed time and progress reports to how often the clock is read, not
 * to the machine's speed. Look() takes a Snapshot of enablement, visibility, modality and the
 * screen saver. Ended() records one such snapshot whenever either of the reporter's end callbacks
 * runs, so a test can see what state the program was left in when a failure was reported.
 */
#include "shell/commands/AutoConfigureRunner.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "../../engine/PredictionTestVenues.h"
#include "../../windows/TypingLocale.h"
#include "engine/AutoConfigure.h"
#include "engine/Environment.h"
#include "files/VenueFile.h"
#include "platform/ProgramFolder.h"
#include "shell/options/ArgbColor.h"
#include "shell/options/ColorTable.h"
#include "shell/startup/ErrorReporter.h"
#include "shell/commands/GradientProgressBar.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/mainwindow/ShellMainWindowRelay.h"
#include "shell/options/Options.h"
#include "shell/commands/ProgressWindow.h"
#include "shell/session/RecentFiles.h"
#include "shell/session/RefreshableWindow.h"
#include "shell/session/Session.h"
#include "shell/session/UpdateHub.h"
#include "shell/session/VenueLifecycle.h"
#include "shell/session/WindowRegistry.h"
#include "support/FakeClock.h"
#include "support/FakeScreenSaver.h"
#include "support/FixedScreenInfo.h"
#include "support/MemorySettingsStore.h"
#include "support/RecordingHelpViewer.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

namespace polvane {
namespace {

// Moves on by kStepMs at every reading, so that the search's deadline and its progress
// reports follow the number of candidates tried, not the machine's speed.
class SteppingClock : public FakeClock {
public:
    // With 10 ms per reading, the 2'000 ms budget of the revert test runs out after about 200
    // readings, and the 600'000 ms default after about 60'000.
    static constexpr std::int64_t kStepMs = 10;
    // The clock advances before it answers, so every reading, even the first, lies kStepMs past
    // the one before.
    std::int64_t TickCount() override
    {
        Advance(kStepMs);
        // Counted so the Stop test can limit how much timed work follows a click on Stop.
        ++readings;
        return FakeClock::TickCount();
    }
    std::int64_t readings = 0;
};

// A tool window of the refresh scope, noting what it saw at each refresh.
struct WatchingWindow : RefreshableWindow {
    struct Seen {
        bool progressVisible;
        bool autoCalculating;
    };
    void Refresh() override
    {
        // Records state at refresh time. The Stop test relies on the last entry showing the
        // progress window already hidden while the run is still marked as in progress.
        seen.push_back({progress->isVisible(), AutoConfigureRunner::IsAutoCalculating()});
    }
    // Must be set before the first refresh, because Refresh reads it without a check; the fixture
    // points it at progress_.
    const ProgressWindow* progress = nullptr;
    std::vector<Seen> seen;
};

// What the program looked like at a moment of the run.
struct Snapshot {
    bool menuBarEnabled = false;
    bool workAreaEnabled = false;
    bool statusBarEnabled = false;
    bool progressVisible = false;
    bool stopUsable = false;
    bool progressModal = false;
    bool autoCalculating = false;
    // Every field defaults to false, so a snapshot that was never taken reads as all off.
    bool screenSaverActive = false;
};

class AutoConfigureRunnerTest : public ::testing::Test {
protected:
    AutoConfigureRunnerTest()
        : folder_(temp_.path().toStdString()), session_(store_), options_(session_.Options()),
          recent_(store_),
          reporter_(folder_, clock_, prompts_, [] { return std::string("Quessel Polvane"); },
                    "2.4.0", [this] { Ended(); }, [this] { Ended(); }),
          lifecycle_(session_, prompts_, relay_, recent_, [] { return std::string(); },
                     [] { return std::string("Quessel Polvane"); }),
          hub_(session_, registry_, relay_, help_),
          window_(options_, prompts_, screen_, registry_, reporter_, lifecycle_, hub_, relay_),
          progress_(&window_),
          runner_(session_, clock_, screenSaver_, lifecycle_, hub_, reporter_, window_, progress_)
    {
        prompts_.SetAnswerOkBoxes(true);
        // The hub is constructed after the lifecycle, so the lifecycle's link to it can only be
        // set here.
        lifecycle_.SetUpdateHub(&hub_);
        picture_.progress = &progress_;
        // Registered under ArrayPicture so the hub's refreshes reach picture_. The destructor
        // unregisters it.
        registry_.Register(ToolWindowId::ArrayPicture, &picture_);

        // Three flown cells over a floor and a raked balcony.
        testing::ArraySpec array;
        // Three cells, each given the single value 0.
        array.cells = {{0}, {0}, {0}};
        auto hall = testing::MakeVenue(array);
        testing::AddArea(*hall, Point2D(10, 0), Point2D(80, 5));
        testing::AddArea(*hall, Point2D(85, 12), Point2D(120, 25));
        // Moves the built content into the lifecycle's existing Environment, so the venue object
        // the shell holds stays the same.
        lifecycle_.Venue().TakeContentOf(std::move(*hall));

        // Ten minutes: only Stop, or the end of the search, ends a run.
        options_.SetMaxAutoConfigureTime(600'000);
        // Matches the baselines the Stop test gives its hand-designed clone (15, 15), so both are
        // scored against the same limits.
        options_.SetMaxAutoConfigureOverthrow(15);
        options_.SetMaxAutoConfigureUnderthrow(15);
        options_.SetEnableRefinementCalculations(true);
        // With the fake saver starting active, a default run makes the calls ask, deactivate,
        // activate.
        options_.SetDisableScreenSaver(true);
        window_.show();
    }
    ~AutoConfigureRunnerTest() override { registry_.Unregister(ToolWindowId::ArrayPicture); }

    // Runs action at the n-th time window messages run: 1 once the progress window shows,
    // 2 as the search starts, 3 at its first progress report.
    void At(int n, std::function<void()> action)
    {
        // The counter lives in the mutable lambda and starts at zero on each At call. The action
        // fires at exactly the n-th call and never again. A later At replaces the hook, so only
        // one action is armed at a time.
        clock_.SetOnMessages([n, action = std::move(action), runs = 0]() mutable {
            if (++runs == n)
                action();
        });
    }
    Snapshot Look()
    {
        Snapshot s;
        s.menuBarEnabled = window_.menuBar()->isEnabled();
        s.workAreaEnabled = window_.MdiArea()->isEnabled();
        s.statusBarEnabled = window_.statusBar()->isEnabled();
        s.progressVisible = progress_.isVisible();
        // Stop counts as usable only if both the progress window and its Stop button are enabled.
        s.stopUsable = progress_.isEnabled() && progress_.cmdCancel()->isEnabled();
        // Modal means the progress window is the application's active modal widget, not just that
        // it is visible.
        s.progressModal = QApplication::activeModalWidget() == &progress_;
        s.autoCalculating = AutoConfigureRunner::IsAutoCalculating();
        s.screenSaverActive = screenSaver_.Active();
        return s;
    }
    void Ended()
    {
        ++ends_;
        // The snapshot is taken when the reporter ends the program, so it shows the state after
        // the runner's cleanup.
        atEnd_ = Look();
    }
    // Scores the lifecycle's venue as it is now, by recalculating it rather than reading stored
    // results.
    float Score() { return lifecycle_.Venue().GenerateCalculations(false).EvennessScore; }
    std::string Log() const { return ReadAll(reporter_.LogPath()); }

    // Members are built in declaration order, not initializer order. reporter_, lifecycle_, hub_,
    // window_, progress_ and runner_ take references to the members declared above them, so moving
    // a declaration upward hands them unbuilt objects.
    QTemporaryDir temp_;
    ProgramFolder folder_;
    MemorySettingsStore store_;
    Session session_;
    Options& options_;
    RecentFiles recent_;
    SteppingClock clock_;
    ScriptedPrompts prompts_;
    FixedScreenInfo screen_{1280, 1024, 15, 15};
    WindowRegistry registry_;
    RecordingHelpViewer help_;
    // The screen saver starts active.
    FakeScreenSaver screenSaver_{true};
    WatchingWindow picture_;
    int ends_ = 0;
    Snapshot atEnd_;
    ErrorReporter reporter_;
    ShellMainWindowRelay relay_;
    VenueLifecycle lifecycle_;
    UpdateHub hub_;
    MainWindow window_;
    ProgressWindow progress_;
    AutoConfigureRunner runner_;
};

TEST_F(AutoConfigureRunnerTest, TheTimeLabelShowsTheWholeBudget)
{
    options_.SetEnableRefinementCalculations(false); // the label keeps the first text
    // Worked examples: 90'000 ms is 90 s, shown as 1m 30s. 3'600'000 ms shows hours and keeps the
    // zero minutes and seconds. 59'999 ms drops the partial second and shows 59s. A zero budget
    // shows 0s.
    const std::pair<int, const char*> cases[] = {
        {30'000, "30s"}, {90'000, "1m 30s"}, {3'600'000, "1h 0m 0s"},
        {59'999, "59s"}, {60'000, "1m 0s"},  {0, "0s"},
    };
    for (const auto& [ms, text] : cases) {
        options_.SetMaxAutoConfigureTime(ms);
        std::string shown;
        // Hook 1 reads the label once the progress window shows, before the search writes to it.
        At(1, [&] { shown = progress_.lblTimeRemaining()->text().toStdString(); });
        EXPECT_TRUE(runner_.RunAutoCalculate());
        EXPECT_EQ(shown, text) << ms;
    }
}

TEST_F(AutoConfigureRunnerTest, TheVenueTakesTheAutoConfigureOptions)
{
    options_.SetEnableRefinementCalculations(false);
    options_.SetMaxAutoConfigureOverthrow(3.5f);
    // A negative underthrow is expected to reach the venue unchanged.
    options_.SetMaxAutoConfigureUnderthrow(-1.25f);
    for (const bool lock : {true, false}) {
        options_.SetLockBumperDuringAutoConfigure(lock);
        EXPECT_TRUE(runner_.RunAutoCalculate());
        // Locking the bumper turns off the venue's bumper adjustment; not locking turns it on.
        EXPECT_EQ(lifecycle_.Venue().AutoCalcBumperAdjust(), !lock);
        EXPECT_FLOAT_EQ(lifecycle_.Venue().AutoCalcOverthrow(), 3.5f);
        EXPECT_FLOAT_EQ(lifecycle_.Venue().AutoCalcUnderthrow(), -1.25f);
    }
}

TEST_F(AutoConfigureRunnerTest, StopEndsTheSearchWithTheBestFoundSoFar)
{
    options_.Colors().SetColor(ColorTable::kProgressLeft, ArgbColor::MakeARGB(255, 200, 0, 0));
    options_.Colors().SetColor(ColorTable::kProgressRight, ArgbColor::MakeARGB(255, 0, 0, 200));
    // A clone set up like the run's starting design gives the score that Stop must at least match.
    auto designed = lifecycle_.Venue().CloneOf();
    designed->SetAutoCalcBumperAdjust(true);
    designed->SetAutoCalcBaselines(15, 15);
    AutoConfigure(*designed).DesignInitialSplays();
    const float designedScore = designed->GenerateCalculations(false).EvennessScore;

    std::int64_t readingsAtStop = 0;
    QColor barStart;
    std::string percent;
    // Hook 3 is the first progress report: the bar and percentage are read there, then Stop is
    // clicked from inside the run.
    At(3, [&] {
        barStart = progress_.Bar().Surface().pixelColor(0, 0);
        percent = progress_.lblProgress()->text().toStdString();
        progress_.cmdCancel()->click();
        readingsAtStop = clock_.readings;
    });
    EXPECT_TRUE(runner_.RunAutoCalculate());

    EXPECT_TRUE(progress_.CancelFlag());
    // After Stop the search tries the candidate at hand and no other.
    EXPECT_GT(readingsAtStop, 0);
    // At most two more readings of 10 ms each after Stop means the search tried no further timed
    // candidates.
    EXPECT_LE(clock_.readings - readingsAtStop, 2);
    EXPECT_LE(Score(), designedScore);
    // QColor(200, 0, 0) has alpha 255, matching the kProgressLeft color set above, at the bar's
    // left edge.
    EXPECT_EQ(barStart, QColor(200, 0, 0));
    EXPECT_NE(percent, "0.00%");

    // Hidden, cleared, refreshed with a new prediction, marked changed, and the screen
    // saver back on.
    EXPECT_FALSE(progress_.isVisible());
    // After the run the percentage reads 0.00% again and the bar is painted white, ready for the
    // next run.
    EXPECT_EQ(progress_.lblProgress()->text(), "0.00%");
    EXPECT_EQ(progress_.Bar().Surface().pixelColor(0, 0), QColor(Qt::white));
    ASSERT_FALSE(picture_.seen.empty());
    EXPECT_FALSE(picture_.seen.back().progressVisible);
    EXPECT_TRUE(picture_.seen.back().autoCalculating);
    // The session's results must come from the venue as the search left it.
    EXPECT_FLOAT_EQ(session_.Results().EvennessScore, Score());
    EXPECT_TRUE(lifecycle_.IsDirty());
    EXPECT_TRUE(screenSaver_.Active());
}

TEST_F(AutoConfigureRunnerTest, TheMainWindowTakesNoInputWhileTheProgressWindowDoes)
{
    window_.statusBar()->setEnabled(false); // disabled before the run: stays so
    // The MDI sub-window takes ownership of the edit, so it is not deleted here.
    auto* edit = new QLineEdit;
    window_.MdiArea()->addSubWindow(edit)->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    Snapshot during;
    bool secondRun = true;
    At(1, [&] {
        during = Look();
        // A second run started from inside the first must be refused and must leave the first run
        // going.
        secondRun = runner_.RunAutoCalculate();
    });
    EXPECT_TRUE(runner_.RunAutoCalculate());

    EXPECT_FALSE(during.menuBarEnabled);
    EXPECT_FALSE(during.workAreaEnabled);
    EXPECT_TRUE(during.progressVisible);
    EXPECT_TRUE(during.stopUsable);
    EXPECT_TRUE(during.progressModal);
    EXPECT_TRUE(during.autoCalculating);
    EXPECT_FALSE(secondRun) << "a run from inside a run is refused";
    // The saver is asked, turned off for the run, and turned back on once, in this order.
    EXPECT_EQ(screenSaver_.Calls(), (std::vector<std::string>{"ask", "deactivate", "activate"}));

    const Snapshot after = Look();
    EXPECT_TRUE(after.menuBarEnabled);
    EXPECT_TRUE(after.workAreaEnabled);
    // The runner restores each bar to its own earlier state and does not simply enable everything.
    EXPECT_FALSE(after.statusBarEnabled);
    EXPECT_FALSE(after.progressVisible);
    EXPECT_FALSE(after.progressModal);
    EXPECT_FALSE(after.autoCalculating);
    // The main window has the focus back where the user left it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    // Focus returns to the widget that had it before the run, not merely to the main window.
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST_F(AutoConfigureRunnerTest, TheScreenSaverIsSuspendedOnlyWhenItWasActiveAndTheOptionAsks)
{
    options_.SetEnableRefinementCalculations(false);
    struct Case {
        bool option;
        bool activeBefore;
        bool activeDuring;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {true, true, false, {"ask", "deactivate", "activate"}},
        {true, false, false, {"ask"}},
        {false, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "option " << c.option << ", active " << c.activeBefore);
        options_.SetDisableScreenSaver(c.option);
        // A fresh fake per case resets both its state and its call log.
        screenSaver_ = FakeScreenSaver(c.activeBefore);
        // Starts at the wrong answer, so a hook that never fires fails the check.
        bool during = !c.activeDuring;
        At(1, [&] { during = screenSaver_.Active(); });
        EXPECT_TRUE(runner_.RunAutoCalculate());
        EXPECT_EQ(during, c.activeDuring);
        EXPECT_EQ(screenSaver_.Active(), c.activeBefore);
        EXPECT_EQ(screenSaver_.Calls(), c.calls);
    }
}

TEST_F(AutoConfigureRunnerTest, OnlyEngineeringModeCountsTheCombinations)
{
    for (const bool engineering : {false, true}) {
        SCOPED_TRACE(engineering ? "engineering" : "standard");
        if (engineering)
            options_.SwitchToEngineeringMode();
        else
            options_.SwitchToStandardMode();
        // Cleared so the final text check sees only what this run wrote.
        progress_.lblCombosTried()->clear();
        // Each flag starts at the wrong value, so a run that never reaches hook 3 fails.
        bool captionShown = !engineering;
        bool countShown = !engineering;
        At(3, [&] {
            captionShown = progress_.findChild<QLabel*>(QStringLiteral("lblCTIdent"))->isVisible();
            countShown = progress_.lblCombosTried()->isVisible();
            progress_.cmdCancel()->click();
        });
        EXPECT_TRUE(runner_.RunAutoCalculate());
        EXPECT_EQ(captionShown, engineering);
        EXPECT_EQ(countShown, engineering);
        // The count reaches the label only when it is given to Auto-Configure.
        EXPECT_EQ(progress_.lblCombosTried()->text().isEmpty(), !engineering);
    }
}

// Right under "Percent Complete: 72.02%", a count grouped by the desktop's locale
// ("704.673" in German) reads as a decimal: it is written as every other number is.
TEST_F(AutoConfigureRunnerTest, TheCountIsWrittenTheSameUnderEveryLocale)
{
    options_.SwitchToEngineeringMode();
    for (const QLocale::Language language : {QLocale::German, QLocale::French, QLocale::English}) {
        const QLocale locale(language, language == QLocale::English ? QLocale::UnitedStates
                                       : language == QLocale::German ? QLocale::Germany
                                                                     : QLocale::France);
        SCOPED_TRACE(locale.name().toStdString());
        // Put back however the case ends, so that a failure here spreads to no other test.
        const TypingLocale typing(locale);
        std::vector<QString> shown;
        // Collects every non-empty count the label shows while the run is going.
        clock_.SetOnMessages([&] {
            if (const QString text = progress_.lblCombosTried()->text(); !text.isEmpty())
                shown.push_back(text);
        });
        EXPECT_TRUE(runner_.RunAutoCalculate());
        ASSERT_FALSE(shown.empty());
        for (const QString& text : shown) {
            bool whole = false;
            // QString::toLongLong ignores the locale, so a grouped count such as 1,234 or 1.234
            // fails to parse.
            const qlonglong count = text.toLongLong(&whole);
            ASSERT_TRUE(whole) << text.toStdString();
            // The round trip through std::to_string also rejects a leading plus sign, leading
            // zeros or spaces.
            EXPECT_EQ(text.toStdString(), std::to_string(count));
        }
        // Four or more characters means the count reached 1000, the smallest count a grouping
        // locale would split.
        EXPECT_GE(shown.back().size(), 4) << "a count with thousands: " << shown.back().toStdString();
    }
}

// Array > Auto-Configure, out of time after a bounded search, then File > Revert: the venue
// is the saved file's again.
TEST_F(AutoConfigureRunnerTest, RevertAfterAutoConfigureReopensTheSavedFile)
{
    options_.SetEnableRefinementCalculations(false);
    // With the stepping clock, this budget ends the search after about 200 readings, so the run
    // ends by time.
    options_.SetMaxAutoConfigureTime(2'000);
    const std::string path = (std::filesystem::path(temp_.path().toStdString()) / "hall.venue").string();
    VenueFile::SaveAs(lifecycle_.Venue(), path);
    ASSERT_TRUE(lifecycle_.OpenVenue(path));
    const std::string saved = VenueFile::SaveToString(lifecycle_.Venue());
    // Handing over the command enables the Array > Auto-Configure menu item that is triggered
    // next.
    window_.SetCommand(MainWindow::Command::AutoConfigure, [this] { runner_.RunAutoCalculate(); });

    window_.findChild<QAction*>(QStringLiteral("mnuArrayAutoConfigure"))->trigger();
    ASSERT_TRUE(lifecycle_.IsDirty());
    ASSERT_NE(VenueFile::SaveToString(lifecycle_.Venue()), saved) << "Auto-Configure changed nothing";
    QAction* revert = window_.findChild<QAction*>(QStringLiteral("mnuFileRevert"));
    ASSERT_TRUE(revert->isEnabled());

    // The queued Yes answers Revert's question. The check that follows confirms that the question
    // was asked.
    prompts_.QueueAnswer(MessageAnswer::Yes);
    revert->trigger();
    EXPECT_EQ(prompts_.QueuedAnswers(), 0u);
    EXPECT_EQ(VenueFile::SaveToString(lifecycle_.Venue()), saved);
    EXPECT_FALSE(lifecycle_.IsDirty());
    EXPECT_EQ(window_.StatusPanel(1)->text(), "");
    EXPECT_FALSE(revert->isEnabled());
    // Refreshed with the prediction of the venue as saved.
    EXPECT_FLOAT_EQ(session_.Results().EvennessScore, Score());
}

TEST_F(AutoConfigureRunnerTest, AFailureRestoresEverythingBeforeItIsReported)
{
    // The exception is thrown from inside the run at its first progress report, so the runner has
    // to clean up in the middle of a search.
    At(3, [] { throw std::runtime_error("the search lost its venue"); });
    EXPECT_FALSE(runner_.RunAutoCalculate());

    // Exactly one end, with the program already restored at that moment: screen saver back on,
    // windows enabled, progress window gone.
    ASSERT_EQ(ends_, 1);
    EXPECT_TRUE(atEnd_.screenSaverActive);
    EXPECT_TRUE(atEnd_.menuBarEnabled);
    EXPECT_TRUE(atEnd_.workAreaEnabled);
    EXPECT_FALSE(atEnd_.progressVisible);
    EXPECT_FALSE(atEnd_.progressModal);
    EXPECT_FALSE(atEnd_.autoCalculating);
    const std::string log = Log();
    // The log names the routine that failed, quoted, and keeps the exception's message.
    EXPECT_NE(log.find("Error in \"modMain.RunAutoCalculate\""), std::string::npos) << log;
    EXPECT_NE(log.find("the search lost its venue"), std::string::npos) << log;
}

} // namespace
} // namespace polvane
