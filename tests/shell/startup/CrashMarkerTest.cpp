#include "shell/startup/CrashMarker.h"

#include <filesystem>
#include <fstream>
#include <atomic>
#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QGuiApplication>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/PosixMarkerFiles.h"
#include "platform/ProgramFolder.h"
#include "platform/QtPrompts.h"
#include "support/FakeClock.h"
#include "support/ModalSnapshot.h"
#include "support/ScriptedPrompts.h"
#include "support/StandInMarkerFiles.h"

namespace polvane {
namespace {

// The warning after an unclean end, as the program shows it: a real message box over the
// main window, which at that point of the start is not shown yet.
TEST(CrashMarker, TheWarningOpensCentredOverTheShownMainWindowElseOverTheScreen)
{
    struct Case {
        bool mainWindowShown;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        QTemporaryDir temp;
        const ProgramFolder folder(temp.path().toStdString());
        std::ofstream(folder.File(CrashMarker::kFileName), std::ios::binary) << "12345678";
        QMainWindow mainWindow;
        mainWindow.setGeometry(120, 90, 420, 300);
        if (c.mainWindowShown) {
            mainWindow.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
        }
        QtPrompts prompts(&mainWindow);
        PosixMarkerFiles files;
        FakeClock clock;
        bool warned = false;
        const ModalSnapshot box = ModalSnapshot::Take(
            [&] { warned = CrashMarker(folder, files).Initialize(clock, prompts, "Quessel Polvane"); });
        ASSERT_TRUE(box.shown);
        EXPECT_TRUE(warned);
        const QPoint middle = c.mainWindowShown
                                  ? mainWindow.frameGeometry().center()
                                  : QGuiApplication::primaryScreen()->availableGeometry().center();
        EXPECT_LE((box.geometry.center() - middle).manhattanLength(), 4)
            << "main window shown: " << c.mainWindowShown << "; box at " << box.geometry.x() << ", "
            << box.geometry.y();
    }
}

// Copies that run side by side: each keeps its own marker, none warns of another, and each
// orderly end removes its own only; a copy that ends uncleanly while another runs is still
// warned of at the next start.
TEST(CrashMarker, ASecondCopyIsNoAlarmButAnUncleanEndOfEitherIs)
{
    QTemporaryDir temp;
    const ProgramFolder folder(temp.path().toStdString());
    PosixMarkerFiles files;
    FakeClock clock;
    ScriptedPrompts prompts;
    auto first = std::make_unique<CrashMarker>(folder, files);
    EXPECT_FALSE(first->Initialize(clock, prompts, "Quessel Polvane"));
    EXPECT_EQ(first->Path(), folder.File(CrashMarker::kFileName));
    CrashMarker second(folder, files);
    EXPECT_FALSE(second.Initialize(clock, prompts, "Quessel Polvane"));
    EXPECT_TRUE(prompts.Requests().empty());
    EXPECT_NE(second.Path(), first->Path());
    EXPECT_TRUE(second.StoredDate().has_value());

    // The second ends in order: the first's marker stays.
    const std::string secondPath = second.Path();
    second.Remove();
    EXPECT_FALSE(std::filesystem::exists(secondPath));
    EXPECT_TRUE(first->Exists());

    // Started again, it takes a marker beside the first's; then the first ends without
    // removing its marker, as a crash does, and the second ends in order.
    EXPECT_FALSE(second.Initialize(clock, prompts, "Quessel Polvane"));
    const std::string firstPath = first->Path();
    first.reset();
    EXPECT_TRUE(std::filesystem::exists(firstPath));
    second.Remove();
    EXPECT_TRUE(prompts.Requests().empty());

    // The next start sees the crashed copy's marker, warns once and takes its place.
    CrashMarker next(folder, files);
    prompts.QueueAnswer(MessageAnswer::Ok);
    EXPECT_TRUE(next.Initialize(clock, prompts, "Quessel Polvane"));
    ASSERT_EQ(prompts.Requests().size(), 1U);
    EXPECT_EQ(prompts.Requests().front().text, CrashMarker::kWarning);
    EXPECT_EQ(next.Path(), firstPath);
    next.Remove();
    EXPECT_TRUE(std::filesystem::is_empty(temp.path().toStdString()));
}

// The names of the files in the folder.
std::vector<std::string> FilesIn(const QTemporaryDir& temp)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path().toStdString()))
        names.push_back(entry.path().filename().string());
    return names;
}

