/*
 * Tests OptionsDialog on the fixture's options, prompts, settings store and window registry. Every
 * modal showing is replaced by a scripted `user` or `chooser` callback, so a test can fill boxes
 * and click OK or Cancel while Run is "showing" the dialog. The tests check that Fill shows the
 * options held in memory, and that OK reads typed numbers as the test locale writes them, stores
 * them and refreshes the registered windows. They also check that a value a box cannot hold keeps
 * the dialog open with one message, and that each spin control steps its box by its own rule.
 * Colour tests save and read presets in a per-test folder, including bad names and unwritable,
 * cut-short or partly readable files. The rest cover the template and font links, keyboard access
 * and F1 help for each tab.
 */
#include "windows/dialogs/OptionsDialog.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "../ToolWindowFixture.h"
#include "../TypingLocale.h"
#include "files/FileData.h"
#include "shell/options/ArgbColor.h"
#include "shell/options/ColorTable.h"
#include "shell/session/RefreshableWindow.h"
#include "windows/dialogs/ChooseColorDialog.h"
#include "support/LayoutsAtRest.h"
#include "windows/controls/LinkLabel.h"

namespace polvane {
namespace {

namespace fs = std::filesystem;

// Packs alpha, red, green and blue into the dialog's 32-bit colour value, to keep the expectations
// short.
constexpr std::uint32_t C(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return ArgbColor::MakeARGB(a, r, g, b);
}

// Counts Refresh and RefreshGraphicsObjects calls, so a test can tell which registered windows the
// dialog refreshed and how.
class RecordingWindow : public RefreshableWindow {
public:
    void Refresh() override { ++refreshes; }
    void RefreshGraphicsObjects() override { ++graphics; }
    int refreshes = 0;
    int graphics = 0;
};

// The dialog over the shell of the tool-window tests, its presets in a folder of the test's
// own and every modal showing scripted: `user` acts while the dialog is "shown".
class OptionsDialogTest : public ToolWindowFixture {
protected:
    // The colours are read into the options before any dialog exists. Both recording windows are
    // registered so that OK's refresh can reach them.
    OptionsDialogTest()
    {
        options_.ReadColors();
        registry_.Register(ToolWindowId::ArrayPicture, &picture_);
        registry_.Register(ToolWindowId::ArrayConfiguration, &configuration_);
    }
    // The registry holds pointers to member windows, so they are unregistered before the members
    // are destroyed.
    ~OptionsDialogTest() override
    {
        registry_.Unregister(ToolWindowId::ArrayPicture);
        registry_.Unregister(ToolWindowId::ArrayConfiguration);
    }

