/*
 * Tests the listening-points tool window through a fixture that builds a small venue, opens the
 * window from its View menu action and swaps the new-point dialog for a runner that records what
 * the dialog showed. Each test drives the window through its widgets or synthetic Qt events and
 * then checks the venue model, the shared session results, the lifecycle dirty flag, the queued
 * message prompts or the pixels of the response picture. A derived fixture starts from a blank
 * template venue with the frequency options window open, so the real prediction fills the results.
 * The last tests unload and reload the window to check how a window loaded unseen is stored in
 * window places and layouts.
 */
#include "windows/tools/ListeningPointsWindow.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "../ToolWindowFixture.h"
#include "engine/CalculationResults.h"
#include "shell/options/CurveColors.h"
#include "shell/options/FrequencyTable.h"
#include "windows/tools/FROptionsWindow.h"
#include "windows/tools/VenueWindow.h"
#include "windows/dialogs/NewListeningPointDialog.h"
#include "plot/PlotPictureBox.h"
#include "windows/base/ToolWindowHost.h"

namespace polvane {
namespace {

class ListeningPointsWindowTest : public ToolWindowFixture {
protected:
    // Builds two seating areas and three points, makes the first point the reference, loads the
    // window into host_ and installs the recording dialog runner. Area indices are 1-based: Front
    // and Rear stand on Floor, and Upper on Balcony.
    ListeningPointsWindowTest()
    {
        AddArea("Floor", {10, 0}, {60, 0});    // 50 long
        AddArea("Balcony", {20, 10}, {30, 15}); // 10 long
        AddPoint("Front", 1, 5);
        AddPoint("Rear", 1, 40);
        AddPoint("Upper", 2, 2);
        Venue().ListeningPoints().SetReferencePointIndex(1);
        // The slot must hold host_ before the menu action fires, so that triggering it loads the
        // window into this host and not elsewhere.
        window_.SetToolWindowSlot(ToolWindowId::ListeningPoints, &host_);
        window_.show();
        window_.findChild<QAction*>(QStringLiteral("mnuViewListeningPoints"))->trigger();
        points_ = dynamic_cast<ListeningPointsWindow*>(host_.Window());
        // A wide frame gives the response plot enough room for the pixel checks that follow.
        points_->parentWidget()->resize(900, 400);
        // The dialog is never shown: the runner records the suggested name, the area list and the
        // preselected area, then hands the dialog to answer_, which the tests swap to accept,
        // reject or fill it in.
        points_->SetDialogRunner([this](NewListeningPointDialog& dialog) {
            ++dialogsShown_;
            dialogName_ = dialog.txtName()->text().toStdString();
            dialogAreas_.clear();
            for (int i = 0; i < dialog.cboSeatingArea()->count(); ++i)
                dialogAreas_.push_back(dialog.cboSeatingArea()->itemText(i).toStdString());
            dialogArea_ = dialog.cboSeatingArea()->currentIndex();
            answer_(dialog);
        });
        // The setup edits would otherwise count as unsaved changes, and several tests expect the
        // venue to start clean.
        lifecycle_.ClearDirty();
    }