// On a file system that gives no locks (ENOLCK, EOPNOTSUPP) a marker is still a marker: it
// is there while the program runs, one only, and gone after an orderly end; left after an
// unclean end, the next start warns of it once. Nothing is made only to try a name.
TEST(CrashMarker, WithoutLocksAMarkerIsStillOneMarkerThatWarnsAfterAnUncleanEnd)
{
    QTemporaryDir temp;
    const ProgramFolder folder(temp.path().toStdString());
    StandInMarkerFiles files;
    files.lockResult = LockResult::Refused;
    FakeClock clock;
    ScriptedPrompts prompts;
    prompts.SetAnswerOkBoxes(true);

    auto run = std::make_unique<CrashMarker>(folder, files);
    EXPECT_FALSE(run->Initialize(clock, prompts, "Quessel Polvane"));
    EXPECT_TRUE(run->Holds());
    EXPECT_EQ(FilesIn(temp), std::vector<std::string>{CrashMarker::kFileName});
    EXPECT_TRUE(run->StoredDate().has_value());
    EXPECT_EQ(files.creates, 1);
    run->Remove();
    EXPECT_TRUE(FilesIn(temp).empty());

    // Started and ended uncleanly: the marker stays, and the next start warns once.
    run = std::make_unique<CrashMarker>(folder, files);
    run->Initialize(clock, prompts, "Quessel Polvane");
    run.reset();
    EXPECT_EQ(FilesIn(temp), std::vector<std::string>{CrashMarker::kFileName});
    CrashMarker next(folder, files);
    EXPECT_TRUE(next.Initialize(clock, prompts, "Quessel Polvane"));
    ASSERT_EQ(prompts.Requests().size(), 1U);
    EXPECT_EQ(prompts.Requests().front().text, CrashMarker::kWarning);
    EXPECT_EQ(FilesIn(temp), std::vector<std::string>{CrashMarker::kFileName});
    next.Remove();
    EXPECT_TRUE(FilesIn(temp).empty());
    CrashMarker after(folder, files);
    EXPECT_FALSE(after.Initialize(clock, prompts, "Quessel Polvane"));
    EXPECT_EQ(prompts.Requests().size(), 1U);
    after.Remove();
}

// A marker another copy cannot even open (another user's, say) tells nothing: it is no
// alarm and stays, and the copy takes the next name. A marker whose start time cannot be
// written is not left behind half made: the copy goes without one.
TEST(CrashMarker, AMarkerThatCannotBeOpenedOrWrittenLeavesNoneHalfMade)
{
    QTemporaryDir temp;
    const ProgramFolder folder(temp.path().toStdString());
    StandInMarkerFiles files;
    FakeClock clock;
    ScriptedPrompts prompts;
    prompts.SetAnswerOkBoxes(true);
    const std::string foreign = folder.File(CrashMarker::kFileName);
    std::ofstream(foreign, std::ios::binary) << "12345678";
    files.unopenable.insert(foreign);
    {
        CrashMarker marker(folder, files);
        EXPECT_FALSE(marker.Initialize(clock, prompts, "Quessel Polvane"));
        EXPECT_TRUE(marker.Holds());
        EXPECT_EQ(marker.Path(), folder.File(CrashMarker::NameOf(2)));
        marker.Remove();
    }
    EXPECT_EQ(FilesIn(temp), std::vector<std::string>{CrashMarker::kFileName});
    std::filesystem::remove(foreign);

    files.writesFail = true;
    CrashMarker unwritten(folder, files);
    EXPECT_FALSE(unwritten.Initialize(clock, prompts, "Quessel Polvane"));
    EXPECT_FALSE(unwritten.Holds());
    EXPECT_TRUE(FilesIn(temp).empty());
    EXPECT_TRUE(prompts.Requests().empty());
}

// A marker in the making that other copies keep taking away is made again a few times, not
// for ever; the copy then runs without one.
TEST(CrashMarker, AMarkerTakenAwayAsItIsMadeIsTriedAgainAFewTimesOnly)
{
    QTemporaryDir temp;
    const ProgramFolder folder(temp.path().toStdString());
    StandInMarkerFiles files;
    files.placedFilesVanish = true;
    FakeClock clock;
    ScriptedPrompts prompts;
    CrashMarker marker(folder, files);
    EXPECT_FALSE(marker.Initialize(clock, prompts, "Quessel Polvane"));
    EXPECT_FALSE(marker.Holds());
    EXPECT_GT(files.creates, 1);
    EXPECT_LE(files.creates, 10);
    EXPECT_TRUE(FilesIn(temp).empty());
}

// A second copy that starts at the very moment the first has made its marker file and not
// yet locked it: the file is not yet a marker, so the second neither warns nor removes it.
TEST(CrashMarker, ACopyStartingWhileAnotherMakesItsMarkerIsNoAlarm)
{
    QTemporaryDir temp;
    const ProgramFolder folder(temp.path().toStdString());
    StandInMarkerFiles firstFiles;
    PosixMarkerFiles secondFiles;
    FakeClock clock;
    ScriptedPrompts prompts;
    prompts.SetAnswerOkBoxes(true);
    CrashMarker first(folder, firstFiles);
    CrashMarker second(folder, secondFiles);
    bool secondWarned = false;
    bool secondStarted = false;
    firstFiles.afterCreate = [&](const std::string&) {
        if (!std::exchange(secondStarted, true))
            secondWarned = second.Initialize(clock, prompts, "Quessel Polvane");
    };
    EXPECT_FALSE(first.Initialize(clock, prompts, "Quessel Polvane"));
    ASSERT_TRUE(secondStarted);
    EXPECT_FALSE(secondWarned);
    EXPECT_TRUE(prompts.Requests().empty());
    ASSERT_TRUE(first.Holds());
    ASSERT_TRUE(second.Holds());
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_TRUE(first.Exists());
    EXPECT_TRUE(second.Exists());
    EXPECT_EQ(FilesIn(temp).size(), 2U);
    first.Remove();
    second.Remove();
    EXPECT_TRUE(FilesIn(temp).empty());
}

