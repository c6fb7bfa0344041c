/*
 * Tests the array picture tool window against calculation results made by hand. The fixture opens
 * the window through the main window's View menu and shows it at a fixed size. Each redraw stores
 * results in the session and then calls UpdateInterface. Checks compare image pixels at plot
 * points, which Pixel converts through the window's canvas. Mouse moves go to the picture widget
 * and drive highlighting through hub_, while spy_ counts the highlights and clears that reach the
 * cell configurations slot.
 */
#include "windows/tools/ArrayPictureWindow.h"

#include <cmath>
#include <vector>

#include <QAction>
#include <QImage>
#include <QMdiSubWindow>

#include "../DrawingWindowTestSupport.h"
#include "../ToolWindowFixture.h"
#include "plot/OverlayMarker.h"
#include "windows/base/ToolWindowHost.h"

namespace polvane {
namespace {

using namespace drawing_test;

// A unit-square cell whose back lower corner is (x, y), aimed straight ahead (+x).
CellResult SquareCell(float x, float y, bool hit)
{
    // Corners follow the cell's aim. For x = 8, y = 8 the front is at x = 9, the centre is (8.5,
    // 8.5) and the source is (8.3, 8.5), so every path starts inside its own cell.
    CellResult r;
    r.TopFront = Point2D(x + 1, y + 1);
    r.BottomFront = Point2D(x + 1, y);
    r.BottomBack = Point2D(x, y);
    r.TopBack = Point2D(x, y + 1);
    r.Center = Point2D(x + 0.5f, y + 0.5f);
    r.Source = Point2D(x + 0.3f, y + 0.5f);
    r.Hit = hit;
    return r;
}

// An array picture of a venue with three cells, drawn from results made by hand: the cells
// stand one above the other at x = 8 with a gap of one unit, in a box of 20 x 10 units, the
// bumper well to their left and the hang line point in empty space at (16, 2).
class ArrayPictureWindowTest : public ToolWindowFixture {
protected:
    ArrayPictureWindowTest()
    {
        // Every drawing option starts off so that each test turns on only what it checks, and the
        // test colours give known values such as kPathHit and kCellFill.
        UseTestColours(options_);
        options_.SetShowSoundPaths(false);
        options_.SetShowCenterOfGravity(false);
        options_.SetShowCellNumbers(false);
        options_.SetShowCellSplayAngles(false);
        options_.SetShowCellPinningConfigurations(false);
        // The venue column gets three cells to match the three results stored below.
        LineArray& array = lifecycle_.Venue().LineArray();
        for (int i = 0; i < 3; ++i)
            array.Cells().Add();
        array.Bumper().SetLocation(Point2D(2, 9));
        // Highlights that reach the cell configurations slot land on spy_, which counts them.
        registry_.Register(ToolWindowId::CellConfigurations, &spy_);

        results_.ArrayMinX = 0;
        results_.ArrayMaxX = 20;
        results_.ArrayMinY = 0;
        results_.ArrayMaxY = 10;
        results_.HangLinePoint = Point2D(16, 2);
        // Cell 1 spans y 8 to 9, cell 2 spans 6 to 7 and cell 3 spans 4 to 5; only cell 1 hits.
        results_.CellResults = {SquareCell(8, 8, true), SquareCell(8, 6, false), SquareCell(8, 4, false)};
        session_.StoreResults(results_);

        // The host fills the slot before the menu action fires, so the window the action opens is
        // built by host_'s factory; the cast yields null if the host holds anything else.
        window_.SetToolWindowSlot(ToolWindowId::ArrayPicture, &host_);
        window_.findChild<QAction*>(QStringLiteral("mnuViewArrayPicture"))->trigger();
        picture_ = dynamic_cast<ArrayPictureWindow*>(host_.Window());
        ShowAtSize(*picture_, 460, 300);
    }
    // Unregistering in the destructor body runs while spy_ is still alive, so the registry keeps
    // no pointer to it afterwards.
    ~ArrayPictureWindowTest() override { registry_.Unregister(ToolWindowId::CellConfigurations, &spy_); }