    Environment& Venue() { return lifecycle_.Venue(); }
    ListeningPoints& Points() { return Venue().ListeningPoints(); }
    void AddArea(const char* name, Point2D front, Point2D back)
    {
        Venue().SeatingAreas().Add(-1, &front, &back).SetName(name);
    }
    void AddPoint(const std::string& name, int area, float position)
    {
        ListeningPoint& point = Points().Add(name);
        point.SetSeatingAreaIndex(area);
        point.SetHorizontalPosition(position);
    }
    QListWidget& List() const { return *points_->lstListeningPoints(); }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < List().count(); ++i)
            texts.push_back(List().item(i)->text().toStdString());
        return texts;
    }
    // Entries are 1-based like the points, and list rows are 0-based, so entry 3 is row 2.
    void Select(int entry) { List().setCurrentRow(entry - 1); }
    // Sends the focus event straight to the control, so a commit on leaving the box can be tested
    // without moving the real focus.
    static void Focus(QWidget* control, QEvent::Type type)
    {
        QFocusEvent event(type, Qt::TabFocusReason);
        QCoreApplication::sendEvent(control, &event);
    }
    void CommitPosition(const char* text)
    {
        QLineEdit* box = points_->txtHorizontalPosition();
        box->setText(QString::fromLatin1(text));
        // Return is what commits the typed text to the point.
        QTest::keyClick(box, Qt::Key_Return);
    }
    void Hover(QPointF at)
    {
        // A plain move with no buttons held, given both in picture coordinates and in global ones
        // mapped from them.
        QMouseEvent move(QEvent::MouseMove, at, points_->picResponse()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(points_->picResponse(), &move);
    }
    // Results with one flat level per band for each point.
    void StoreLevels(const std::vector<float>& levels, std::size_t bands = FrequencyTable::kCount)
    {
        CalculationResults results;
        for (float level : levels) {
            ListeningPointResult point;
            point.Levels.assign(bands, level);
            results.PointLevels.push_back(point);
        }
        // The window is refreshed right away so the picture is redrawn from these results before
        // any test reads it.
        session_.StoreResults(results);
        points_->Refresh();
    }
    // Band is 1-based into the frequency table; the result is the pixel where the canvas draws
    // that frequency and level.
    QPointF CurvePoint(int band, float level) const
    {
        const PlotCanvas& canvas = points_->Canvas();
        return {canvas.ConvertX(FrequencyTable::Frequency(band)), canvas.ConvertY(level)};
    }
    QColor PixelAt(QPointF at) const
    {
        return points_->picResponse()->Picture().pixelColor(at.toPoint());
    }

    // The factory creates the window only when the host loads it, so an unloaded host can build a
    // new one.
    ToolWindowHost host_{context_,
                         [](ToolWindowContext& context) { return new ListeningPointsWindow(context); }};
    ListeningPointsWindow* points_ = nullptr;
    std::function<void(NewListeningPointDialog&)> answer_ = [](NewListeningPointDialog& dialog) {
        dialog.accept();
    };
    int dialogsShown_ = 0;
    std::string dialogName_;
    std::vector<std::string> dialogAreas_;
    // -2 marks that no dialog has run yet, apart from -1, which a combo box reports when nothing
    // is selected.
    int dialogArea_ = -2;
};

// A new venue from the program's own English template, with one seating area, the frequency
// response options window open beside this one, and the levels from the real prediction.
class ListeningPointsOnATemplateTest : public ListeningPointsWindowTest {
protected:
    // NewVenue replaces the fixture's venue, so its areas and points are gone, and one 200-long
    // Floor takes their place.
    ListeningPointsOnATemplateTest()
    {
        options_.SwitchToEngineeringMode();
        templatePath_ = (fs::path(QT_TESTCASE_SOURCEDIR) / ".." / "templates" / "Blank_English.venue").string();
        lifecycle_.NewVenue();
        AddArea("Floor", {20, 0}, {220, 0});
        // Refreshes every window so the new venue is shown and predicted before the options window
        // opens.
        hub_.UpdateInterfaces(UpdateScope::All, true);
        window_.SetToolWindowSlot(ToolWindowId::FROptions, &frHost_);
        window_.findChild<QAction*>(QStringLiteral("mnuViewFROptions"))->trigger();
        // The frequency combo of the options window is how the tests switch between one frequency
        // and all bands.
        frequency_ = frHost_.Window()->findChild<QComboBox*>(QStringLiteral("cboFrequency"));
        lifecycle_.ClearDirty();
    }
    void ClickAdd() { QTest::mouseClick(points_->cmdAdd(), Qt::LeftButton); }
    void ClickEntry(int entry)
    {
        // A real mouse click at the centre of the entry, unlike Select, so the window handles it
        // as a user's click.
        const QRect item = List().visualItemRect(List().item(entry - 1));
        QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    }
    // Where the graph shows entry's i-th level (0-based), read from the shared results.
    QPointF LevelAt(int entry, std::size_t i, float frequency) const
    {
        // Entry is 1-based; at throws if the results hold fewer points or levels, which fails the
        // test instead of reading past the end.
        const auto& levels = session_.Results().PointLevels.at(static_cast<std::size_t>(entry - 1)).Levels;
        return {points_->Canvas().ConvertX(frequency), points_->Canvas().ConvertY(levels.at(i))};
    }