// Copies starting and ending together on one folder, over and over: none ever warns, each
// start holds a marker of its own, and the orderly ends leave nothing.
TEST(CrashMarker, CopiesStartingAndEndingTogetherRaiseNoAlarm)
{
    QTemporaryDir temp;
    const ProgramFolder folder(temp.path().toStdString());
    constexpr int kCopies = 4;
    constexpr int kRounds = 300;
    std::atomic<int> warnings{0};
    std::atomic<int> without{0};
    std::barrier together(kCopies);
    std::vector<std::thread> copies;
    for (int copy = 0; copy < kCopies; ++copy) {
        copies.emplace_back([&] {
            PosixMarkerFiles files;
            FakeClock clock;
            ScriptedPrompts prompts;
            prompts.SetAnswerOkBoxes(true);
            for (int round = 0; round < kRounds; ++round) {
                CrashMarker marker(folder, files);
                together.arrive_and_wait();
                if (marker.Initialize(clock, prompts, "Quessel Polvane"))
                    ++warnings;
                if (!marker.Holds())
                    ++without;
                marker.Remove();
            }
        });
    }
    for (std::thread& copy : copies)
        copy.join();
    EXPECT_EQ(warnings.load(), 0);
    EXPECT_EQ(without.load(), 0);
    EXPECT_TRUE(FilesIn(temp).empty());
}

constexpr const char* kChildFolder = "POLVANE_MARKER_CHILD_FOLDER";

// Run by the test below in a process of its own: takes a marker in the folder named by the
// environment, says so, and holds it until killed. Skipped in the ordinary run.
TEST(CrashMarkerChild, HoldsAMarkerUntilKilled)
{
    const char* path = std::getenv(kChildFolder);
    if (path == nullptr)
        GTEST_SKIP() << "run only as the child of CrashMarker.AKilledCopyIsWarnedOfOnceAndARunningOneNever";
    const ProgramFolder folder(path);
    PosixMarkerFiles files;
    FakeClock clock;
    ScriptedPrompts prompts;
    prompts.SetAnswerOkBoxes(true);
    CrashMarker marker(folder, files);
    marker.Initialize(clock, prompts, "Quessel Polvane");
    ASSERT_TRUE(marker.Holds());
    std::printf("held %s\n", marker.Path().c_str());
    std::fflush(stdout);
    // Killed by the test; a child whose test is gone sees its input end and stops.
    while (std::getchar() != EOF) {
    }
}

// A copy that runs the marker's code in a process of its own: while it runs its marker is no
// alarm; killed (SIGKILL, no clean-up at all), the next start warns once and the one after
// does not.
TEST(CrashMarker, AKilledCopyIsWarnedOfOnceAndARunningOneNever)
{
    QTemporaryDir temp;
    const ProgramFolder folder(temp.path().toStdString());
    PosixMarkerFiles files;
    FakeClock clock;
    ScriptedPrompts prompts;
    prompts.SetAnswerOkBoxes(true);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFolder), temp.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CrashMarkerChild.HoldsAMarkerUntilKilled")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            said += child.readAllStandardOutput();
            return said.contains("held ") || child.state() == QProcess::NotRunning;
        },
        60000));
    ASSERT_TRUE(said.contains("held ")) << said.toStdString();
    const std::string childMarker = folder.File(CrashMarker::kFileName);
    ASSERT_TRUE(std::filesystem::exists(childMarker));

    CrashMarker beside(folder, files);
    EXPECT_FALSE(beside.Initialize(clock, prompts, "Quessel Polvane"));
    EXPECT_NE(beside.Path(), childMarker);
    beside.Remove();
    EXPECT_TRUE(prompts.Requests().empty());
    EXPECT_TRUE(std::filesystem::exists(childMarker));

    child.kill();
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_TRUE(std::filesystem::exists(childMarker));
    CrashMarker next(folder, files);
    EXPECT_TRUE(next.Initialize(clock, prompts, "Quessel Polvane"));
    ASSERT_EQ(prompts.Requests().size(), 1U);
    EXPECT_EQ(prompts.Requests().front().text, CrashMarker::kWarning);
    next.Remove();
    CrashMarker after(folder, files);
    EXPECT_FALSE(after.Initialize(clock, prompts, "Quessel Polvane"));
    EXPECT_EQ(prompts.Requests().size(), 1U);
    after.Remove();
    EXPECT_TRUE(FilesIn(temp).empty());
}

} // namespace
} // namespace polvane
