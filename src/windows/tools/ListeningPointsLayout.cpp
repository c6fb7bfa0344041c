/*
 * Works out, in pixels, where the listening-points window's controls go, using twip defaults
 * converted by the screen and the sizes the controls' fonts ask for. Measure gathers every size
 * into a Places record. Needed adds those sizes up into the least window size. LayOut spreads a
 * given inner size over three columns: the list with its two buttons, the graph, and three editor
 * rows. Both call Measure afresh, so a font change takes effect on the next call without any
 * stored state.
 */
#include "windows/tools/ListeningPointsLayout.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "model/Format.h"
#include "platform/ScreenInfo.h"
#include "plot/PlotCanvas.h"
#include "plot/PlotTransform.h"
#include "shell/options/FrequencyTable.h"
#include "windows/controls/ToolControls.h"

namespace polvane {

namespace {

// The twip places the font may grow: the graph's left edge and the editors' width; what
// is left beside them, the graph takes.
constexpr int kGraphLeft = 2280;
constexpr int kEditorWidth = 1900;
// How many frequency labels the narrowest graph still shows.
constexpr int kReadableFrequencyLabels = 3;

} // namespace

// Pixel sizes from one Measure call. All but graphWidth are used as they are; graphWidth is only
// the floor that Needed counts, and LayOut gives the graph whatever width is left.
struct ListeningPointsLayout::Places {
    int margin;
    int labelTop;
    int labelHeight;
    int controlTop;
    int gap;
    int listWidth;
    int buttonWidth;
    int buttonHeight;
    int boxHeight;
    int graphLeft;
    int graphWidth; // the least
    int editorGap;
    int editorWidth;
    int spinWidth;
    int bottom;
};

// Each size is the larger of a twip default and the control's own hint, so a small font keeps the
// twip layout and a large one pushes it out. For example, if PixelsX(950) gives 63 and the wider
// of Add and Delete hints 80, the buttons get 80.
ListeningPointsLayout::Places ListeningPointsLayout::Measure() const
{
    const ScreenInfo& screen = screen_;
    const Controls& c = controls_;
    const auto widest = [](std::initializer_list<const QWidget*> controls) {
        int width = 0;
        for (const QWidget* control : controls)
            width = std::max(width, control->sizeHint().width());
        return width;
    };
    Places p{};
    p.margin = screen.PixelsX(120);
    p.labelTop = screen.PixelsY(120);
    p.labelHeight = std::max(screen.PixelsY(240), c.listLabel->sizeHint().height());
    p.controlTop = p.labelTop + p.labelHeight;
    p.gap = screen.PixelsY(100);
    p.buttonWidth = std::max(screen.PixelsX(950), widest({c.add, c.remove}));
    p.buttonHeight = std::max(screen.PixelsY(375), c.add->minimumSizeHint().height());
    // Leaves room for both buttons side by side with a margin between them, since LayOut puts Add
    // at the list's left edge and Delete flush with its right edge.
    p.listWidth = std::max({screen.PixelsX(2000), widest({c.listLabel}), 2 * p.buttonWidth + p.margin});
    p.boxHeight = std::max(screen.PixelsY(315), std::max(c.name->minimumSizeHint().height(),
                                                  c.area->minimumSizeHint().height()));
    p.graphLeft = std::max(screen.PixelsX(kGraphLeft), p.margin + p.listWidth + screen.PixelsX(160));
    // The graph's caption whole, and room for the frequency labels of three bands: the
    // lowest, one in the middle and one high, so that the curves can be read.
    int widestFrequency = 0;
    // Bands are numbered from 1 to Count, and the widest label of all of them is taken, whichever
    // three end up drawn.
    for (int band = 1; band <= FrequencyTable::Count(); ++band)
        widestFrequency = std::max(
            widestFrequency, canvas_.MeasureText(Format::FormatFrequency(FrequencyTable::Frequency(band))).width());
    const PlotTransform::Margins graph = canvas_.GraphMargins();
    p.graphWidth = std::max(c.graphLabel->sizeHint().width(),
                            kReadableFrequencyLabels * widestFrequency + graph.left + graph.right);
    p.editorGap = screen.PixelsX(200);
    p.spinWidth = screen.PixelsX(300);
    const QLineEdit& position = *c.position;
    // Room to type the widest measurement, plus the box's minimum hint for its frame and padding.
    const int positionWidth = position.fontMetrics().horizontalAdvance(ToolControls::WidestMeasurement()) +
                              position.minimumSizeHint().width();
    // The position row shares its width with the spin box, so the column must also hold the typed
    // width plus spinWidth.
    p.editorWidth = std::max({screen.PixelsX(kEditorWidth), widest({c.nameLabel, c.areaLabel, c.positionLabel}),
                              positionWidth + p.spinWidth});
    p.bottom = screen.PixelsY(165);
    return p;
}

// The height comes from the editor column: a top gap and three rows of label, box and gap. With
// labelTop 8, labelHeight 16 and boxHeight 21, that is 8 + 3 × 45 = 143.
QSize ListeningPointsLayout::Needed() const
{
    const Places places = Measure();
    const int editorsBottom = places.labelTop + 3 * (places.labelHeight + places.boxHeight + places.labelTop);
    return QSize(places.graphLeft + places.graphWidth + places.editorGap + places.editorWidth + places.margin,
                 editorsBottom);
}

// Takes the window's inner size. On a window smaller than Needed, widths or heights that come out
// negative are placed as zero.
void ListeningPointsLayout::LayOut(int innerWidth, int innerHeight) const
{
    const Places p = Measure();
    const Controls& c = controls_;
    const auto place = [](QWidget* control, int left, int top, int width, int height) {
        control->setGeometry(left, top, std::max(0, width), std::max(0, height));
    };

    // The list takes the height the buttons, gap and bottom margin leave, but never less than one
    // box height.
    const int listHeight = std::max(p.boxHeight, innerHeight - p.controlTop - p.gap - p.buttonHeight - p.bottom);
    place(c.listLabel, p.margin, p.labelTop, p.listWidth, p.labelHeight);
    place(c.list, p.margin, p.controlTop, p.listWidth, listHeight);
    const int buttonTop = p.controlTop + listHeight + p.gap;
    place(c.add, p.margin, buttonTop, p.buttonWidth, p.buttonHeight);
    place(c.remove, p.margin + p.listWidth - p.buttonWidth, buttonTop, p.buttonWidth, p.buttonHeight);

    // What the list and the editors need beyond their twip widths comes off the graph.
    const int graphWidth = innerWidth - p.graphLeft - p.editorGap - p.editorWidth - p.margin;
    place(c.graphLabel, p.graphLeft, p.labelTop, std::max(0, graphWidth), p.labelHeight);
    place(c.graphBorder, p.graphLeft, p.controlTop, graphWidth, innerHeight - p.controlTop - p.labelTop);
    // The graph sits one pixel in from its border's top and bottom, so both of those frame lines
    // stay visible.
    place(c.graph, p.graphLeft, p.controlTop + 1, graphWidth, innerHeight - p.controlTop - p.labelTop - 2);

    // Uses the clamped graph width, so on a narrow window the editors start just past graphLeft
    // instead of sliding back over the list.
    const int editorLeft = p.graphLeft + std::max(0, graphWidth) + p.editorGap;
    int top = p.labelTop;
    for (auto [label, editor] : {std::pair<QWidget*, QWidget*>{c.nameLabel, c.name},
                                 std::pair<QWidget*, QWidget*>{c.areaLabel, c.area},
                                 std::pair<QWidget*, QWidget*>{c.positionLabel, c.position}}) {
        place(label, editorLeft, top, p.editorWidth, p.labelHeight);
        // Only the position box gives up spinWidth, to the spin box placed beside it after the
        // loop.
        const int width = editor == c.position ? p.editorWidth - p.spinWidth : p.editorWidth;
        place(editor, editorLeft, top + p.labelHeight, width, p.boxHeight);
        top += p.labelHeight + p.boxHeight + p.labelTop;
    }
    const QRect box = c.position->geometry();
    // QRect::right() is left + width − 1, so adding 1 puts the spin box against the position box's
    // right edge, at the same top and height.
    c.positionSpin->setGeometry(box.right() + 1, box.top(), p.spinWidth, box.height());
}

} // namespace polvane