    // Storing the results only updates the session; UpdateInterface then draws the picture from
    // them.
    void Redraw(const CalculationResults& results)
    {
        session_.StoreResults(results);
        picture_->UpdateInterface();
    }
    void Redraw() { Redraw(results_); }
    QImage Image() const { return picture_->picArray()->Picture(); }
    // The conversion uses the canvas as last drawn, so call it after any resize or redraw.
    QPointF Pixel(Point2D p) const { return {picture_->Canvas().ConvertX(p.x), picture_->Canvas().ConvertY(p.y)}; }
    void MoveTo(QPointF at) { SendMouse(*picture_->picArray(), QEvent::MouseMove, at, Qt::NoButton); }

    CalculationResults results_;
    HighlightSpy spy_;
    // The factory builds the window from the fixture's shared context.
    ToolWindowHost host_{context_, [](ToolWindowContext& context) { return new ArrayPictureWindow(context); }};
    ArrayPictureWindow* picture_ = nullptr;
};

TEST_F(ArrayPictureWindowTest, IsTheArrayPictureToolWindowWithItsControls)
{
    EXPECT_EQ(picture_->objectName(), "frmArrayPicture");
    EXPECT_EQ(picture_->windowTitle(), "Array Picture");
    EXPECT_EQ(picture_->picArray()->objectName(), "picArray");
    EXPECT_EQ(picture_->linSoundPath()->objectName(), "linSoundPath");
    EXPECT_EQ(picture_->linSoundPath()->LineWidth(), 2);
    // The marker stays hidden until a cell is highlighted.
    EXPECT_FALSE(picture_->linSoundPath()->isVisible());
    // The picture fills the window.
    EXPECT_EQ(picture_->picArray()->size(), picture_->size());
    EXPECT_EQ(Image().size(), picture_->picArray()->size());
}

// A place stored far beyond the 1280 x 1024 screen (a hand edit, a removed monitor) must not
// make a window, or a drawing surface, larger than the screen, nor put it out of reach.
TEST_F(ArrayPictureWindowTest, AStoredPlaceBeyondTheScreenIsHeldOnIt)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(picture_->parentWidget());
    ASSERT_NE(frame, nullptr);
    // Both strings push values to the limits of int, so any overflow from adding a position to a
    // size would also surface here.
    for (const char* stored : {"1,2147483647,2147483647,2147483647,2147483647",
                               "1,-2147483648,-2147483648,300000,300000"}) {
        store_.SaveSetting(SettingsStore::kWindowPositions, "Array Picture", stored);
        // ShowWindows applies the stored place, and processing events lets the resulting moves and
        // resizes settle before the checks.
        window_.ShowWindows();
        QApplication::processEvents();
        picture_->UpdateInterface();
        EXPECT_LE(frame->width(), 1280) << stored;
        EXPECT_LE(frame->height(), 1024) << stored;
        EXPECT_GE(frame->x(), 0) << stored;
        EXPECT_GE(frame->y(), 0) << stored;
        EXPECT_LE(frame->x() + frame->width(), 1280) << stored;
        EXPECT_LE(frame->y() + frame->height(), 1024) << stored;
        EXPECT_LE(Image().width(), 1280) << stored;
        EXPECT_LE(Image().height(), 1024) << stored;
    }
}

TEST_F(ArrayPictureWindowTest, KeepsEachCellsSoundPathFromItsSourceTenUnitsAlongItsAim)
{
    ASSERT_TRUE(picture_->Drawn());
    ASSERT_EQ(picture_->PathCount(), 3);
    // Paths are numbered from 1. Cell 1 runs from (8.3, 8.5) to (18.5, 8.5), its centre moved 10
    // units along +x, and the match must be within a thousandth of a pixel.
    for (int i = 1; i <= 3; ++i) {
        const CellResult& r = results_.CellResults[static_cast<std::size_t>(i - 1)];
        const QPointF start = Pixel(r.Source);
        const QPointF end = Pixel(Point2D(r.Center.x + 10, r.Center.y));
        EXPECT_NEAR(picture_->PathStart(i).x(), start.x(), 1e-3) << i;
        EXPECT_NEAR(picture_->PathStart(i).y(), start.y(), 1e-3) << i;
        EXPECT_NEAR(picture_->PathEnd(i).x(), end.x(), 1e-3) << i;
        EXPECT_NEAR(picture_->PathEnd(i).y(), end.y(), 1e-3) << i;
    }
}

TEST_F(ArrayPictureWindowTest, PointingAtACellHighlightsItOnceAndEmptySpaceClearsIt)
{
    const QPointF third = picture_->PathStart(3);
    // This offset is 5 pixels from cell 3's source, well within the 15-pixel reach tested below.
    MoveTo(third + QPointF(4, -3));
    EXPECT_EQ(hub_.HighlightedCell(), 3);
    EXPECT_EQ(spy_.highlights, 1);
    OverlayMarker* marker = picture_->linSoundPath();
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->P1(), third);
    EXPECT_EQ(marker->P2(), picture_->PathEnd(3));
    // The "Selected item" colour without its alpha.
    EXPECT_EQ(marker->Color(), QColor(10, 20, 30));