    ToolWindowHost frHost_{context_, [](ToolWindowContext& context) { return new FROptionsWindow(context); }};
    QComboBox* frequency_ = nullptr;
};

TEST_F(ListeningPointsOnATemplateTest, PointsAddedInTheWindowShowAtOnceAtOneFrequencyAndAtAll)
{
    // Guards the template's contents that the rest relies on: four cells and no points yet.
    ASSERT_EQ(Venue().LineArray().Cells().Count(), 4);
    ASSERT_EQ(Points().Count(), 0);
    // Each click goes through the recording runner, whose default answer accepts the suggested
    // name and area.
    for (int added = 1; added <= 3; ++added) {
        ClickAdd();
        ASSERT_EQ(Points().Count(), added);
        EXPECT_EQ(Points().ReferencePointIndex(), 1) << "the first point added is the reference";
    }
    ASSERT_FALSE(Venue().AggregateFrequencies());
    // The second point is placed where the first stands; moved back, each shows apart.
    ClickEntry(2);
    ASSERT_EQ(points_->SelectedPoint(), 2);
    // 100 lies within the 200-long Floor, so it is stored unclamped.
    CommitPosition("100");
    ASSERT_FLOAT_EQ(Points().Item(2).HorizontalPosition(), 100.0f);

    // One analysed frequency: one level each, the reference's 0 dB, each drawn as a mark in
    // its own colour where the pointer finds it.
    const float centre = Venue().CenterFrequency();
    // The reference point is the first entry, so its one level is the 0 dB the others are measured
    // against.
    EXPECT_EQ(session_.Results().PointLevels.at(0).Levels, std::vector<float>{0.0f});
    for (int entry = 1; entry <= 3; ++entry) {
        ASSERT_EQ(session_.Results().PointLevels.at(static_cast<std::size_t>(entry - 1)).Levels.size(), 1u);
        const QPointF mark = LevelAt(entry, 0, centre);
        ASSERT_TRUE(points_->Canvas().PlotRect().contains(mark)) << entry;
        // Hit-testing at each mark must name its own entry, so no two marks overlap after the
        // move.
        EXPECT_EQ(points_->EntryAt(mark), entry);
    }
    // The last one drawn lies on top.
    EXPECT_EQ(PixelAt(LevelAt(3, 0, centre)), QColor::fromRgba(CurveColors::Color(3)));

    // The reference cannot be deleted.
    ClickEntry(1);
    ASSERT_EQ(points_->SelectedPoint(), 1);
    // Entry 1 is the reference, so the click only raises the refusal prompt.
    QTest::mouseClick(points_->cmdDelete(), Qt::LeftButton);
    EXPECT_EQ(prompts_.Last().text, ListeningPointsWindow::kReferenceText);
    EXPECT_EQ(Points().Count(), 3);

    // "All", chosen in the other window, gives every point a curve over the 23 bands here
    // at once.
    frequency_->setFocus();
    // Home selects the combo's first item, which the following assertion shows to be aggregate
    // mode.
    QTest::keyClick(frequency_, Qt::Key_Home);
    ASSERT_TRUE(Venue().AggregateFrequencies());
    for (int entry = 1; entry <= 3; ++entry) {
        ASSERT_EQ(session_.Results().PointLevels.at(static_cast<std::size_t>(entry - 1)).Levels.size(),
                  static_cast<std::size_t>(FrequencyTable::Count()));
    }
    // Bands are 1-based in the frequency table while levels are 0-based, so band 12 is level 11.
    const int band = 12;
    const QPointF onCurve = LevelAt(3, band - 1, FrequencyTable::Frequency(band));
    EXPECT_EQ(PixelAt(onCurve), QColor::fromRgba(CurveColors::Color(3)));
    // Between two bands the curve is drawn too.
    const QPointF from = LevelAt(3, 0, FrequencyTable::Frequency(1));
    const QPointF to = LevelAt(3, 1, FrequencyTable::Frequency(2));
    // The midpoint test runs only when both ends lie in the plot, since levels beyond the scale
    // are not drawn there.
    if (points_->Canvas().PlotRect().contains(from) && points_->Canvas().PlotRect().contains(to)) {
        EXPECT_EQ(PixelAt((from + to) / 2), QColor::fromRgba(CurveColors::Color(3)));
    }
}

// The dialog as the program runs it, typed into through its window as a user would the
// moment it opens: the keys reach whichever control has the focus.
TEST_F(ListeningPointsOnATemplateTest, ANameTypedAsTheDialogOpensNamesThePointHoweverItWasClosedLast)
{
    // Each case names the way the first opening closes the dialog and whether that way adds a
    // point.
    struct Case {
        const char* closedBy;
        bool adds;
        std::function<void(NewListeningPointDialog&)> close;
    };
    const Case cases[] = {
        {"a click on OK", true,
         [](NewListeningPointDialog& dialog) { QTest::mouseClick(dialog.cmdOK(), Qt::LeftButton); }},
        {"a click on Cancel", false,
         [](NewListeningPointDialog& dialog) { QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton); }},
        {"a choice in the area list", true,
         [](NewListeningPointDialog& dialog) {
             // Keys go to the dialog's native window, so they reach whichever widget holds the
             // focus, as keyboard input would.
             QWindow* keys = dialog.windowHandle();
             QTest::keyClick(keys, Qt::Key_Tab);
             // Tab must move the focus from the name box to the area list, or the Down key would
             // type into the name.
             ASSERT_EQ(QApplication::focusWidget(), dialog.cboSeatingArea());
             // Down picks the next area and Return closes the dialog with OK.
             QTest::keyClick(keys, Qt::Key_Down);
             QTest::keyClick(keys, Qt::Key_Return);
         }},
    };
    // A second area gives the Down key an entry to move to.
    AddArea("Balcony", {100, 20}, {150, 30});
    hub_.UpdateInterfaces(UpdateScope::All, true);
    window_.show();
    // Key events only reach an active window, so the test waits until the main window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    int opening = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closedBy);
        // Each case opens the dialog twice: the first is closed the case's way, the second with
        // Return, so the second checks that typing works however the previous dialog closed.
        for (const char* typed : {"Desk", "Booth"}) {
            ++opening;
            const int before = Points().Count();
            const bool second = std::string(typed) == "Booth";
            // Unlike the fixture's runner this one shows the dialog for real with exec; the
            // zero-delay timer runs inside exec's event loop once the dialog is up.
            points_->SetDialogRunner([&](NewListeningPointDialog& dialog) {
                QTimer::singleShot(0, &dialog, [&] {
                    // If the dialog never becomes active, rejecting it ends exec so the test fails
                    // instead of hanging.
                    if (!QTest::qWaitForWindowActive(&dialog))
                        return dialog.reject();
                    // The keys below skip the event queue: what the opening queued comes first,
                    // as it does for keys from the keyboard.
                    QCoreApplication::processEvents();
                    // Each character is sent as one key press, as typing would send it.
                    for (const char* key = typed; *key != '\0'; ++key)
                        QTest::keyClick(dialog.windowHandle(), *key);
                    EXPECT_EQ(dialog.txtName()->text().toStdString(), typed) << opening;
                    if (second)
                        QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
                    else
                        c.close(dialog);
                });
                dialog.exec();
            });
            ClickAdd();
            // The second opening always closes with Return, which adds a point, whatever the case
            // does.
            const bool added = second || c.adds;
            ASSERT_EQ(Points().Count(), before + (added ? 1 : 0)) << opening;
            if (added) {
                // The new point is the last one, at index Count.
                EXPECT_EQ(Points().Item(Points().Count()).Name(), typed) << opening;
            }
        }
    }
}

