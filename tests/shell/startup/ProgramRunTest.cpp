/*
 * Tests how ProgramRun starts and ends a run, against a real Session, VenueLifecycle, UpdateHub,
 * ErrorReporter and crash marker in a temporary folder, driven by a FakeClock and ScriptedPrompts
 * that answer every OK box. LoggingStartupWindows, the options reader and the reporter's two end
 * callbacks all append to one shared log. Each test can then compare that log with the order it
 * expects. Start takes the raw command line and returns whether the start succeeded; ShutDown ends
 * the run and removes the marker. The path-parsing helper is tested on its own.
 */
#include "shell/startup/ProgramRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../FakeShellMainWindow.h"
#include "engine/Environment.h"
#include "files/VenueFile.h"
#include "platform/PosixMarkerFiles.h"
#include "platform/ProgramFolder.h"
#include "shell/startup/CrashMarker.h"
#include "shell/startup/ErrorReporter.h"
#include "shell/session/RecentFiles.h"
#include "shell/session/Session.h"
#include "shell/startup/StartupPrompts.h"
#include "shell/startup/StartupWindows.h"
#include "shell/session/UpdateHub.h"
#include "shell/session/VenueLifecycle.h"
#include "shell/session/WindowRegistry.h"
#include "support/FakeClock.h"
#include "support/MemorySettingsStore.h"
#include "support/RecordingHelpViewer.h"
#include "support/ScriptedPrompts.h"

namespace polvane {
namespace {

namespace fs = std::filesystem;

// Turns each window step into a text line so tests can check window steps in order alongside the
// options read and the reporter's ends; the log is held by reference, so it must outlive this
// object.
class LoggingStartupWindows : public StartupWindows {
public:
    explicit LoggingStartupWindows(std::vector<std::string>& log) : log_(log) {}
    void ShowSplash() override { log_.push_back("show splash"); }
    void HideSplash() override { log_.push_back("hide splash"); }
    void ShowMainWindow() override { log_.push_back("show main window"); }
    void SetListeningPointsListVisible(bool visible) override
    {
        log_.push_back(visible ? "show points list" : "hide points list");
    }
    void UnloadAll() override { log_.push_back("unload all"); }

private:
    std::vector<std::string>& log_;
};

// Traced cases: an empty line gives no path at all, a quoted blank gives an empty path (which
// later asks for a file), and an inner quote turns into a blank, so "/a\"b.venue" becomes "/a
// b.venue".
TEST(CommandLinePathTest, QuotesBecomeBlanksAndBlanksAroundAreRemoved)
{
    EXPECT_EQ(ProgramRun::CommandLinePath(""), std::nullopt);
    EXPECT_EQ(ProgramRun::CommandLinePath("\"\" "), std::string());
    EXPECT_EQ(ProgramRun::CommandLinePath("  \"/home/u/My Hall.venue\"  "),
              std::string("/home/u/My Hall.venue"));
    EXPECT_EQ(ProgramRun::CommandLinePath("/a\"b.venue"), std::string("/a b.venue"));
}

class ProgramRunTest : public ::testing::Test {
protected:
    // Members are built in declaration order, not in the order of this list, so every member
    // handed to another is declared above it: temp_ before folder_, prompts_ before startup_, log_
    // before windows_, and everything before run_; reordering the fields would pass unbuilt
    // objects.
    ProgramRunTest()
        : startup_(prompts_), folder_(temp_.path().toStdString(), Path("data")), session_(store_), recent_(store_),
          lifecycle_(session_, startup_, main_, recent_, [this] { return folder_.File("Templates/Blank_English.venue"); },
                     [] { return std::string("Quessel Polvane"); }),
          hub_(session_, registry_, main_, help_),
          windows_(log_),
          reporter_(folder_, clock_, startup_, {}, "2.4.0", [this] { log_.push_back("orderly end"); },
                    [this] { log_.push_back("immediate end"); }),
          run_(clock_, startup_, folder_, markerFiles_, session_, lifecycle_, hub_, windows_, reporter_,
               [this] { ReadOptions(); }, [] { return std::string("Quessel Polvane"); })
    {
        lifecycle_.SetUpdateHub(&hub_);
        prompts_.SetAnswerOkBoxes(true);
        // This fixed time is what the marker's stored date and the error log's time stamp are
        // checked against.
        clock_.SetNow({2026, 3, 7, 14, 5, 9});
        clock_.SetTickCount(10000);
        // A blank template with the notes "template" lets tests tell a new venue from one opened
        // off the command line.
        fs::create_directories(folder_.File("Templates"));
        Environment blank;
        blank.Clear();
        blank.SetNotes("template");
        VenueFile::SaveAs(blank, folder_.File("Templates/Blank_English.venue"));
    }
    // Logs the read, then advances the fake clock by optionsTakeMs_ so the splash timing sees how
    // long start-up took; with optionsFail_ it throws, driving the start into the reporter.
    void ReadOptions()
    {
        log_.push_back("read options");
        clock_.Advance(optionsTakeMs_);
        if (optionsFail_)
            throw std::invalid_argument("bad option");
    }
    std::string Path(const std::string& name) const
    {
        return (fs::path(temp_.path().toStdString()) / name).string();
    }
    // Keeps only message requests, so open-file prompts do not count as messages.
    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& request : prompts_.Requests())
            if (request.kind == ScriptedPrompts::Kind::Message)
                texts.push_back(request.text);
        return texts;
    }