    // Staying on the same cell calls nobody again.
    MoveTo(third + QPointF(-2, 5));
    // Both of these moves still find cell 3, so no further highlight and no clear is sent.
    MoveTo(third);
    EXPECT_EQ(spy_.highlights, 1);
    EXPECT_EQ(spy_.clears, 0);

    // Moving straight from one cell to another switches the highlight without passing through
    // empty space.
    MoveTo(picture_->PathStart(1));
    EXPECT_EQ(hub_.HighlightedCell(), 1);
    EXPECT_EQ(marker->P1(), picture_->PathStart(1));

    // Plot point (1, 1) lies well away from every source.
    MoveTo(Pixel(Point2D(1, 1)));
    EXPECT_EQ(hub_.HighlightedCell(), 0);
    EXPECT_FALSE(marker->isVisible());
    const int clears = spy_.clears;
    EXPECT_GE(clears, 1);
    // A second move through empty space sends no further clear, because the highlight is already
    // gone.
    MoveTo(Pixel(Point2D(2, 1)));
    EXPECT_EQ(spy_.clears, clears);
}

TEST_F(ArrayPictureWindowTest, TheHotCellIsTheNearestWithinFifteenPixelsTheLowerOnATie)
{
    const QPointF second = picture_->PathStart(2);
    struct Case {
        QPointF offset;
        int hot;
    };
    const std::vector<Case> cases = {
        {{0, 0}, 2}, {{15, 0}, 2}, {{0, -15}, 2}, {{9, 12}, 2}, {{15.5f, 0}, 0}, {{11, 11}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picture_->GetHotCell(static_cast<float>((second + c.offset).x()),
                                       static_cast<float>((second + c.offset).y())),
                  c.hot)
            << c.offset.x() << ", " << c.offset.y();

    // Cells 2 and 3 with the same source: the lower number wins.
    CalculationResults same = results_;
    // Cell 3 now shares cell 2's source, so PathStart(3) is equally near both cells.
    same.CellResults[2].Source = same.CellResults[1].Source;
    Redraw(same);
    MoveTo(picture_->PathStart(3) + QPointF(3, 3));
    EXPECT_EQ(hub_.HighlightedCell(), 2);
}

TEST_F(ArrayPictureWindowTest, TheHighlightMarkerMovesOnlyThroughTheHighlight)
{
    hub_.HighlightCell(2);
    OverlayMarker* marker = picture_->linSoundPath();
    ASSERT_TRUE(marker->isVisible());
    const QPointF from = marker->P1();

    // A redraw at another size neither moves nor hides the marker.
    ShowAtSize(*picture_, 300, 260);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->P1(), from);

    hub_.ClearHighlightedCell();
    EXPECT_FALSE(marker->isVisible());
    // A redraw does not bring back a marker that the clear hid.
    Redraw();
    EXPECT_FALSE(marker->isVisible());
}

TEST_F(ArrayPictureWindowTest, ResultsShorterThanTheColumnDrawAndPointOnlyTheCellsTheyHold)
{
    // The venue now has four cells while the results below hold two, so paths follow the results.
    lifecycle_.Venue().LineArray().Cells().Add();
    CalculationResults stale = results_;
    stale.CellResults.resize(2);
    Redraw(stale);
    EXPECT_EQ(picture_->PathCount(), 2);
    // Nothing answers at the third cell's old source.
    EXPECT_EQ(picture_->GetHotCell(static_cast<float>(Pixel(results_.CellResults[2].Source).x()),
                                   static_cast<float>(Pixel(results_.CellResults[2].Source).y())),
              0);
    // Another window highlights a cell this drawing has no path for.
    hub_.HighlightCell(4);
    EXPECT_FALSE(picture_->linSoundPath()->isVisible());

    // Empty results leave no paths at all.
    Redraw(CalculationResults{});
    EXPECT_EQ(picture_->PathCount(), 0);
}

