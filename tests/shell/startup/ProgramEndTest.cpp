#include <filesystem>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/QtSettingsStore.h"
#include "platform/SettingsStore.h"
#include "shell/startup/CrashMarker.h"

namespace polvane {
namespace {

namespace fs = std::filesystem;

// The program itself, run alone in a folder of its own (where its crash marker goes), with
// its templates and with settings of its own that already name a template, so that no
// welcome window waits for an answer.
class ProgramEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        const QDir folder(temp_.path());
        program_ = folder.filePath(QStringLiteral("polvane"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(POLVANE_PROGRAM), program_));
        ASSERT_TRUE(folder.mkpath(QStringLiteral("Templates")));
        const QString english = folder.filePath(QStringLiteral("Templates/Blank_English.venue"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(POLVANE_TEMPLATES_FOLDER "/Blank_English.venue"), english));
        {
            QtSettingsStore settings(SettingsFile().toStdString());
            settings.SaveSetting(SettingsStore::kGeneral, "New venue template", english.toStdString());
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder.filePath(QStringLiteral("cache")));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(60000);
        }
    }

    QString SettingsFile() const { return QDir(temp_.path()).filePath(QStringLiteral("config/Quesselcorp/Polvane.conf")); }
    std::string Marker() const { return QDir(temp_.path()).filePath(CrashMarker::kFileName).toStdString(); }
    // The marker files and the claims of markers in the making.
    std::vector<std::string> MarkerFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp_.path().toStdString())) {
            const std::string name = entry.path().filename().string();
            if (CrashMarker::CopyOf(name) || CrashMarker::IsClaimName(name))
                names.push_back(name);
        }
        return names;
    }
    // Started, and as far as the marker: its handler of the end requests is in place.
    void StartAndAwaitTheMarker()
    {
        program.start(program_, {});
        ASSERT_TRUE(program.waitForStarted(60000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return fs::exists(Marker()) || program.state() == QProcess::NotRunning; },
                                    120000));
        ASSERT_TRUE(fs::exists(Marker())) << "the program ended before it made its marker";
    }

    QTemporaryDir temp_;
    QString program_;
    QProcess program;
};

// At logout or shutdown the desktop ends the programs still running with SIGTERM: an
// ordinary reason to end, not a crash. The program ends in order, with status 0, stores its
// window places and removes its marker, so that the next start does not warn.
TEST_F(ProgramEnd, SigtermEndsTheProgramInOrder)
{
    StartAndAwaitTheMarker();
    program.terminate(); // SIGTERM
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(MarkerFiles().empty());
    QtSettingsStore settings(SettingsFile().toStdString());
    EXPECT_NE(settings.GetSetting(SettingsStore::kWindowPositions, "Main Window", ""), "")
        << "the main window's place is stored";
}

// Killed outright, it leaves its marker: that is what the marker is for.
TEST_F(ProgramEnd, AKilledProgramLeavesItsMarker)
{
    StartAndAwaitTheMarker();
    program.kill(); // SIGKILL
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(MarkerFiles(), std::vector<std::string>{CrashMarker::kFileName});
}

} // namespace
} // namespace polvane