    QTemporaryDir temp_;
    FakeClock clock_;
    ScriptedPrompts prompts_;
    StartupPrompts startup_;
    PosixMarkerFiles markerFiles_;
    ProgramFolder folder_;
    MemorySettingsStore store_;
    Session session_;
    RecentFiles recent_;
    FakeShellMainWindow main_;
    VenueLifecycle lifecycle_;
    WindowRegistry registry_;
    RecordingHelpViewer help_;
    UpdateHub hub_;
    std::vector<std::string> log_;
    LoggingStartupWindows windows_;
    ErrorReporter reporter_;
    ProgramRun run_;
    // Milliseconds the options read advances the clock.
    long long optionsTakeMs_ = 0;
    bool optionsFail_ = false;
};

TEST_F(ProgramRunTest, AnEmptyCommandLineStartsANewVenueAndRunsTheSequenceInOrder)
{
    ASSERT_TRUE(run_.Start(""));
    // The options are read before the splash appears, and the points list is hidden and then shown
    // again before the splash goes.
    EXPECT_EQ(log_, (std::vector<std::string>{"read options", "show splash", "show main window",
                                              "hide points list", "show points list",
                                              "hide splash"}));
    EXPECT_EQ(lifecycle_.Venue().Notes(), "template");
    EXPECT_TRUE(lifecycle_.SlotUsed(1));
    EXPECT_TRUE(MessageTexts().empty());
    // The marker holds the start time.
    const CrashMarker marker(folder_, markerFiles_);
    ASSERT_TRUE(marker.StoredDate().has_value());
    // The stored date is the clock's fixed time in OLE date form.
    EXPECT_DOUBLE_EQ(*marker.StoredDate(), (LocalDateTime{2026, 3, 7, 14, 5, 9}.ToOleDate()));
}

// Options take 500 ms of a 2000 ms splash time, so the last delay asked for is 2000 - 500 = 1500
// ms.
TEST_F(ProgramRunTest, TheSplashStaysUpTwoSecondsFromItsPlanUnlessStartUpTookLonger)
{
    optionsTakeMs_ = 500;
    ASSERT_TRUE(run_.Start(""));
    ASSERT_FALSE(clock_.Delays().empty());
    EXPECT_EQ(clock_.Delays().back(), (FakeClock::DelayCall{1500, true}));
}

TEST_F(ProgramRunTest, ASlowStartUpHidesTheSplashWithoutWaiting)
{
    // 2500 ms already exceeds the 2000 ms, so the delay is 0 rather than negative.
    optionsTakeMs_ = 2500;
    ASSERT_TRUE(run_.Start(""));
    ASSERT_FALSE(clock_.Delays().empty());
    EXPECT_EQ(clock_.Delays().back(), (FakeClock::DelayCall{0, true}));
}

TEST_F(ProgramRunTest, AMarkerLeftFromTheLastRunIsWarnedOfBeforeAnyWindow)
{
    // A leftover file holding bytes makes the start warn; the warning is the first prompt request,
    // with the critical icon.
    std::ofstream(folder_.File("working.tmp"), std::ios::binary) << "12345678";
    ASSERT_TRUE(run_.Start(""));
    ASSERT_FALSE(prompts_.Requests().empty());
    EXPECT_EQ(prompts_.Requests().front().text, CrashMarker::kWarning);
    EXPECT_EQ(prompts_.Requests().front().icon, MessageIcon::Critical);
    EXPECT_EQ(log_.front(), "read options");
}

TEST_F(ProgramRunTest, AnOrderlyEndUnloadsTheWindowsAndRemovesTheMarker)
{
    ASSERT_TRUE(run_.Start(""));
    ASSERT_TRUE(CrashMarker(folder_, markerFiles_).Exists());
    log_.clear();
    ASSERT_TRUE(run_.ShutDown());
    EXPECT_EQ(log_, (std::vector<std::string>{"unload all"}));
    EXPECT_FALSE(CrashMarker(folder_, markerFiles_).Exists());
}