TEST_F(ArrayPictureWindowTest, SoundPathsTakeTheHitOrMissColourWhateverTheMissesOption)
{
    options_.SetShowSoundPaths(true);
    // The path colour follows each cell's Hit flag in both states of the misses option.
    for (const bool misses : {false, true}) {
        options_.SetShowSoundPathMisses(misses);
        Redraw();
        const QImage image = Image();
        // Between the cells' fronts and the ends of their paths.
        EXPECT_TRUE(ColourNear(image, Pixel(Point2D(14, 8.5f)), kPathHit)) << misses;
        EXPECT_TRUE(ColourNear(image, Pixel(Point2D(14, 6.5f)), kPathMiss)) << misses;
        EXPECT_TRUE(ColourNear(image, Pixel(Point2D(14, 4.5f)), kPathMiss)) << misses;
        // The cell covers its own part of the path.
        EXPECT_EQ(drawing_test::Pixel(image, Pixel(Point2D(8.7f, 6.5f))), kCellFill);
    }
    options_.SetShowSoundPaths(false);
    Redraw();
    // With paths off, the miss colour is gone from the same point.
    EXPECT_FALSE(ColourNear(Image(), Pixel(Point2D(14, 6.5f)), kPathMiss));
}

TEST_F(ArrayPictureWindowTest, TheArrayCentreOfGravityShowsOnlyForAFlownArrayOnTwoPoints)
{
    options_.SetShowCenterOfGravity(true);
    using enum ConfigurationCode;
    using enum RiggingCode;
    struct Case {
        ConfigurationCode configuration;
        RiggingCode rigging;
        bool shown;
    };
    // Only a flown array hung on two points gets the cross.
    const std::vector<Case> cases = {{Flown, DualPoint, true}, {GroundStacked, DualPoint, false}, {Flown, SinglePoint, false}};
    LineArray& array = lifecycle_.Venue().LineArray();
    // The hang line point at (16, 2) lies in empty space, so the cross colour there can come only
    // from the centre of gravity cross.
    const QPointF hang = Pixel(results_.HangLinePoint);
    for (const Case& c : cases) {
        array.SetConfiguration(c.configuration);
        array.Bumper().SetRigging(c.rigging);
        Redraw();
        const QImage image = Image();
        // The two points 4 pixels down and to either side fall on the cross's two diagonal arms.
        EXPECT_EQ(ColourNear(image, hang + QPointF(4, 4), kCenterOfGravity), c.shown)
            << static_cast<int>(c.configuration) << static_cast<int>(c.rigging);
        EXPECT_EQ(ColourNear(image, hang + QPointF(-4, 4), kCenterOfGravity), c.shown)
            << static_cast<int>(c.configuration) << static_cast<int>(c.rigging);
    }
    // With the option off, even the flown dual-point case draws no cross.
    options_.SetShowCenterOfGravity(false);
    array.SetConfiguration(ConfigurationCode::Flown);
    array.Bumper().SetRigging(RiggingCode::DualPoint);
    Redraw();
    EXPECT_FALSE(ColourNear(Image(), hang, kCenterOfGravity, 5));
}

TEST_F(ArrayPictureWindowTest, CellCrossesGiveWayToCellNumbers)
{
    // A see-through cell shows what lies under it.
    options_.Colors().SetColor(ColorTable::kCellFill, ArgbColor::MakeARGB(0, 0, 0, 0));
    // RefreshGraphicsObjects makes the window pick up the changed fill colour before the next
    // redraw.
    picture_->RefreshGraphicsObjects();
    lifecycle_.Venue().LineArray().SetConfiguration(ConfigurationCode::GroundStacked); // no array cross
    options_.SetShowCenterOfGravity(true);
    Redraw();
    const QPointF source = picture_->PathStart(2);
    // With the fill transparent, the centre of gravity cross drawn at cell 2's source shows
    // through.
    EXPECT_TRUE(ColourNear(Image(), source + QPointF(3, 3), kCenterOfGravity));
    EXPECT_TRUE(ColourNear(Image(), source + QPointF(-3, 3), kCenterOfGravity));

    options_.SetShowCellNumbers(true);
    Redraw();
    const QImage numbered = Image();
    EXPECT_FALSE(ColourNear(numbered, source + QPointF(3, 3), kCenterOfGravity));
    // The number's circle of radius 7, outlined in the cell edge colour.
    EXPECT_TRUE(ColourNear(numbered, source + QPointF(0, -7), kCellEdge));
    EXPECT_TRUE(ColourNear(numbered, source + QPointF(0, 7), kCellEdge));
    // With numbers shown, turning the centre of gravity option off leaves the image identical, so
    // no cross is drawn under a number.
    options_.SetShowCenterOfGravity(false);
    Redraw();
    EXPECT_EQ(Image(), numbered);
}