    // The preset folder lies under the fixture's temporary directory, so each test starts with
    // presets of its own.
    std::string Folder() const { return (fs::path(temp_.path().toStdString()) / "Custom Color Presets").string(); }
    std::string PresetPath(const std::string& name) const
    {
        // A preset's file is its name followed by ".color".
        return (fs::path(Folder()) / (name + ".color")).string();
    }
    // The dialog is built on first use, so a test can set options, metric_ and preset files first.
    // The metric callback reads metric_ at each call, so a later Fill can switch units.
    OptionsDialog& Dialog()
    {
        if (!dialog_) {
            dialog_ = std::make_unique<OptionsDialog>(options_, prompts_, hub_, reporter_,
                                                      [this] { return metric_; }, Folder());
            // Replaces modal display: the dialog is shown, the colour chooser gets `chooser` and
            // any other dialog gets `user`, then the dialog is hidden. Run therefore returns once
            // the script has finished.
            dialog_->SetShowModal([this](QDialog& shown) {
                shown.show();
                if (shown.objectName() == "frmChooseColor")
                    chooser(static_cast<ChooseColorDialog&>(shown));
                else
                    user();
                shown.hide();
            });
        }
        return *dialog_;
    }
    template <class T>
    T* Find(const char* name)
    {
        // A missing widget fails the test but still returns nullptr to the caller.
        T* found = Dialog().findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* Box(const char* name) { return Find<QLineEdit>(name); }
    QCheckBox* Check(const char* name) { return Find<QCheckBox>(name); }
    QAction* Item(const char* name) { return Find<QAction>(name); }
    void ClickOk() { QTest::mouseClick(Find<QPushButton>("cmdOK"), Qt::LeftButton); }
    void ClickCancel() { QTest::mouseClick(Find<QPushButton>("cmdCancel"), Qt::LeftButton); }
    std::string Stored(std::string_view subKey, const char* name) const
    {
        // An absent setting reads as "(none)", so a mismatch prints something readable.
        return store_.ReadSetting(subKey, name).value_or("(none)");
    }
    // Colour indices start at 1, but list rows start at 0.
    void SelectColor(int index) { Find<QListWidget>("lstGraphItems")->setCurrentRow(index - 1); }

    RecordingWindow picture_;
    RecordingWindow configuration_;
    bool metric_ = false;
    // The default scripts do nothing; a test sets them before Run or Choose.
    std::function<void()> user = [] {};
    std::function<void(ChooseColorDialog&)> chooser = [](ChooseColorDialog&) {};
    std::unique_ptr<OptionsDialog> dialog_;
};

// Each row sets a box, presses one arrow and expects the new text. In the time box, 25 and 30 step
// up to 30 and 40 but both step down to 20, and the box stops at 1. The list-length box stays
// within 1 to 10.
TEST_F(OptionsDialogTest, SpinControlsStepTheirBoxesByTheirRules)
{
    struct Step {
        const char* box;
        const char* spin;
        const char* from;
        int direction;
        const char* to;
    };
    const Step steps[] = {
        {"txtMaxAutoCalcTime", "spnMaxAutoCalcTime", "25", 1, "30"},
        {"txtMaxAutoCalcTime", "spnMaxAutoCalcTime", "30", 1, "40"},
        {"txtMaxAutoCalcTime", "spnMaxAutoCalcTime", "25", -1, "20"},
        {"txtMaxAutoCalcTime", "spnMaxAutoCalcTime", "30", -1, "20"},
        {"txtMaxAutoCalcTime", "spnMaxAutoCalcTime", "5", -1, "1"},
        {"txtMaxAutoCalcTime", "spnMaxAutoCalcTime", "1", -1, "1"},
        {"txtSnapTo", "spnSnapTo", "0.5", -1, "0.5"},
        {"txtSnapTo", "spnSnapTo", "2.5", -1, "2"},
        {"txtSnapTo", "spnSnapTo", "2.7", -1, "3"},
        {"txtSnapTo", "spnSnapTo", "1.5 ft", 1, "3"},
        {"txtSnapTo", "spnSnapTo", "3", 1, "4"},
        {"txtMRUEntries", "spnMRUEntires", "10", 1, "10"},
        {"txtMRUEntries", "spnMRUEntires", "4", 1, "5"},
        {"txtMRUEntries", "spnMRUEntires", "1", -1, "1"},
        {"txtMaxAutoCalcOverthrow", "spnMaxAutoCalcOverthrow", "0", -1, "-1"},
        {"txtMaxAutoCalcOverthrow", "spnMaxAutoCalcOverthrow", "-1", -1, "-2"},
        {"txtMaxAutoCalcUnderthrow", "spnMaxAutoCalcUnderthrow", "2.2", 1, "3"},
        {"txtMaxAutoCalcUnderthrow", "spnMaxAutoCalcUnderthrow", "2.2", -1, "2"},
    };
    for (const Step& step : steps) {
        Box(step.box)->setText(QString::fromUtf8(step.from));
        QSpinBox* spin = Find<QSpinBox>(step.spin);
        if (step.direction > 0)
            spin->stepUp();
        else
            spin->stepDown();
        EXPECT_EQ(Box(step.box)->text().toStdString(), step.to)
            << step.spin << " from " << step.from << " by " << step.direction;
        // After every step the spin box is back at 0, so it holds no value of its own.
        EXPECT_EQ(spin->value(), 0) << step.spin;
    }
}

// Stored in milliseconds, 2500 shows as "2.5" in the box. The template label shows only the file's
// stem. metric_ picks the snap unit's label.
TEST_F(OptionsDialogTest, ShowsTheOptionsInMemory)
{
    options_.SetNewVenueTemplate("/venues/Templates/Arena.Metric.venue");
    options_.SetMaxAutoConfigureTime(2500);
    options_.SetMaxAutoConfigureOverthrow(1.5f);
    options_.SetSnapToGridSize(0.25f);
    options_.SetShowWeights(false);
    options_.SetShowGrid(true);
    options_.SetNotesFont("Courier New");
    options_.SetNotesSize(12.0f);
    options_.SetNotesBold(true);
    metric_ = true;
    Dialog().Fill();

    EXPECT_EQ(Dialog().objectName(), "frmOptions");
    EXPECT_EQ(Dialog().windowTitle(), "Options");
    EXPECT_EQ(Find<QLabel>("lblDefaultVenueFile")->text(), "Arena.Metric");
    EXPECT_EQ(Box("txtMaxAutoCalcTime")->text(), "2.5");
    EXPECT_EQ(Box("txtMaxAutoCalcOverthrow")->text(), "1.5");
    EXPECT_EQ(Box("txtSnapTo")->text(), "0.25");
    EXPECT_EQ(Find<QLabel>("lblSnapToUnits")->text(), "meters");
    EXPECT_FALSE(Check("chkShowWeights")->isChecked());
    EXPECT_TRUE(Check("chkShowGrid")->isChecked());
    EXPECT_EQ(Find<QLabel>("lblFont")->text().toStdString(), "Courier New, 12pt, Bold");
    const QTabWidget* tabs = Find<QTabWidget>("tabOptions");
    // Four pages; the third holds the colours, and list row 7 is "Graph Lines".
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(2), "Colors");
    EXPECT_EQ(Find<QListWidget>("lstGraphItems")->item(7)->text(), "Graph Lines");