TEST_F(ProgramRunTest, ACommandLineFileIsOpened)
{
    Environment venue;
    venue.Clear();
    venue.SetNotes("from the command line");
    VenueFile::SaveAs(venue, Path("My Hall.venue"));
    // The path is wrapped in quotes, which CommandLinePath strips before the file is opened.
    ASSERT_TRUE(run_.Start(std::string(1, '"').append(Path("My Hall.venue")).append(1, '"')));
    EXPECT_EQ(lifecycle_.Venue().Notes(), "from the command line");
    EXPECT_EQ(lifecycle_.VenuePath(), Path("My Hall.venue"));
}

TEST_F(ProgramRunTest, AMissingCommandLineFileGivesAMessageAndANewVenue)
{
    ASSERT_TRUE(run_.Start(Path("gone.venue")));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{ProgramRun::MissingFileText(Path("gone.venue"))}));
    EXPECT_EQ(lifecycle_.Venue().Notes(), "template");
    EXPECT_FALSE(lifecycle_.HasFileName());
    EXPECT_TRUE(lifecycle_.SlotUsed(1));
}

// The splash stays above every window: each message of the start-up, its own or the
// lifecycle's, hides it first. Questions after the start leave the windows alone.
TEST_F(ProgramRunTest, AMessageWhileStartingHidesTheSplashFirst)
{
    // Both a missing and an unreadable file must each add one message, with "hide splash" logged
    // right after "show splash"; ShutDown ends each round so the next Start begins afresh.
    std::ofstream(Path("bad.venue")) << "nonsense\n";
    for (const std::string& path : {Path("gone.venue"), Path("bad.venue")}) {
        SCOPED_TRACE(path);
        log_.clear();
        const auto messagesBefore = MessageTexts().size();
        ASSERT_TRUE(run_.Start(path));
        ASSERT_EQ(MessageTexts().size(), messagesBefore + 1);
        EXPECT_EQ(log_, (std::vector<std::string>{"read options", "show splash", "hide splash", "show main window",
                                                  "hide points list", "show points list", "hide splash"}));
        log_.clear();
        startup_.ShowMessage("After the start.", "Quessel Polvane");
        // Once started, a message no longer touches the windows.
        EXPECT_TRUE(log_.empty());
        ASSERT_TRUE(run_.ShutDown());
    }
}

TEST_F(ProgramRunTest, AnUnreadableCommandLineFileGivesAMessageAndANewVenue)
{
    std::ofstream(Path("bad.venue")) << "nonsense\n";
    ASSERT_TRUE(run_.Start(Path("bad.venue")));
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(lifecycle_.Venue().Notes(), "template");
    // An unreadable file is not a failed start, so the reporter's orderly end never runs.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "orderly end"), 0);
    // No venue was open yet, so none is said to be kept; once one is, it is.
    EXPECT_EQ(MessageTexts()[0].rfind("The venue could not be opened.\r\n", 0), 0u) << MessageTexts()[0];
    EXPECT_FALSE(lifecycle_.OpenVenue(Path("bad.venue")));
    ASSERT_EQ(MessageTexts().size(), 2u);
    EXPECT_EQ(MessageTexts()[1].rfind("The venue could not be opened; the open venue is kept.\r\n", 0), 0u)
        << MessageTexts()[1];
}

TEST_F(ProgramRunTest, OnlyQuotesAskForAFileAndACancelGivesANewVenue)
{
    // The queued nullopt stands for a cancelled file dialog.
    prompts_.QueueOpenFile(std::nullopt);
    ASSERT_TRUE(run_.Start(" \"\" "));
    EXPECT_EQ(prompts_.Requests().front().kind, ScriptedPrompts::Kind::OpenFile);
    EXPECT_EQ(lifecycle_.Venue().Notes(), "template");
    EXPECT_TRUE(lifecycle_.SlotUsed(1));
}

TEST_F(ProgramRunTest, AFailingStartIsReportedUnderMain)
{
    optionsFail_ = true;
    // The throw from ReadOptions makes Start return false after the reporter's orderly end
    // callback, which is the last log entry.
    EXPECT_FALSE(run_.Start(""));
    EXPECT_EQ(log_.back(), "orderly end");
    std::ifstream logFile(folder_.File("error.log"));
    std::string line;
    std::getline(logFile, line);
    // The clock's 14:05:09 appears as 02:05:09 pm, and the trailing \r stays because getline
    // strips only the \n of a \r\n ending.
    EXPECT_EQ(line, "03.07.26--02:05:09 pm--Error in \"modMain.Main\": Code 5 (bad option): "
                    "Version 2.4.0\r");
}

} // namespace
} // namespace polvane