TEST_F(ArrayPictureWindowTest, SplayAnglesTakePrecedenceOverPinning)
{
    Redraw();
    const QImage plain = Image();
    options_.SetShowCellSplayAngles(true);
    Redraw();
    const QImage splays = Image();
    options_.SetShowCellPinningConfigurations(true);
    Redraw();
    const QImage both = Image();
    options_.SetShowCellSplayAngles(false);
    Redraw();
    const QImage pins = Image();

    EXPECT_NE(splays, plain);
    // With both options on, the image matches splay angles alone, so pinning is not drawn at all.
    EXPECT_EQ(both, splays);
    EXPECT_NE(pins, splays);
    EXPECT_NE(pins, plain);
    // Cell 1's label ends at its top back corner, left of the cell (text may be smoothed,
    // so any ink counts).
    const QPointF label = Pixel(results_.CellResults[0].TopBack) + QPointF(-8, 0);
    EXPECT_TRUE(InkNear(splays, label, 5));
    EXPECT_FALSE(InkNear(plain, label, 5));
    // Cell 2's ends at the back joint between it and cell 1 (halfway between cell 2's top
    // back corner and cell 1's bottom back one), centred on it.
    const QPointF joint = Pixel(results_.CellResults[1].TopBack.MidPointWith(results_.CellResults[0].BottomBack));
    QRect ink;
    // The box is 60 pixels wide, ends at the joint's x and spans 12 pixels above and below it.
    const QRect beside(static_cast<int>(joint.x()) - 60, static_cast<int>(joint.y()) - 12, 60, 25);
    for (int y = beside.top(); y <= beside.bottom(); ++y)
        for (int x = beside.left(); x <= beside.right(); ++x)
            if (splays.pixel(x, y) != plain.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    // The label's right edge comes within 4 pixels of the joint.
    EXPECT_GE(ink.right(), joint.x() - 4);
    EXPECT_NEAR(ink.center().y(), joint.y(), 2);
}

TEST_F(ArrayPictureWindowTest, AWindowTooSmallForAPlotDrawsNothingAndIgnoresTheMouse)
{
    // A window of its own, whose first drawing has no room inside the 3-pixel margins.
    ArrayPictureWindow small(context_);
    small.show();
    small.resize(5, 5);
    QApplication::processEvents();
    ASSERT_EQ(small.picArray()->size(), QSize(5, 5));
    small.UpdateInterface();
    EXPECT_FALSE(small.Drawn());
    EXPECT_TRUE(small.picArray()->Picture().isNull());
    // Without a drawing, the mouse move finds no cell and highlights nothing.
    SendMouse(*small.picArray(), QEvent::MouseMove, QPointF(2, 2), Qt::NoButton);
    EXPECT_EQ(hub_.HighlightedCell(), 0);
}

TEST_F(ArrayPictureWindowTest, NewColoursReachTheDrawingAndTheMarker)
{
    constexpr std::uint32_t kNewFill = ArgbColor::MakeARGB(255, 1, 2, 3);
    options_.Colors().SetColor(ColorTable::kCellFill, kNewFill);
    options_.Colors().SetColor(ColorTable::kSelectedItem, ArgbColor::MakeARGB(255, 200, 100, 50));
    // The hub spreads the colour change to every open window, this one included.
    hub_.RefreshAllGraphicsObjects();
    Redraw();
    // Because the fill is opaque, the pixel inside cell 2 equals the new fill exactly.
    EXPECT_EQ(drawing_test::Pixel(Image(), Pixel(Point2D(8.7f, 6.5f))), kNewFill);
    // The marker takes the selected item colour without its alpha.
    EXPECT_EQ(picture_->linSoundPath()->Color(), QColor(200, 100, 50));
}

} // namespace
} // namespace polvane