// A name committed with Return shows at once where the venue window draws the point, as
// Refresh All would show it.
TEST_F(ListeningPointsOnATemplateTest, ARenamedPointShowsItsNewNameInTheVenueWindowOnReturn)
{
    ToolWindowHost venueHost{context_, [](ToolWindowContext& context) { return new VenueWindow(context); }};
    // The venue window draws listening points only with this option set.
    options_.SetShowListeningPoints(true);
    window_.SetToolWindowSlot(ToolWindowId::Venue, &venueHost);
    window_.findChild<QAction*>(QStringLiteral("mnuViewVenue"))->trigger();
    auto* venue = dynamic_cast<VenueWindow*>(venueHost.Window());
    ASSERT_NE(venue, nullptr);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    ClickAdd();
    ASSERT_EQ(Points().Count(), 1);
    ClickEntry(1);
    // Snapshot of the venue picture with the default name, to compare after the rename.
    const QImage named = venue->picVenue()->Picture();

    QLineEdit* name = points_->txtName();
    // The name box gets the real focus so the later check can see that Return keeps it there.
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Mixing desk"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(Points().Item(1).Name(), "Mixing desk");
    EXPECT_EQ(QApplication::focusWidget(), name) << "Return leaves the box";
    EXPECT_EQ(name->selectedText(), "Mixing desk");
    EXPECT_TRUE(lifecycle_.IsDirty());
    const QImage renamed = venue->picVenue()->Picture();
    EXPECT_NE(renamed, named) << "the venue window still shows the old name";

    // Refresh All must leave the picture as it is, which shows Return already redrew everything.
    window_.findChild<QAction*>(QStringLiteral("mnuViewRefresh"))->trigger();
    EXPECT_EQ(venue->picVenue()->Picture(), renamed);
}

TEST_F(ListeningPointsWindowTest, LevelsBelowTheGraphStayOffTheScale)
{
    // The rear point, far from the reference and on a wide sweep of levels, reads well below
    // the graph's floor at some band.
    options_.SwitchToEngineeringMode();
    // One entry per band of the frequency table, so aggregate mode draws a curve over every band.
    std::vector<float> bands;
    for (int band = 1; band <= FrequencyTable::Count(); ++band)
        bands.push_back(FrequencyTable::Frequency(band));
    Venue().SetFrequencyList(bands);
    Venue().SetAggregateFrequencies(true);
    // Adds four cells to the line array so that the prediction has sources.
    for (int i = 0; i < 4; ++i)
        Venue().LineArray().Cells().Add();
    Points().Item(2).SetHorizontalPosition(50);
    Points().Item(2).SetSeatingAreaIndex(1);
    // Moves the Floor far off to one side, so the rear point, placed on it, reads much lower than
    // the reference.
    Venue().SeatingAreas().Item(1).SetPoints(Point2D(2, -60), Point2D(400, -60));
    hub_.UpdateInterfaces(UpdateScope::All, true);
    const std::vector<float>& rear = session_.Results().PointLevels.at(1).Levels;
    ASSERT_FALSE(rear.empty());
    const PlotCanvas& canvas = points_->Canvas();
    const QImage& picture = points_->picResponse()->Picture();
    // Nothing of any curve colour lies outside the plot.
    const QRectF plot = canvas.PlotRect();
    // Scans every pixel outside the plot rectangle; none may carry one of the three curve colours.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (plot.contains(QPointF(x, y)))
                continue;
            const QRgb pixel = picture.pixel(x, y);
            for (int colour = 1; colour <= 3; ++colour)
                ASSERT_NE(pixel, CurveColors::Color(colour)) << x << "," << y;
        }
    }
}