    // Calling Fill again after changing metric_ shows that the unit is read on each Fill, not
    // fixed when the dialog is built.
    metric_ = false;
    Dialog().Fill();
    EXPECT_EQ(Find<QLabel>("lblSnapToUnits")->text(), "feet");
}

// The script edits every page and clicks OK inside Run. A trailing word such as "degrees" is
// ignored when the number is read.
TEST_F(OptionsDialogTest, OkStoresEveryValueShownAndRefreshesTheWindows)
{
    options_.SetRecentFileListEntries(4);
    options_.SetShowRecentFileList(true);
    user = [this] {
        Box("txtMaxAutoCalcTime")->setText("12.5");
        Box("txtMaxAutoCalcOverthrow")->setText("3.25 degrees");
        Box("txtMaxAutoCalcUnderthrow")->setText("-1.5");
        Box("txtSnapTo")->setText("0.5");
        Box("txtMRUEntries")->setText("9");
        Check("chkMRUList")->setChecked(false);
        Check("chkRefCalc")->setChecked(true);
        Check("chkShowWeights")->setChecked(false);
        Check("chkAntialias")->setChecked(false);
        ClickOk();
    };
    Dialog().Run();

    // The box holds seconds and the option holds milliseconds: 12.5 becomes 12500.
    EXPECT_EQ(options_.MaxAutoConfigureTime(), 12500);
    EXPECT_EQ(Stored(SettingsStore::kGeneral, "Max Auto-Configure time (milliseconds)"), "12500");
    EXPECT_EQ(Stored(SettingsStore::kGeneral, "Max Auto-Configure overthrow (degrees)"), "3.25");
    EXPECT_EQ(Stored(SettingsStore::kGeneral, "Max Auto-Configure underthrow (degrees)"), "-1.5");
    EXPECT_EQ(Stored(SettingsStore::kGeneral, "Snap to grid size (feet or meters)"), "0.5");
    EXPECT_EQ(Stored(SettingsStore::kEnableRefinement, "Enable Refinement Calculations"), "Yes");
    EXPECT_EQ(Stored(SettingsStore::kGraphAppearance, "Show weights"), "No");
    EXPECT_EQ(Stored(SettingsStore::kGraphAppearance, "Antialias"), "No");
    EXPECT_EQ(Stored(SettingsStore::kNotesWindow, "Font"), options_.NotesFont());
    // The colours are stored on OK even though none was edited; the default background is written
    // as alpha,red,green,blue.
    EXPECT_EQ(Stored(SettingsStore::kColors, "Background"), "255,255,255,255");
    // The recent-file list is shown only.
    EXPECT_EQ(options_.RecentFileListEntries(), 4);
    EXPECT_TRUE(options_.ShowRecentFileList());

    // The picture window gets one graphics refresh and one ordinary refresh.
    EXPECT_EQ(picture_.graphics, 1);
    EXPECT_EQ(picture_.refreshes, 1);
    EXPECT_EQ(configuration_.refreshes, 0) << "scope 5 leaves the array configuration";
}

// Covers a word, times too small or too large, a snap of 0 or below, an overthrow past float
// range, and empty boxes. OK is pressed from the Colors page, and "stayed" requires the dialog to
// be open again on the first page.
TEST_F(OptionsDialogTest, NumbersAnOptionCannotHoldKeepTheDialogOpenAndStoreNothing)
{
    struct Case {
        const char* box;
        const char* text;
    };
    for (const Case& bad : {Case{"txtMaxAutoCalcTime", "abc"}, Case{"txtMaxAutoCalcTime", "0.0001"},
                            Case{"txtMaxAutoCalcTime", "9999999"}, Case{"txtSnapTo", "0"},
                            Case{"txtSnapTo", "-2"}, Case{"txtMaxAutoCalcOverthrow", "1e39"},
                            Case{"txtSnapTo", "vierzig"}, Case{"txtMaxAutoCalcTime", ""},
                            Case{"txtMaxAutoCalcUnderthrow", "none"}, Case{"txtMRUEntries", ""}}) {
        // The prompt count is taken first, so each case must add exactly one message.
        const std::size_t asked = prompts_.Requests().size();
        bool stayed = false;
        user = [&] {
            Find<QTabWidget>("tabOptions")->setCurrentIndex(2);
            Box(bad.box)->setText(QString::fromUtf8(bad.text));
            Dialog().show();
            ClickOk();
            stayed = Dialog().isVisible() && Find<QTabWidget>("tabOptions")->currentIndex() == 0;
            // Cancel closes the dialog so Run returns for the next case.
            ClickCancel();
        };
        Dialog().Run();
        EXPECT_TRUE(stayed) << bad.box << " " << bad.text;
        ASSERT_EQ(prompts_.Requests().size(), asked + 1) << bad.text;
        EXPECT_EQ(prompts_.Last().icon, MessageIcon::Exclamation);
        // 30000 ms and 1.0 are the starting values, since this test sets neither, so nothing was
        // stored.
        EXPECT_EQ(options_.MaxAutoConfigureTime(), 30000);
        EXPECT_EQ(options_.SnapToGridSize(), 1.0f);
        EXPECT_EQ(picture_.refreshes, 0);
    }
}

// Typed as an English and a German user type them, on the main keys and the keypad: a comma
// is read as the locale writes numbers, a point is a decimal point in both, and a typed zero
// is stored as zero.
TEST_F(OptionsDialogTest, TypedNumbersReadAsTheLocaleWritesThem)
{
    // Clears the box with Backspace and then types key by key, so the text goes through the box's
    // own input handling rather than setText.
    const auto type = [this](const char* name, const QString& text) {
        QLineEdit* box = Box(name);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    };
    struct Expected {
        QLocale locale;
        int timeMs;
        float snap;
    };
    // "1,800" is 1800 s (1,800,000 ms) to an English reader and 1.8 s (1800 ms) to a German one.
    // "1.800 ft" reads as 1.8 in both, since a point is a decimal point everywhere.
    for (const Expected& expected : {Expected{TypingLocale::English(), 1'800'000, 1.8f},
                                     Expected{TypingLocale::German(), 1800, 1.8f}}) {
        const TypingLocale typing(expected.locale);
        // The options are reset each round, because the previous round's OK stored its values.
        options_.SetMaxAutoConfigureTime(30000);
        options_.SetMaxAutoConfigureOverthrow(4.0f);
        options_.SetMaxAutoConfigureUnderthrow(2.0f);
        options_.SetSnapToGridSize(1.0f);
        options_.SetClickAndDragVenueItems(true); // the snap box takes typing
        user = [&] {
            type("txtMaxAutoCalcTime", QStringLiteral("1,800"));
            QLineEdit* overthrow = Box("txtMaxAutoCalcOverthrow");
            overthrow->selectAll();
            // Keypad keys carry KeypadModifier; the keypad comma gives 12.5 under both locales.
            QTest::keyClick(overthrow, '1', Qt::KeypadModifier);
            QTest::keyClick(overthrow, '2', Qt::KeypadModifier);
            QTest::keyClick(overthrow, ',', Qt::KeypadModifier);
            QTest::keyClick(overthrow, '5', Qt::KeypadModifier);
            // A typed "-0" must be stored as plain 0, with no sign bit, and saved as "0".
            type("txtMaxAutoCalcUnderthrow", QStringLiteral("-0"));
            type("txtSnapTo", QStringLiteral("1.800 ft"));
            ClickOk();
        };
        Dialog().Run();
        const std::string name = expected.locale.name().toStdString();
        EXPECT_EQ(options_.MaxAutoConfigureTime(), expected.timeMs) << name;
        EXPECT_EQ(options_.MaxAutoConfigureOverthrow(), 12.5f) << name;
        EXPECT_EQ(options_.SnapToGridSize(), expected.snap) << name;
        EXPECT_EQ(options_.MaxAutoConfigureUnderthrow(), 0.0f) << name;
        EXPECT_FALSE(std::signbit(options_.MaxAutoConfigureUnderthrow())) << name;
        EXPECT_EQ(Stored(SettingsStore::kGeneral, "Max Auto-Configure underthrow (degrees)"), "0") << name;
        EXPECT_EQ(Stored(SettingsStore::kGeneral, "Max Auto-Configure overthrow (degrees)"), "12.5") << name;
    }
}

// A word in any number box: OK is refused and a step on it steps nothing, both with the same
// message naming the box; the box keeps what was typed and the option is unchanged.
TEST_F(OptionsDialogTest, AWordInAnyNumberBoxIsRefusedAlikeByOkAndByItsStepper)
{
    // With click-and-drag on, the snap box is enabled and takes typing like the others. The two
    // angles get values that differ from the defaults, so any change would show.
    options_.SetClickAndDragVenueItems(true);
    options_.SetMaxAutoConfigureOverthrow(4.0f);
    options_.SetMaxAutoConfigureUnderthrow(3.0f);
    struct Case {
        const char* box;
        const char* spin;
        const char* named; // what the message says of the box
    };
    const Case cases[] = {
        {"txtMRUEntries", "spnMRUEntires", "recently used file list entries"},
        {"txtMaxAutoCalcTime", "spnMaxAutoCalcTime", "maximum Auto-Configure time"},
        {"txtMaxAutoCalcOverthrow", "spnMaxAutoCalcOverthrow", "maximum Auto-Configure overthrow"},
        {"txtMaxAutoCalcUnderthrow", "spnMaxAutoCalcUnderthrow", "maximum Auto-Configure underthrow"},
        {"txtSnapTo", "spnSnapTo", "snap to grid size"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> messages;
        bool stayed = false;
        QString shownAfterStep;
        QString shownAfterOk;
        // Types "warm", presses Up in the box, presses the down arrow, then presses OK from the
        // Colors page. Each of the three should be refused with the same message, and the box
        // should keep "warm".
        user = [&] {
            Dialog().show();
            QLineEdit* box = Box(c.box);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("warm"));
            // Counted after typing, so only the key, the arrow and OK contribute messages.
            const std::size_t asked = prompts_.Requests().size();
            QTest::keyClick(box, Qt::Key_Up);
            Find<QSpinBox>(c.spin)->stepDown();
            shownAfterStep = box->text();
            Find<QTabWidget>("tabOptions")->setCurrentIndex(2);
            ClickOk();
            stayed = Dialog().isVisible() && Find<QTabWidget>("tabOptions")->currentIndex() == 0;
            shownAfterOk = box->text();
            for (std::size_t i = asked; i < prompts_.Requests().size(); ++i)
                messages.push_back(prompts_.Requests()[i].text);
            ClickCancel();
        };
        Dialog().Run();
        EXPECT_TRUE(stayed) << c.box;
        EXPECT_EQ(shownAfterStep, "warm") << c.box;
        EXPECT_EQ(shownAfterOk, "warm") << c.box;
        ASSERT_EQ(messages.size(), 3u) << c.box << ": the key, the arrow and OK each tell";
        for (const std::string& message : messages) {
            EXPECT_NE(message.find(c.named), std::string::npos) << c.box << ": " << message;
            EXPECT_EQ(message, messages.front()) << c.box;
        }
        // All options keep their values and no window is refreshed, so neither the steps nor OK
        // stored anything.
        EXPECT_EQ(options_.MaxAutoConfigureTime(), 30000);
        EXPECT_EQ(options_.MaxAutoConfigureOverthrow(), 4.0f);
        EXPECT_EQ(options_.MaxAutoConfigureUnderthrow(), 3.0f);
        EXPECT_EQ(options_.SnapToGridSize(), 1.0f);
        EXPECT_EQ(picture_.refreshes, 0);
    }
}

// Up and Down in a box step it as its arrows do.
TEST_F(OptionsDialogTest, UpAndDownStepTheBoxesAsTheirArrowsDo)
{
    // Click-and-drag enables the snap box so its row can be stepped.
    options_.SetClickAndDragVenueItems(true);
    Dialog().Fill();
    struct Step {
        const char* box;
        const char* spin;
        const char* from;
        int direction;
    };
    // Each row steps once by the arrow, resets the text, and steps once by the key. The two
    // results must match and must differ from the start, so every row really moves.
    for (const Step& step : {Step{"txtMaxAutoCalcTime", "spnMaxAutoCalcTime", "25", 1},
                             Step{"txtMaxAutoCalcTime", "spnMaxAutoCalcTime", "5", -1},
                             Step{"txtSnapTo", "spnSnapTo", "0,5", -1}, Step{"txtSnapTo", "spnSnapTo", "2,5", -1},
                             Step{"txtMaxAutoCalcOverthrow", "spnMaxAutoCalcOverthrow", "0", -1},
                             Step{"txtMRUEntries", "spnMRUEntires", "4", 1},
                             Step{"txtMaxAutoCalcUnderthrow", "spnMaxAutoCalcUnderthrow", "2,5", 1}}) {
        QLineEdit* box = Box(step.box);
        QSpinBox* spin = Find<QSpinBox>(step.spin);
        box->setText(QString::fromUtf8(step.from));
        if (step.direction > 0)
            spin->stepUp();
        else
            spin->stepDown();
        const QString byArrow = box->text();
        box->setText(QString::fromUtf8(step.from));
        QTest::keyClick(box, step.direction > 0 ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(box->text(), byArrow) << step.box << " from " << step.from;
        EXPECT_NE(box->text(), QString::fromUtf8(step.from)) << step.box << " from " << step.from;
        EXPECT_EQ(spin->value(), 0);
    }
}

// With click-and-drag off, the four snap widgets are disabled, and with sound paths off the misses
// box is disabled; checking the parents enables them.
TEST_F(OptionsDialogTest, RulesBetweenTheCheckBoxes)
{
    options_.SetClickAndDragVenueItems(false);
    options_.SetShowSoundPaths(false);
    Dialog().Fill();
    for (const char* name : {"chkSnapTo", "txtSnapTo", "spnSnapTo", "lblSnapToUnits"})
        EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(Check("chkShowSoundPathMisses")->isEnabled());

    Check("chkClickAndDrag")->setChecked(true);
    Check("chkShowSoundpaths")->setChecked(true);
    for (const char* name : {"chkSnapTo", "txtSnapTo", "spnSnapTo", "lblSnapToUnits"})
        EXPECT_TRUE(Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(Check("chkShowSoundPathMisses")->isEnabled());

    // The splay-angles and pinning-configurations boxes exclude each other: checking one unchecks
    // the other.
    Check("chkShowCellSplayAngles")->setChecked(true);
    Check("chkShowCellPinningConfigurations")->setChecked(true);
    EXPECT_FALSE(Check("chkShowCellSplayAngles")->isChecked());
    Check("chkShowCellSplayAngles")->setChecked(true);
    EXPECT_FALSE(Check("chkShowCellPinningConfigurations")->isChecked());
}

// A standard preset changes the options' colours at once, as the check inside the script shows.
// Cancel restores the colours and refreshes nothing.
TEST_F(OptionsDialogTest, CancelReadsTheColoursBackAndALaterOkIsStillAnOk)
{
    user = [this] {
        Item("mnuColorStandardRadar")->trigger();
        EXPECT_EQ(options_.Colors().Color(ColorTable::kBackground), C(255, 0, 0, 0));
        ClickCancel();
    };
    Dialog().Run();
    EXPECT_EQ(options_.Colors(), ColorTable());
    EXPECT_EQ(picture_.refreshes, 0);

    // A Cancel earlier does not stop this Run's OK from keeping and storing the colours.
    user = [this] {
        Item("mnuColorStandardRadar")->trigger();
        ClickOk();
    };
    Dialog().Run();
    ColorTable radar;
    ColorPresets::ApplyStandard(ColorPresets::Standard::RadarScreen, radar);
    EXPECT_EQ(options_.Colors(), radar);
    // Colour indices run from 1 to kCount inclusive, and each is stored under its own name.
    for (int index = 1; index <= ColorTable::kCount; ++index)
        EXPECT_EQ(Stored(SettingsStore::kColors, std::string(ColorTable::Name(index)).c_str()),
                  ArgbColor::RegistryColorOutput(radar.Color(index)));
    EXPECT_EQ(picture_.graphics, 1);
}

// The chooser is offered the selected colour. After a Cancel the colour is unchanged; with the
// same slider setting and OK, alpha becomes 10 and red, green and blue are kept.
TEST_F(OptionsDialogTest, ChooseEditsTheSelectedColourUnlessCancelled)
{
    Dialog().Fill();
    SelectColor(ColorTable::kCellEdge);
    EXPECT_EQ(Find<QLabel>("lblRed")->text(), "Red: 72");

    std::uint32_t offered = 0;
    chooser = [&](ChooseColorDialog& dialog) {
        offered = dialog.Color();
        dialog.sldAlpha()->setValue(-10);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    };
    // Choose opens the chooser through SetShowModal; its object name, frmChooseColor, routes it to
    // `chooser`.
    QTest::mouseClick(Find<QPushButton>("cmdChoose"), Qt::LeftButton);
    EXPECT_EQ(offered, C(255, 72, 96, 120));
    EXPECT_EQ(options_.Colors().Color(ColorTable::kCellEdge), C(255, 72, 96, 120));

    // The chooser is kept; its earlier Cancel does not swallow this OK.
    chooser = [](ChooseColorDialog& dialog) {
        dialog.sldAlpha()->setValue(-10);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    };
    QTest::mouseClick(Find<QPushButton>("cmdChoose"), Qt::LeftButton);
    EXPECT_EQ(options_.Colors().Color(ColorTable::kCellEdge), C(10, 72, 96, 120));
    EXPECT_EQ(Find<QLabel>("lblAlpha")->text(), "Alpha: 10");
}

// The list holds every colour's name whole, down to "Text", and the swatch's frame shows
// round a white like the dialog's own.
TEST_F(OptionsDialogTest, TheColoursPageShowsEveryNameWholeAndFramesTheSwatch)
{
    // Opens the Colors page by clicking its tab, then waits until the layouts settle so the item
    // and swatch geometry are final.
    Dialog().Fill();
    Dialog().show();
    auto* tabs = Find<QTabWidget>("tabOptions");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
    ASSERT_EQ(tabs->currentIndex(), 2);
    ASSERT_TRUE(LayoutsAtRest::Await());
    auto* list = Find<QListWidget>("lstGraphItems");
    ASSERT_EQ(list->count(), ColorTable::kCount);
    // Every row lies wholly inside the viewport, and no scrolling is possible.
    for (int row = 0; row < list->count(); ++row) {
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(row))))
            << list->item(row)->text().toStdString();
    }
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);

    const auto click = [list](int index) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(index - 1)).center());
    };
    click(ColorTable::kCount);
    EXPECT_EQ(list->currentRow(), ColorTable::kCount - 1) << "the last entry takes a click";
    // Selecting Background, which is white by default, makes the swatch's interior white.
    click(ColorTable::kBackground);
    ASSERT_EQ(options_.Colors().Color(ColorTable::kBackground), C(255, 255, 255, 255));
    auto* swatch = Find<QWidget>("picColor");
    const QImage shown = swatch->grab().toImage();
    const int w = shown.width(), h = shown.height();
    // The centre pixel is full white, and each edge's midpoint is darker than grey 128, which
    // shows a frame.
    EXPECT_EQ(qGray(shown.pixel(w / 2, h / 2)), 255) << "the colour inside";
    for (const QPoint edge : {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
        EXPECT_LT(qGray(shown.pixel(edge)), 128) << "the frame at " << edge.x() << "," << edge.y();
    Dialog().hide();
}

TEST_F(OptionsDialogTest, SavingAPresetRefusesBadNamesAndAsksBeforeReplacing)
{
    // Building the dialog creates the preset folder; with no presets, the custom menu is hidden.
    Dialog();
    EXPECT_TRUE(fs::is_directory(Folder()));
    EXPECT_FALSE(Find<QMenu>("mnuColorCustom")->menuAction()->isVisible());
    std::ofstream(PresetPath("hall")) << "(int) TEXT_ALPHA  1\r\n";
    // The file size is recorded so the test can show that refusing to replace leaves the file
    // unwritten.
    const auto untouched = fs::file_size(PresetPath("hall"));

    // my.colors is refused; Hall matches hall: No asks again; an empty name ends it.
    prompts_.QueueText("my.colors");
    prompts_.QueueText("Hall");
    prompts_.QueueAnswer(MessageAnswer::No);
    prompts_.QueueText("");
    Item("mnuColorSaveCurrent")->trigger();
    const auto& requests = prompts_.Requests();
    // Five requests: a name, the refusal of "my.colors", a name, the replace question for "Hall"
    // (which matches "hall"), and a last name, which is left empty.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].text, "Please enter a name for this color preset:");
    EXPECT_EQ(requests[0].title, "Quessel Polvane");
    EXPECT_EQ(requests[1].text, "Preset names cannot contain any of the following characters:\r\n"
                                "\\ / : * ? \" < > | .");
    EXPECT_EQ(requests[1].icon, MessageIcon::Exclamation);
    EXPECT_EQ(requests[3].text, "The preset \"Hall\" already exists. Do you want to replace it?");
    EXPECT_EQ(requests[3].buttons, MessageButtons::YesNo);
    EXPECT_EQ(requests[3].icon, MessageIcon::Question);
    EXPECT_EQ(fs::file_size(PresetPath("hall")), untouched);

    // Yes replaces that very file; a new name adds one, listed at once.
    options_.Colors().SetColor(ColorTable::kText, C(1, 2, 3, 4));
    // Yes writes over the existing "hall" file, and the preset keeps that file's name.
    prompts_.QueueText("Hall");
    prompts_.QueueAnswer(MessageAnswer::Yes);
    Item("mnuColorSaveCurrent")->trigger();
    prompts_.QueueText("Arena & Stage");
    Item("mnuColorSaveCurrent")->trigger();
    EXPECT_EQ(ColorPresets::List(Folder()),
              (std::vector<ColorPresets::Saved>{{"Arena & Stage", PresetPath("Arena & Stage")},
                                                {"hall", PresetPath("hall")}}));
    FileData written;
    written.ReadFile(PresetPath("hall"));
    // The kText colour set above, C(1, 2, 3, 4), is written with 4 as its blue part.
    EXPECT_EQ(written.FindInteger("TEXT_BLUE"), 4);
    EXPECT_EQ(written.RecordCount(), 76u);
    ASSERT_EQ(Dialog().CustomPresetCount(), 2);
    // "&" is doubled in the menu text so Qt shows it rather than taking it as a mnemonic. Item 0
    // stays hidden.
    EXPECT_EQ(Dialog().CustomPresetItem(1)->text(), "Arena && Stage");
    EXPECT_EQ(Dialog().CustomPresetItem(2)->text(), "hall");
    EXPECT_FALSE(Dialog().CustomPresetItem(0)->isVisible());
    EXPECT_TRUE(Find<QMenu>("mnuColorCustom")->menuAction()->isVisible());
}

TEST_F(OptionsDialogTest, PresetThatCannotBeWrittenIsReported)
{
    Dialog();
    // A plain file put where the folder should be stops the dialog from creating either the folder
    // or the preset.
    fs::remove_all(Folder());
    // A file where the folder should be: neither the folder nor the preset can be made.
    std::ofstream(Folder()) << "x";
    prompts_.QueueText("Hall");
    Item("mnuColorSaveCurrent")->trigger();
    // Two requests: the name, then the failure message.
    ASSERT_EQ(prompts_.Requests().size(), 2u);
    EXPECT_EQ(prompts_.Last().text.rfind("The color preset could not be saved to \"", 0), 0u)
        << prompts_.Last().text;
    EXPECT_EQ(options_.Colors(), ColorTable());
}

// Four presets: a full radar copy, one cut short mid-line, one whose BACKGROUND_RED is 999, and
// one deleted after the dialog lists it. They list as Broken, Gone, Partial, Radar copy.
TEST_F(OptionsDialogTest, CustomPresetsSetTheColoursTheyHoldAndBadFilesChangeNothing)
{
    fs::create_directories(Folder());
    ColorTable radar;
    ColorPresets::ApplyStandard(ColorPresets::Standard::RadarScreen, radar);
    ColorPresets::Build(radar).WriteFile(PresetPath("Radar copy"));
    // Cut short in the middle of a line.
    std::ofstream(PresetPath("Broken"), std::ios::binary) << "(int) TEXT_ALPHA     1\r\n(int) TEXT_RE";
    {
        FileData partial;
        for (const char* part : {"_ALPHA", "_RED", "_GREEN", "_BLUE"})
            partial.AddInteger(std::string("TEXT") + part, 200);
        partial.AddInteger("BACKGROUND_ALPHA", 1);
        partial.AddInteger("BACKGROUND_RED", 999);
        partial.AddInteger("BACKGROUND_GREEN", 1);
        partial.AddInteger("BACKGROUND_BLUE", 1);
        partial.WriteFile(PresetPath("Partial"));
    }
    // Gone is present when the dialog lists presets and is removed before it is triggered, so
    // reading it fails.
    std::ofstream(PresetPath("Gone")) << "(int) A  1\r\n";
    Dialog();
    ASSERT_EQ(Dialog().CustomPresetCount(), 4);
    EXPECT_EQ(Dialog().CustomPresetItem(1)->text(), "Broken");
    fs::remove(PresetPath("Gone"));

    // Each unreadable preset gives one message and leaves every colour as it was.
    for (int item : {1, 2}) { // Broken, then Gone
        const std::size_t asked = prompts_.Requests().size();
        Dialog().CustomPresetItem(item)->trigger();
        ASSERT_EQ(prompts_.Requests().size(), asked + 1);
        EXPECT_NE(prompts_.Last().text.find("could not be read, so no color was changed"), std::string::npos);
        EXPECT_EQ(options_.Colors(), ColorTable());
    }

    // Partial sets the full text colour, leaves the background default, and names Background in
    // its message.
    Dialog().CustomPresetItem(3)->trigger(); // Partial
    EXPECT_EQ(options_.Colors().Color(ColorTable::kText), C(200, 200, 200, 200));
    EXPECT_EQ(options_.Colors().Color(ColorTable::kBackground), ColorTable::DefaultColor(ColorTable::kBackground));
    EXPECT_NE(prompts_.Last().text.find("Background"), std::string::npos);

    // With Background selected, applying the radar preset updates the red label, so the labels
    // follow the colour applied.
    SelectColor(ColorTable::kBackground);
    Dialog().CustomPresetItem(4)->trigger(); // Radar copy
    EXPECT_EQ(options_.Colors(), radar);
    EXPECT_EQ(Find<QLabel>("lblRed")->text(), "Red: 0");
}

// A saved preset is read from its own file and told by its own name, whatever its caption
// makes of the name: an "&" shows doubled, and a file name that is not UTF-8 (one written on
// another system) shows with a stand-in character.
TEST_F(OptionsDialogTest, ACustomPresetIsReadAndNamedAsItsFileIs)
{
    // Listed by name, the cut-short "Cut & Paste" comes first, with its "&" doubled in the menu.
    fs::create_directories(Folder());
    ColorTable radar;
    ColorPresets::ApplyStandard(ColorPresets::Standard::RadarScreen, radar);
    for (const char* name : {"Rock & Roll", "Salle d'\xe9t\xe9"})
        ColorPresets::Build(radar).WriteFile(PresetPath(name));
    std::ofstream(PresetPath("Cut & Paste"), std::ios::binary) << "(int) TEXT_ALPHA     1\r\n(int) TEXT_RE";
    Dialog();
    ASSERT_EQ(Dialog().CustomPresetCount(), 3);
    EXPECT_EQ(Dialog().CustomPresetItem(1)->text(), "Cut && Paste");

    const std::size_t asked = prompts_.Requests().size();
    Dialog().CustomPresetItem(1)->trigger();
    ASSERT_EQ(prompts_.Requests().size(), asked + 1);
    // The message names the preset with its single "&", as the file is named.
    EXPECT_EQ(prompts_.Last().text.rfind("The color preset \"Cut & Paste\" could not be read", 0), 0u)
        << prompts_.Last().text;
    for (const int item : {2, 3}) {
        // Resetting the colours first means the equality check proves that this preset was
        // applied.
        options_.Colors() = ColorTable();
        Dialog().CustomPresetItem(item)->trigger();
        EXPECT_EQ(options_.Colors(), radar) << Dialog().CustomPresetItem(item)->text().toStdString();
    }
    EXPECT_EQ(prompts_.Requests().size(), asked + 1) << prompts_.Last().text;
}

// A preset file damaged part-way (a hand edit, a cut copy) gives the colours it could read
// and says so; the colours after the damage keep theirs.
TEST_F(OptionsDialogTest, APresetReadablePartWaySetsTheColoursItCouldRead)
{
    fs::create_directories(Folder());
    {
        std::ofstream out(PresetPath("Half"), std::ios::binary);
        for (const char* part : {"_ALPHA", "_RED", "_GREEN", "_BLUE"})
            out << "(int) TEXT" << part << "  200\r\n";
        out << "(int) BACKGROUND_ALPHA  1\r\n(int) BACKGROUND_RED  one\r\n"
            << "(int) BACKGROUND_GREEN  1\r\n(int) BACKGROUND_BLUE  1\r\n";
        for (const char* part : {"_ALPHA", "_RED", "_GREEN", "_BLUE"})
            out << "(int) CELL_FILL" << part << "  7\r\n";
    }
    Dialog();
    ASSERT_EQ(Dialog().CustomPresetCount(), 1);
    const std::size_t asked = prompts_.Requests().size();
    Dialog().CustomPresetItem(1)->trigger();
    EXPECT_EQ(options_.Colors().Color(ColorTable::kText), C(200, 200, 200, 200));
    EXPECT_EQ(options_.Colors().Color(ColorTable::kBackground),
              ColorTable::DefaultColor(ColorTable::kBackground));
    EXPECT_EQ(options_.Colors().Color(ColorTable::kCellFill),
              ColorTable::DefaultColor(ColorTable::kCellFill));
    ASSERT_EQ(prompts_.Requests().size(), asked + 1);
    EXPECT_NE(prompts_.Last().text.find("could not be read whole; the colors it could read were set"),
              std::string::npos) << prompts_.Last().text;
    EXPECT_NE(prompts_.Last().text.find("line 6"), std::string::npos) << prompts_.Last().text;
}

// The template link opens a file prompt with its title, filter, filter index 1 and the current
// file. A cancelled prompt (nullopt) leaves the label as it was.
TEST_F(OptionsDialogTest, TemplateAndFontLabelsOpenTheirDialogs)
{
    options_.SetNewVenueTemplate("/t/Blank_English.venue");
    Dialog().Fill();
    prompts_.QueueOpenFile(std::nullopt);
    emit Find<LinkLabel>("lblDefaultVenueFile")->clicked();
    EXPECT_EQ(prompts_.Last().file.title, "Select Default Venue Template...");
    EXPECT_EQ(prompts_.Last().file.filter, "Zell Venue file, version 2 (*.venue)|*.venue|All files (*.*)|*.*");
    EXPECT_EQ(prompts_.Last().file.filterIndex, 1);
    EXPECT_EQ(prompts_.Last().file.fileName, "/t/Blank_English.venue");
    EXPECT_EQ(Find<QLabel>("lblDefaultVenueFile")->text(), "Blank_English");

    prompts_.QueueOpenFile("/u/My Hall.venue");
    emit Find<LinkLabel>("lblDefaultVenueFile")->clicked();
    EXPECT_EQ(Find<QLabel>("lblDefaultVenueFile")->text(), "My Hall");

    prompts_.QueueFont(FontChoice{"Verdana", 9.0f, false, true});
    emit Find<LinkLabel>("lblFont")->clicked();
    // The font prompt was offered Tahoma at 10pt, neither bold nor italic, not the choice being
    // made.
    EXPECT_EQ(prompts_.Last().font, (FontChoice{"Tahoma", 10.0f, false, false}));
    EXPECT_EQ(Find<QLabel>("lblFont")->text(), "Verdana, 9pt, Italic");
    prompts_.QueueFont(std::nullopt);
    emit Find<LinkLabel>("lblFont")->clicked();
    EXPECT_EQ(Find<QLabel>("lblFont")->text(), "Verdana, 9pt, Italic");

    // Run refills first, so the label choices made outside it are dropped.
    user = [this] { ClickOk(); };
    Dialog().Run(); // refills first: the choices above were never confirmed
    EXPECT_EQ(options_.NewVenueTemplate(), "/t/Blank_English.venue");

    // The same choices made inside Run and confirmed with OK are stored.
    user = [this] {
        prompts_.QueueOpenFile("/u/My Hall.venue");
        emit Find<LinkLabel>("lblDefaultVenueFile")->clicked();
        prompts_.QueueFont(FontChoice{"Verdana", 9.0f, false, true});
        emit Find<LinkLabel>("lblFont")->clicked();
        ClickOk();
    };
    Dialog().Run();
    EXPECT_EQ(options_.NewVenueTemplate(), "/u/My Hall.venue");
    EXPECT_EQ(Stored(SettingsStore::kGeneral, "New venue template"), "/u/My Hall.venue");
    EXPECT_EQ(options_.NotesFont(), "Verdana");
    EXPECT_EQ(Stored(SettingsStore::kNotesWindow, "Italic"), "Yes");
}

// From the keyboard alone: Tab goes from the pages' tabs to the template and to the font,
// and Return or Space opens their dialogs as a click does, leaving the dialog open.
TEST_F(OptionsDialogTest, TheKeyboardReachesTheTemplateAndTheFont)
{
    options_.SetNewVenueTemplate("/t/Blank_English.venue");
    user = [this] {
        // Focus and key events need the dialog to be the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog()));
        QTabBar* tabs = Find<QTabWidget>("tabOptions")->tabBar();
        tabs->setFocus(Qt::TabFocusReason);
        // One Tab from the tab bar moves focus to the template link.
        QTest::keyClick(tabs, Qt::Key_Tab);
        auto* venueTemplate = Find<LinkLabel>("lblDefaultVenueFile");
        ASSERT_TRUE(venueTemplate->hasFocus());
        prompts_.QueueOpenFile("/u/My Hall.venue");
        QTest::keyClick(venueTemplate, Qt::Key_Return);
        EXPECT_EQ(prompts_.Last().file.title, "Select Default Venue Template...");
        EXPECT_EQ(venueTemplate->text(), "My Hall");
        // Return opened the file prompt and left the dialog open.
        EXPECT_TRUE(Dialog().isVisible()) << "Return chose the template, not OK";

        tabs->setFocus(Qt::TabFocusReason);
        // Three presses of Right move from the first page to the fourth, "Notes Window".
        for (int page = 0; page < 3; ++page)
            QTest::keyClick(tabs, Qt::Key_Right);
        ASSERT_EQ(tabs->tabText(tabs->currentIndex()), "Notes Window");
        QTest::keyClick(tabs, Qt::Key_Tab);
        auto* font = Find<LinkLabel>("lblFont");
        ASSERT_TRUE(font->hasFocus());
        prompts_.QueueFont(FontChoice{"Verdana", 9.0f, false, true});
        QTest::keyClick(font, Qt::Key_Space);
        EXPECT_EQ(font->text(), "Verdana, 9pt, Italic");
        ClickOk();
    };
    Dialog().Run();
    EXPECT_EQ(options_.NewVenueTemplate(), "/u/My Hall.venue");
    EXPECT_EQ(options_.NotesFont(), "Verdana");
}

// F1 is sent once per page: on the first page to the snap box inside it, and on the others to the
// tab widget. Each should open that page's own help topic.
TEST_F(OptionsDialogTest, F1OpensTheTopicOfTheTabShown)
{
    Dialog().Fill();
    Dialog().show();
    QTabWidget* tabs = Find<QTabWidget>("tabOptions");
    for (int tab = 0; tab < 4; ++tab) {
        tabs->setCurrentIndex(tab);
        QTest::keyClick(tab == 0 ? static_cast<QWidget*>(Box("txtSnapTo")) : tabs, Qt::Key_F1);
    }
    const std::vector<RecordingHelpViewer::Call> expected = {
        {"reference_options_general", false}, {"reference_options_graph_appearance", false},
        {"reference_options_colors", false}, {"reference_options_notes", false}};
    EXPECT_EQ(help_.Calls(), expected);
    Dialog().hide();
}

} // namespace
} // namespace polvane