TEST_F(ListeningPointsWindowTest, TheListShowsEveryPointCheckedAndKeepsCheckStatesOnRefresh)
{
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Front", "Rear", "Upper"}));
    for (int i = 0; i < List().count(); ++i)
        EXPECT_EQ(List().item(i)->checkState(), Qt::Checked);
    // The area combo lists one entry per seating area, in area order.
    ASSERT_EQ(points_->cboSeatingAreas()->count(), 2);
    EXPECT_EQ(points_->cboSeatingAreas()->itemText(1), "Balcony");

    // Nothing selected yet: the editors are off.
    EXPECT_EQ(points_->SelectedPoint(), 0);
    EXPECT_FALSE(points_->txtName()->isEnabled());
    EXPECT_FALSE(points_->cmdDelete()->isEnabled());

    // Unchecks Rear, the second row, then edits the model directly and refreshes only the
    // listening-points scope.
    List().item(1)->setCheckState(Qt::Unchecked);
    Points().Item(3).SetName("Gallery");
    Points().Remove(1);
    Points().SetReferencePointIndex(1);
    hub_.UpdateInterfaces(UpdateScope::ListeningPoints, false);
    // Check states stay with rows, not points: before, the rows were Front checked, Rear unchecked
    // and Upper checked; after Front is removed, Rear moves to row 1 and is checked, and Gallery
    // takes row 2 with its unchecked box.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Rear", "Gallery"}));
    EXPECT_EQ(List().item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(List().item(1)->checkState(), Qt::Unchecked);
    // Neither the check change nor the refresh marks the venue dirty.
    EXPECT_FALSE(lifecycle_.IsDirty());
}

TEST_F(ListeningPointsWindowTest, SelectingAnEntryShowsThePointInTheEditors)
{
    Select(3);
    EXPECT_EQ(points_->SelectedPoint(), 3);
    EXPECT_TRUE(points_->txtName()->isEnabled());
    EXPECT_TRUE(points_->spnHorizontalPosition()->isEnabled());
    EXPECT_TRUE(points_->cmdDelete()->isEnabled());
    EXPECT_EQ(points_->txtName()->text(), "Upper");
    // The position is shown with two decimals and the ft unit.
    EXPECT_EQ(points_->txtHorizontalPosition()->text(), "2.00 ft");
    // The combo is 0-based, so Upper's area 2 shows as index 1.
    EXPECT_EQ(points_->cboSeatingAreas()->currentIndex(), 1);
    // Showing a point is no edit of it.
    EXPECT_FALSE(points_->NameIsDirty());
    EXPECT_FALSE(lifecycle_.IsDirty());
    EXPECT_EQ(Points().Item(3).Name(), "Upper");
}

TEST_F(ListeningPointsWindowTest, AddPlacesANewPointOnTheChosenAreaAndSelectsIt)
{
    answer_ = [](NewListeningPointDialog& dialog) {
        dialog.txtName()->setText(QStringLiteral("Mix"));
        dialog.cboSeatingArea()->setCurrentIndex(1);
        dialog.accept();
    };
    points_->cmdAdd()->click();
    EXPECT_EQ(dialogsShown_, 1);
    // The suggested name is the number the new point will have, one past the three in the list.
    EXPECT_EQ(dialogName_, "4");
    EXPECT_EQ(dialogAreas_, (std::vector<std::string>{"Floor", "Balcony"}));
    // The first opening preselects the first area.
    EXPECT_EQ(dialogArea_, 0);
    ASSERT_EQ(Points().Count(), 4);
    const ListeningPoint& added = Points().Item(4);
    EXPECT_EQ(added.Name(), "Mix");
    // Combo index 1 in the dialog stands for area 2.
    EXPECT_EQ(added.SeatingAreaIndex(), 2);
    // The list's last entry stood at 2: 2 × 0.085 of the balcony's 10.
    EXPECT_FLOAT_EQ(added.HorizontalPosition(), 1.7f);
    EXPECT_EQ(points_->SelectedPoint(), 4);
    EXPECT_EQ(List().currentRow(), 3);
    EXPECT_EQ(List().item(3)->checkState(), Qt::Checked);
    EXPECT_TRUE(lifecycle_.IsDirty());

    // The dialog remembers the area chosen last.
    answer_ = [](NewListeningPointDialog& dialog) { dialog.accept(); };
    points_->cmdAdd()->click();
    // The second opening preselects the balcony chosen in the first.
    EXPECT_EQ(dialogArea_, 1);
    EXPECT_EQ(Points().Item(5).SeatingAreaIndex(), 2);
}

TEST_F(ListeningPointsWindowTest, CancelAddsNothingButTheAreaChoiceIsRemembered)
{
    answer_ = [](NewListeningPointDialog& dialog) {
        dialog.cboSeatingArea()->setCurrentIndex(1);
        dialog.reject();
    };
    points_->cmdAdd()->click();
    // Rejecting adds nothing and leaves the venue clean.
    EXPECT_EQ(Points().Count(), 3);
    EXPECT_FALSE(lifecycle_.IsDirty());
    EXPECT_EQ(points_->Dialog().Tag(), "");

    // The remembered entry beyond a shorter area list falls back to the last entry.
    Venue().SeatingAreas().Remove(2);
    answer_ = [](NewListeningPointDialog& dialog) { dialog.reject(); };
    points_->cmdAdd()->click();
    EXPECT_EQ(dialogArea_, 0);
}

TEST_F(ListeningPointsWindowTest, TwentyPointsAreTheLimit)
{
    // Nineteen points leave room for one more, so the dialog still opens and suggests the name 20.
    while (Points().Count() < 19)
        AddPoint("P", 1, 0);
    points_->Refresh();
    answer_ = [](NewListeningPointDialog& dialog) { dialog.reject(); };
    points_->cmdAdd()->click();
    EXPECT_EQ(dialogsShown_, 1);
    EXPECT_EQ(dialogName_, "20");

    // A venue file may hold more than the window lets the user add.
    for (int count : {20, 25}) {
        while (Points().Count() < count)
            AddPoint("P", 1, 0);
        points_->Refresh();
        points_->cmdAdd()->click();
        EXPECT_EQ(dialogsShown_, 1);
        EXPECT_EQ(prompts_.Last().text, ListeningPointsWindow::kLimitText);
        EXPECT_EQ(prompts_.Last().buttons, MessageButtons::Ok);
        EXPECT_EQ(Points().Count(), count);
    }
}

TEST_F(ListeningPointsWindowTest, WithoutSeatingAreasNoPointCanBeAdded)
{
    Venue().SeatingAreas().Remove(2);
    Venue().SeatingAreas().Remove(1);
    points_->Refresh();
    // A disabled button ignores click, so the dialog never opens.
    EXPECT_FALSE(points_->cmdAdd()->isEnabled());
    points_->cmdAdd()->click();
    EXPECT_EQ(dialogsShown_, 0);
    EXPECT_EQ(Points().Count(), 3);
}

TEST_F(ListeningPointsWindowTest, NewPointPositionsWrapOntoTheArea)
{
    struct Case {
        int k;
        float length;
        float position;
    };
    // The expected positions are k × 0.085 × length, wrapped back into the area by whole lengths:
    // 1 on 50 gives 4.25; 12 on 50 gives 51, back by 50 to 1; 19 on 10 gives 16.15, back to 6.15;
    // 15 on -20 gives -25.5, forward by 20 to -5.5. A zero length, a negative k or a NaN length
    // gives 0.
    const Case cases[] = {
        {0, 50.0f, 0.0f},
        {1, 50.0f, 4.25f},
        {12, 50.0f, 1.0f}, // 1.02 of the length, back by one length
        {19, 10.0f, 6.15f},
        {3, 0.0f, 0.0f},
        {3, -20.0f, -5.1f},
        {15, -20.0f, -5.5f},
        {-1, 50.0f, 0.0f},
        {5, std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ListeningPointsWindow::NewPointPosition(c.k, c.length), c.position, 1e-4)
            << c.k << " on " << c.length;
}

TEST_F(ListeningPointsWindowTest, DeleteAsksFirstAndRefusesTheReferencePoint)
{
    // The first point is the reference, so Delete shows the exclamation prompt and removes
    // nothing.
    Select(1);
    points_->cmdDelete()->click();
    EXPECT_EQ(Points().Count(), 3);
    EXPECT_EQ(prompts_.Last().text, ListeningPointsWindow::kReferenceText);
    EXPECT_EQ(prompts_.Last().icon, MessageIcon::Exclamation);
    EXPECT_EQ(prompts_.Last().title, "Quessel Polvane");

    Select(2);
    // The queued answer is what the confirmation prompt returns, so No keeps the point and the
    // venue clean.
    prompts_.QueueAnswer(MessageAnswer::No);
    points_->cmdDelete()->click();
    EXPECT_EQ(prompts_.Last().text, "Are you sure that you want to delete the \"Rear\" listening point?");
    EXPECT_EQ(prompts_.Last().buttons, MessageButtons::YesNo);
    EXPECT_EQ(prompts_.Last().icon, MessageIcon::Question);
    EXPECT_EQ(Points().Count(), 3);
    EXPECT_FALSE(lifecycle_.IsDirty());

    // Deleting the last entry selects the new last one.
    Select(3);
    prompts_.QueueAnswer(MessageAnswer::Yes);
    points_->cmdDelete()->click();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Front", "Rear"}));
    EXPECT_EQ(points_->SelectedPoint(), 2);
    EXPECT_EQ(points_->txtName()->text(), "Rear");
    EXPECT_TRUE(lifecycle_.IsDirty());
}

TEST_F(ListeningPointsWindowTest, ThePositionIsBoundToTheLengthOfThePointsArea)
{
    Select(2);
    struct Case {
        const char* typed;
        float stored;
    };
    // A unit suffix is accepted, 75 is clamped to the Floor's length of 50, and a negative or
    // unreadable number becomes 0.
    const Case cases[] = {{"12.5 ft", 12.5f}, {"75", 50.0f}, {"-3", 0.0f}, {"abc", 0.0f}};
    for (const Case& c : cases) {
        CommitPosition(c.typed);
        EXPECT_FLOAT_EQ(Points().Item(2).HorizontalPosition(), c.stored) << c.typed;
    }
    EXPECT_TRUE(lifecycle_.IsDirty());

    // The spin steps a broken number to the next whole one.
    CommitPosition("3.7");
    // The spin rests at 0 and each change of its value is taken as one step: from 3.7 one step up
    // lands on 4, and the spin goes back to 0.
    points_->spnHorizontalPosition()->setValue(1);
    EXPECT_FLOAT_EQ(Points().Item(2).HorizontalPosition(), 4.0f);
    EXPECT_EQ(points_->spnHorizontalPosition()->value(), 0);
    EXPECT_EQ(points_->txtHorizontalPosition()->text(), "4.00 ft");
}

TEST_F(ListeningPointsWindowTest, APointOnAnAreaThatIsGoneShowsNoAreaAndKeepsOnlyTheLowerBound)
{
    // Area 7 does not exist, so the point has no area for its position to be bound to.
    Points().Item(3).SetSeatingAreaIndex(7);
    points_->Refresh();
    Select(3);
    EXPECT_EQ(points_->cboSeatingAreas()->currentIndex(), -1);
    // With no area there is no upper bound, so 75 stays as typed while a negative number still
    // becomes 0.
    CommitPosition("75");
    EXPECT_FLOAT_EQ(Points().Item(3).HorizontalPosition(), 75.0f);
    CommitPosition("-2");
    EXPECT_FLOAT_EQ(Points().Item(3).HorizontalPosition(), 0.0f);

    // Choosing an area puts it back on one, where it was along it.
    points_->cboSeatingAreas()->setCurrentIndex(0);
    EXPECT_EQ(Points().Item(3).SeatingAreaIndex(), 1);
    EXPECT_FLOAT_EQ(Points().Item(3).HorizontalPosition(), 0.0f);
    EXPECT_TRUE(lifecycle_.IsDirty());
}

TEST_F(ListeningPointsWindowTest, ATypedNameShowsInTheListAtOnceAndEscRestoresBoth)
{
    Select(2);
    QLineEdit* name = points_->txtName();
    name->selectAll();
    // Typing shows in the list entry at once, while the model keeps the old name until the name is
    // committed.
    QTest::keyClicks(name, QStringLiteral("Booth"));
    EXPECT_EQ(List().item(1)->text(), "Booth");
    EXPECT_EQ(Points().Item(2).Name(), "Rear");
    EXPECT_TRUE(points_->NameIsDirty());

    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(name->text(), "Rear");
    EXPECT_EQ(List().item(1)->text(), "Rear");
    EXPECT_FALSE(points_->NameIsDirty());
    // After Escape there is nothing to commit, so leaving the box keeps the old name and the venue
    // clean.
    Focus(name, QEvent::FocusOut);
    EXPECT_EQ(Points().Item(2).Name(), "Rear");
    EXPECT_FALSE(lifecycle_.IsDirty());
}

TEST_F(ListeningPointsWindowTest, EnterStoresTheNameAndSoDoesLeavingTheBox)
{
    Select(2);
    QLineEdit* name = points_->txtName();
    name->setText(QStringLiteral("Booth"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(Points().Item(2).Name(), "Booth");
    // After Return the whole name is selected, ready to be typed over.
    EXPECT_EQ(name->selectedText(), "Booth");
    EXPECT_TRUE(lifecycle_.IsDirty());
    // Committed and shown everywhere: leaving the box has nothing more to tell.
    EXPECT_FALSE(points_->NameIsDirty());

    name->setText(QStringLiteral("Desk"));
    // Leaving the box commits the typed name just as Return does.
    Focus(name, QEvent::FocusOut);
    EXPECT_EQ(Points().Item(2).Name(), "Desk");
    EXPECT_EQ(List().item(1)->text(), "Desk");
    EXPECT_FALSE(points_->NameIsDirty());
}

TEST_F(ListeningPointsWindowTest, CheckedPointsAreDrawnInTheirCurveColours)
{
    // Flat levels 0, -12 and -24 put the three curves 12 dB apart, so entry n is found at -12 × (n
    // - 1) at band 12.
    StoreLevels({0.0f, -12.0f, -24.0f});
    for (int entry = 1; entry <= 3; ++entry) {
        const QColor expected = QColor::fromRgba(CurveColors::Color(entry));
        EXPECT_EQ(PixelAt(CurvePoint(12, -12.0f * static_cast<float>(entry - 1))), expected) << entry;
    }

    // An unchecked entry is neither drawn nor found by hit-testing, while the checked ones still
    // are.
    List().item(1)->setCheckState(Qt::Unchecked);
    EXPECT_NE(PixelAt(CurvePoint(12, -12.0f)), QColor::fromRgba(CurveColors::Color(2)));
    EXPECT_EQ(points_->EntryAt(CurvePoint(12, -12.0f)), 0);
    EXPECT_EQ(points_->EntryAt(CurvePoint(12, -24.0f)), 3);
}

TEST_F(ListeningPointsWindowTest, ThePointerNamesTheNearestCurvePointWithinReach)
{
    StoreLevels({0.0f, -12.0f, 0.0f});
    const QPointF on = CurvePoint(5, -12.0f);
    // The pointer sits 3 across and 4 down from the curve point, a distance of 5, close enough to
    // name Rear.
    Hover(on + QPointF(3, 4));
    EXPECT_FALSE(points_->lblTooltip()->isHidden());
    EXPECT_EQ(points_->lblTooltip()->text(), "Rear");
    const QPoint origin = points_->picResponse()->pos();
    // The hotspot marks the curve point itself, not the pointer.
    EXPECT_EQ(points_->shpHotspot()->geometry().center(), origin + on.toPoint());
    // The tooltip's right edge ends 5 pixels left of the pointer.
    EXPECT_EQ(points_->lblTooltip()->geometry().right() + 1, origin.x() + static_cast<int>(on.x()) + 3 - 5);

    // Two curves through the same points: the earlier entry keeps the name.
    Hover(CurvePoint(5, 0.0f));
    EXPECT_EQ(points_->lblTooltip()->text(), "Front");

    // Fifteen pixels below the curve point is beyond reach, so both the tooltip and the hotspot
    // hide.
    Hover(on + QPointF(0, 15));
    EXPECT_TRUE(points_->lblTooltip()->isHidden());
    EXPECT_TRUE(points_->shpHotspot()->isHidden());

    // With every entry unchecked, even a pointer right on a point finds nothing.
    for (int i = 0; i < List().count(); ++i)
        List().item(i)->setCheckState(Qt::Unchecked);
    Hover(on);
    EXPECT_TRUE(points_->lblTooltip()->isHidden());
}

TEST_F(ListeningPointsWindowTest, ResultsShorterThanTheListOrTheBandsDrawWhatTheyHave)
{
    // Only ten bands are given, so band 10 is found and band 11 has no point to find.
    StoreLevels({-6.0f}, 10);
    EXPECT_EQ(points_->EntryAt(CurvePoint(10, -6.0f)), 1);
    EXPECT_EQ(points_->EntryAt(CurvePoint(11, -6.0f)), 0);
    // The first point's NaN level draws nothing, while the second point's full set of bands is
    // found at band 11.
    StoreLevels({std::numeric_limits<float>::quiet_NaN(), -6.0f});
    EXPECT_EQ(points_->EntryAt(CurvePoint(11, -6.0f)), 2);
}

TEST_F(ListeningPointsWindowTest, TheWindowKeepsItsSmallestSize)
{
    QWidget* frame = points_->parentWidget();
    frame->resize(100, 50);
    // 6000 by 2000 twips at 15 twips a pixel.
    EXPECT_GE(points_->width(), 400);
    EXPECT_GE(points_->height(), 133);
    // The picture is kept the same size as its widget after the resize.
    EXPECT_EQ(points_->picResponse()->Picture().size(), points_->picResponse()->size());
}

TEST_F(ListeningPointsWindowTest, TheStartUpHidesTheListLoadingTheWindowUnseen)
{
    // Unloading defers deletion; sending the deferred deletes destroys the window so the host
    // reports none.
    host_.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(host_.Window(), nullptr);
    // Hiding the list loads a new window without showing its frame, and the registry counts it as
    // loaded.
    ListeningPointsWindow::SetListVisible(host_, false);
    auto* loaded = dynamic_cast<ListeningPointsWindow*>(host_.Window());
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(registry_.IsLoaded(ToolWindowId::ListeningPoints));
    EXPECT_FALSE(loaded->parentWidget()->isVisible());
    EXPECT_TRUE(loaded->lstListeningPoints()->isHidden());
    // Showing the list again reuses the window already loaded instead of creating another.
    ListeningPointsWindow::SetListVisible(host_, true);
    EXPECT_EQ(host_.Window(), loaded);
    EXPECT_FALSE(loaded->lstListeningPoints()->isHidden());
}

TEST_F(ListeningPointsWindowTest, AWindowLoadedUnseenIsNotOpenedAtTheNextStart)
{
    // Moving the frame before unloading stores a place whose first field reads 0, for a closed
    // window.
    points_->parentWidget()->move(30, 40);
    host_.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::string closedPlace = StoredPlace("Listening Points");
    ASSERT_EQ(closedPlace.substr(0, 2), "0,");

    ListeningPointsWindow::SetListVisible(host_, false);
    // Closing the main window while the listening-points window is loaded but unseen must leave
    // its stored place as a closed one.
    window_.Unload();
    EXPECT_EQ(StoredPlace("Listening Points"), closedPlace);
}

TEST_F(ListeningPointsWindowTest, ALayoutRecordsAWindowLoadedUnseenAsClosed)
{
    const std::string folder = Path("Layouts");
    window_.Layouts().SetLayoutFolder(folder);
    // Queues the name as the answer to the layout-name prompt, saves the layout, and returns the
    // line from the loaded-window key to the end of that line.
    const auto savedAs = [&](const std::string& name) {
        prompts_.QueueText(name);
        window_.Layouts().SaveCurrentLayout();
        std::ifstream in(fs::path(folder) / (name + ".layout"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t key = text.find("LISTENING_POINTS_WINDOW_LOADED");
        EXPECT_NE(key, std::string::npos) << text;
        return text.substr(key, text.find('\n', key) - key);
    };
    // An open window is recorded as loaded with Yes.
    EXPECT_NE(savedAs("Open").find("Yes"), std::string::npos);

    host_.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ListeningPointsWindow::SetListVisible(host_, false);
    ASSERT_TRUE(registry_.IsLoaded(ToolWindowId::ListeningPoints));
    const std::string unseen = savedAs("Unseen");
    EXPECT_NE(unseen.find("No"), std::string::npos) << unseen;
    EXPECT_EQ(unseen.find("Yes"), std::string::npos) << unseen;
}

TEST_F(ListeningPointsWindowTest, AnOpenWindowClosedWithTheMainWindowOpensAgain)
{
    // The window is still open when the main window closes, so its stored place begins with 1, and
    // it opens at the next start.
    window_.Unload();
    EXPECT_EQ(StoredPlace("Listening Points").substr(0, 2), "1,");
}

} // namespace
} // namespace polvane
