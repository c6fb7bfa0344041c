/*
 * Shows the line array's cells as a grid of rows, one row per cell up to kRowCount, with each
 * cell's type, aim angle, throw, pinning, splay and attenuation, and keeps the window sized to the
 * rows it shows. Every edit changes the live Cells of the current venue and then reports it
 * through Changed, so the rest of the program recomputes the results. Those edits come from the
 * count box and its arrows, the splay and attenuation arrows of each row, and the Type, Splay and
 * Attenuation links. A link click runs PopupList, which fills one of the main window's popup menus
 * with captions and values and remembers the row. The main window later calls SetCellType,
 * SetSplay or SetAttenuationVal with the chosen item number, and AfterChoice applies that item's
 * value to the remembered cell. UpdateInterface refreshes every row from the cells and the last
 * results, and FitRows sizes the scrolled rows within the room the window is given.
 */
#include "windows/tools/CellConfigurationsWindow.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "engine/Environment.h"
#include "model/Format.h"
#include "platform/Prompts.h"
#include "model/ProductTables.h"
#include "platform/ScreenInfo.h"
#include "shell/commands/AutoConfigureRunner.h"
#include "shell/options/AppTitle.h"
#include "shell/options/Options.h"
#include "shell/session/Session.h"
#include "shell/session/UpdateHub.h"
#include "shell/session/VenueLifecycle.h"
#include "windows/base/ArrowKeys.h"
#include "windows/base/EditBox.h"
#include "windows/controls/LinkLabel.h"
#include "windows/controls/TextContrast.h"

namespace polvane {

namespace {

// The captions of the count buttons and of every row's splay and attenuation step buttons.
const QString kUpArrow = QStringLiteral("\u2191");
const QString kDownArrow = QStringLiteral("\u2193");

// Halves to even, as a count typed into the box is read. (A text without a number never
// gets here: the box shows the count again.)
float CountBound(float typed)
{
    // std::clamp would hand a NaN back unchanged, so NaN is bound to the least count here rather
    // than left to the clamp.
    if (std::isnan(typed))
        return CellConfigurationsWindow::kMinCells;
    // nearbyint in the default rounding mode rounds halves to even: 6.5 becomes 6 and 7.5 becomes
    // 8. The whole number is then held within kMinCells..kMaxCells, so a typed count above the top
    // becomes kMaxCells.
    const float whole = std::nearbyint(typed);
    return std::clamp(whole, static_cast<float>(CellConfigurationsWindow::kMinCells),
                      static_cast<float>(CellConfigurationsWindow::kMaxCells));
}

// The rows keep their own shadings whatever the desktop's palette, and so the texts on
// them keep colours of their own that read plainly on both shadings: black, the highlight
// and the grey of a throw that meets nothing as ordinary text, the grid greyed while
// Auto-Configure runs a little less.
const QColor kOddRow(255, 255, 255);
// Even-numbered rows take this grey and odd rows white (see BuildRow), so neighbouring rows can be
// told apart.
const QColor kEvenRow(204, 204, 204);
const QColor kRowText(0, 0, 0);

// Passes both row shadings to TextContrast::Readable, so that the colour used reads on odd and
// even rows alike, to at least the given contrast.
QColor OnRows(const QColor& wished, double least)
{
    return TextContrast::Readable(wished, {kOddRow, kEvenRow}, least);
}

// The ink of a throw shown as kInfinite, a throw that meets nothing (see ColourThrow).
QColor GreyText() { return OnRows(QColor(128, 128, 128), TextContrast::kReadable); }
// The disabled ink of every row text (see SetRowInk), seen while the grid is greyed.
QColor GreyedText() { return OnRows(QColor(190, 190, 190), TextContrast::kGreyedReadable); }

} // namespace

// grid_ is an optional built in place so that changeEvent can rebuild it with new measures.
// CreateGraphicsObjects runs before BuildRows because every link label is given highlight_ when it
// is made.
CellConfigurationsWindow::CellConfigurationsWindow(ToolWindowContext& context, QWidget* parent)
    : ToolWindow(ToolWindowId::CellConfigurations, context, parent),
      grid_(std::in_place, *this, context.screen, QString::fromUtf8(kInfinite))
{
    CreateGraphicsObjects();

    // The button only calls the context's runAutoConfigure; an empty function makes a click do
    // nothing.
    cmdAutodesign_ = new QPushButton(QStringLiteral("Auto-Configure"), this);
    cmdAutodesign_->setObjectName(QStringLiteral("cmdAutodesign"));
    connect(cmdAutodesign_, &QPushButton::clicked, this, [this] {
        Guard("cmdAutodesign_Click", [this] {
            if (Context().runAutoConfigure)
                Context().runAutoConfigure();
        });
    });
    // Hidden until UpdateInterface finds GodMode on; the Auto-Configure button is narrowed to
    // leave it room.
    cmdExtras_ = new QPushButton(QStringLiteral("+"), this);
    cmdExtras_->setObjectName(QStringLiteral("cmdExtras"));
    cmdExtras_->hide();
    connect(cmdExtras_, &QPushButton::clicked, this, [this] {
        Guard("cmdExtras_Click", [this] {
            if (Context().popupMenus == nullptr)
                return;
            QMenu* extras = Context().popupMenus->PopupMenu(MainWindow::Popup::Extras);
            // Right-aligned at the button's left edge, level with its top.
            const QPoint corner = cmdExtras_->mapToGlobal(QPoint(0, 0));
            // Subtracting the menu's width puts its right edge at the button's left edge.
            extras->popup(QPoint(corner.x() - extras->sizeHint().width(), corner.y()));
        });
    });

    countLabel_ = new QLabel(QStringLiteral("Count:"), this);
    txtCellCount_ = new QLineEdit(this);
    txtCellCount_->setObjectName(QStringLiteral("txtCellCount"));
    cmdCellCountUp_ = new QPushButton(kUpArrow, this);
    cmdCellCountUp_->setObjectName(QStringLiteral("cmdCellCountUp"));
    cmdCellCountDown_ = new QPushButton(kDownArrow, this);
    cmdCellCountDown_->setObjectName(QStringLiteral("cmdCellCountDown"));
    connect(cmdCellCountUp_, &QPushButton::clicked, this,
            [this] { Guard("cmdCellCountUp_Click", [this] { CountUp(); }); });
    connect(cmdCellCountDown_, &QPushButton::clicked, this,
            [this] { Guard("cmdCellCountDown_Click", [this] { CountDown(); }); });
    // The arrow keys in the count box step through StepShownCount, not through CountUp or
    // CountDown directly, so a count typed but not yet taken is where the step starts.
    new ArrowKeys(*txtCellCount_, [this](int direction) {
        // As the arrow button would, a disabled one doing nothing.
        if ((direction > 0 ? cmdCellCountUp_ : cmdCellCountDown_)->isEnabled())
            Guard(direction > 0 ? "cmdCellCountUp_Click" : "cmdCellCountDown_Click",
                  [this, direction] { StepShownCount(direction); });
    });
    // The count box is bound through EditBox: typed text is bound by CountBound, the bound count
    // resizes the column, and the last function gives the text shown back in the box, the column's
    // real count.
    countBox_ = std::make_unique<EditBox>(
        *txtCellCount_, *this, "txtCellCount", UpdateScope::Results,
        BoundValue{&CountBound, [this](float count) { ResizeColumn(static_cast<int>(count)); },
                   [this] { return std::to_string(CellColumn().Count()); }});

    using GridColumn = CellGridGeometry::Column;
    // Each caption is paired with its grid column, which PlaceControls uses to place it.
    const std::pair<const char*, GridColumn> headers[] = {
        {"#", GridColumn::Number},         {"Type", GridColumn::Type},       {"Angle", GridColumn::Angle},
        {"Throw", GridColumn::Throw},      {"Pinning", GridColumn::Pinning}, {"Splay", GridColumn::Splay},
        {"Atten", GridColumn::Attenuation},
    };
    for (const auto& [text, column] : headers)
        headers_.emplace_back(new QLabel(QString::fromUtf8(text), this), column);

    // The rows scroll in a view of their own below the headers, so that the count row and
    // the headers stay in sight while they scroll.
    rowsView_ = new QScrollArea(this);
    rowsView_->setObjectName(QStringLiteral("rowsView"));
    rowsView_->setFrameShape(QFrame::NoFrame);
    rowsView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowsView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not resizable: the pane keeps the fixed size that FitRows gives it, the height of all shown
    // rows, instead of being stretched to the view, and the view scrolls over it.
    rowsView_->setWidgetResizable(false);
    rowsPane_ = new QWidget;
    rowsPane_->setObjectName(QStringLiteral("rowsPane"));
    rowsPane_->setBackgroundRole(QPalette::Window);
    rowsPane_->setAutoFillBackground(true);
    rowsView_->setWidget(rowsPane_);
    rowsView_->viewport()->setBackgroundRole(QPalette::Window);
    // The view itself takes no focus; a row's control that takes it is scrolled into sight.
    rowsView_->setFocusPolicy(Qt::NoFocus);
    // Listens to focus changes across the whole application. Whenever focus lands on a widget
    // inside the pane, that widget is scrolled into sight with no margin.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && rowsPane_->isAncestorOf(now))
            rowsView_->ensureWidgetVisible(now, 0, 0);
    });

    // The rows must exist before PlaceControls, which places every row widget and then fits the
    // window.
    BuildRows();
    PlaceControls();

    // Makes this window the one the main window's cell popup choices are sent to; the destructor
    // takes it back.
    if (Context().popupMenus != nullptr)
        Context().popupMenus->SetCellPopupTarget(this);
}

CellConfigurationsWindow::~CellConfigurationsWindow()
{
    // The main window outlives this one: its menus must no longer reach it.
    if (Context().popupMenus != nullptr)
        Context().popupMenus->SetCellPopupTarget(nullptr);
}

void CellConfigurationsWindow::CreateGraphicsObjects()
{
    // The link highlight colour, adjusted to read on both row shadings; used to mark the
    // highlighted cell and the label whose menu is open.
    highlight_ = OnRows(LinkLabel::HighlightColor(), TextContrast::kReadable);
}

void CellConfigurationsWindow::BuildRows()
{
    // rows_ is indexed by row number from 1, so its element 0 is never built.
    for (int index = 1; index <= kRowCount; ++index)
        BuildRow(index);
}

void CellConfigurationsWindow::BuildRow(int index)
{
    Row& row = rows_[static_cast<std::size_t>(index)];
    // The row's widgets are named with the row number in brackets, e.g. "lblCellType(3)" for row
    // 3.
    const QString suffix = QStringLiteral("(%1)").arg(index);
    const auto name = [&suffix](QWidget* widget, const char* base) {
        widget->setObjectName(QString::fromUtf8(base) + suffix);
    };

    // Shapes first, so that they lie beneath the row's labels and buttons.
    const QColor back = index % 2 == 0 ? kEvenRow : kOddRow;
    // Two shading frames of the same colour per row; the grid gives each its own rectangle through
    // Shading(index, false) and Shading(index, true).
    for (auto [shape, base] : {std::pair{&row.background, "ShapeBkg"}, std::pair{&row.background2, "ShapeBkg2"}}) {
        *shape = new QFrame(rowsPane_);
        name(*shape, base);
        (*shape)->setAutoFillBackground(true);
        QPalette palette = (*shape)->palette();
        palette.setColor(QPalette::Window, back);
        (*shape)->setPalette(palette);
    }

    const auto label = [&](const char* base) {
        auto* widget = new QLabel(rowsPane_);
        name(widget, base);
        SetRowInk(*widget);
        return widget;
    };
    const auto link = [&](const char* base, Column column) {
        // A link opens PopupList for its column and row. A link's normal text is kRowText and its
        // highlight is highlight_.
        auto* widget = new LinkLabel(rowsPane_, &AutoConfigureRunner::IsAutoCalculating);
        name(widget, base);
        SetRowInk(*widget);
        widget->SetColors(kRowText, highlight_);
        connect(widget, &LinkLabel::clicked, this, [this, base, column, index] {
            Guard(std::string(base) + "_Click", [this, column, index] { PopupList(column, index); });
        });
        return widget;
    };
    // step is a Cell member function, such as &Cell::IncreaseSplay, applied to the row's cell by
    // StepCell.
    const auto button = [&](const char* base, const QString& arrow, void (Cell::*step)()) {
        auto* widget = new QPushButton(arrow, rowsPane_);
        name(widget, base);
        connect(widget, &QPushButton::clicked, this, [this, base, step, index] {
            Guard(std::string(base) + "_Click", [this, step, index] { StepCell(index, step); });
        });
        return widget;
    };

    row.number = label("lblCellNumber");
    row.number->setText(QString::number(index));
    row.type = link("lblCellType", Column::Type);
    row.angle = label("lblCellAngle");
    row.throwDistance = label("lblCellThrow");
    row.pinning = label("lblCellPinning");
    row.splay = link("lblCellSplay", Column::Splay);
    row.splayUp = button("cmdSplayUp", kUpArrow, &Cell::IncreaseSplay);
    row.splayDown = button("cmdSplayDown", kDownArrow, &Cell::DecreaseSplay);
    row.attenuation = link("lblCellAttenuation", Column::Attenuation);
    row.attenUp = button("cmdAttenUp", kUpArrow, &Cell::IncreaseAtten);
    row.attenDown = button("cmdAttenDown", kDownArrow, &Cell::DecreaseAtten);
}

// The top of row 1's shading in window coordinates, which is where the scroll view begins.
int CellConfigurationsWindow::RowsTop() const { return grid_->Shading(1, false).top(); }

void CellConfigurationsWindow::PlaceControls()
{
    const CellGridGeometry& grid = *grid_;
    // The Auto-Configure button's width depends on whether the extras button is shown beside it.
    cmdAutodesign_->setGeometry(grid.Autodesign(!cmdExtras_->isHidden()));
    cmdExtras_->setGeometry(grid.Extras());
    countLabel_->setGeometry(grid.CountLabel());
    txtCellCount_->setGeometry(grid.CountBox());
    cmdCellCountUp_->setGeometry(grid.CountUp());
    cmdCellCountDown_->setGeometry(grid.CountDown());
    // A header ends where the rows begin, its text on its foot.
    for (const auto& [header, column] : headers_) {
        QRect place = grid.Header(column, header->sizeHint().width());
        // A header that reaches into the rows is cut off one pixel above them.
        place.setBottom(std::min(place.bottom(), RowsTop() - 1));
        header->setGeometry(place);
        header->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }

    // In the rows' view, row 1 starts at the top.
    const QPoint up(0, -RowsTop());
    using GridColumn = CellGridGeometry::Column;
    // The grid's rectangles are in window coordinates while the row widgets live in the pane, so
    // each one is moved up by RowsTop. For example, with RowsTop 40 a label at window y 52 lands
    // at pane y 12.
    for (int index = 1; index <= kRowCount; ++index) {
        const Row& row = rows_[static_cast<std::size_t>(index)];
        for (const auto& [label, column] : std::initializer_list<std::pair<QLabel*, GridColumn>>{
                 {row.number, GridColumn::Number},     {row.type, GridColumn::Type},
                 {row.angle, GridColumn::Angle},       {row.throwDistance, GridColumn::Throw},
                 {row.pinning, GridColumn::Pinning},   {row.splay, GridColumn::Splay},
                 {row.attenuation, GridColumn::Attenuation}})
            label->setGeometry(grid.Label(index, column).translated(up));
        for (const auto& [button, column] : std::initializer_list<std::pair<QPushButton*, GridColumn>>{
                 {row.splayUp, GridColumn::SplayUp},
                 {row.splayDown, GridColumn::SplayDown},
                 {row.attenUp, GridColumn::AttenUp},
                 {row.attenDown, GridColumn::AttenDown}})
            button->setGeometry(grid.Button(index, column).translated(up));
        row.background->setGeometry(grid.Shading(index, false).translated(up));
        row.background2->setGeometry(grid.Shading(index, true).translated(up));
    }
    // The placement of the rows decides the pane's height, so the window is fitted last.
    FitRows();
}

void CellConfigurationsWindow::FitRows()
{
    const CellGridGeometry& grid = *grid_;
    // The width always allows for the extras button, shown or not, so that showing it does not
    // widen the window.
    const int width = grid.WindowWidth(grid.Extras(), grid.Autodesign(false));
    const int rowsTop = RowsTop();
    const int whole = grid.WindowHeight(shownRows_);
    // However short the work area, the count row, the headers and one row stay.
    const int height = std::max(grid.WindowHeight(1), std::min(whole, RoomForContent()));
    const bool scrolls = height < whole;
    const int bar = scrolls ? rowsView_->verticalScrollBar()->sizeHint().width() : 0;
    // The pane always holds every shown row; only the view over it is cut short.
    rowsPane_->setFixedSize(width, whole - rowsTop);
    rowsView_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    rowsView_->setGeometry(0, rowsTop, width + bar, height - rowsTop);
    // A refresh that leaves the window's size as it was leaves its frame alone.
    const QSize size(width + bar, height);
    if (size == minimumSize() && size == maximumSize())
        return;
    // The frame is grown for the new size before the window is fixed to it and then fitted around
    // it.
    GrowFrameFor(size);
    setFixedSize(size);
    FitFrame();
}

void CellConfigurationsWindow::changeEvent(QEvent* event)
{
    // A font or style change alters the grid's measures, so the geometry is rebuilt in place with
    // the same arguments and every control is placed again.
    ToolWindow::changeEvent(event);
    // (Before the controls exist, there is nothing to place.)
    if ((event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange) || rowsView_ == nullptr)
        return;
    Guard("Form_Resize", [this] {
        grid_.emplace(*this, Context().screen, QString::fromUtf8(kInfinite));
        PlaceControls();
    });
}

// The room available to the window changed, so the same rows are fitted again.
void CellConfigurationsWindow::RoomChanged() { FitRows(); }

int CellConfigurationsWindow::WholeContentHeight() const { return grid_->WindowHeight(shownRows_); }

int CellConfigurationsWindow::LeastContentHeight() const
{
    // For example, with 10 rows shown this is the height of kMinCells rows; with 2 rows shown it
    // is the height of those 2.
    return grid_->WindowHeight(std::min(shownRows_, kMinCells));
}

int CellConfigurationsWindow::ScrollBarWidth() const { return rowsView_->verticalScrollBar()->sizeHint().width(); }

bool CellConfigurationsWindow::ScrollsContent() const
{
    // Reads the policy FitRows sets, which is on only while the rows do not fit.
    return rowsView_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

const CellConfigurationsWindow::Row& CellConfigurationsWindow::RowAt(int row) const
{
    // The message names the grid's range of rows.
    if (row < 1 || row > kRowCount)
        throw std::out_of_range("Row " + std::to_string(row) + " is not 1 to 24");
    return rows_[static_cast<std::size_t>(row)];
}

Cells& CellConfigurationsWindow::CellColumn() const
{
    // Looked up anew on each call, so a venue that has been replaced in the lifecycle is the one
    // edited.
    return Context().lifecycle.Venue().LineArray().Cells();
}

void CellConfigurationsWindow::SetTextColor(QWidget& widget, const QColor& color)
{
    // The disabled colour stays the row's: while Auto-Configure runs, the whole grid greys
    // alike.
    QPalette palette = widget.palette();
    // Only the Active and Inactive colours are set, so the disabled ink set by SetRowInk survives
    // every later recolouring.
    palette.setColor(QPalette::Active, QPalette::WindowText, color);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    widget.setPalette(palette);
}

void CellConfigurationsWindow::SetRowInk(QWidget& widget)
{
    QPalette palette = widget.palette();
    // The disabled ink is set once here; SetTextColor then gives the normal ink.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, GreyedText());
    widget.setPalette(palette);
    SetTextColor(widget, kRowText);
}

void CellConfigurationsWindow::UpdateInterface()
{
    const Cells& cells = CellColumn();
    const int count = cells.Count();
    txtCellCount_->setText(QString::number(count));

    // A column beyond the grid (a file written elsewhere) shows its first 24 cells.
    const int shown = std::min(count, kRowCount);
    const std::vector<CellResult>& results = Context().session.Results().CellResults;
    // Every row's widgets are shown or hidden, so a shorter column hides the rows it no longer
    // fills.
    for (int index = 1; index <= kRowCount; ++index) {
        const Row& row = rows_[static_cast<std::size_t>(index)];
        const bool visible = index <= shown;
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 row.number, row.type, row.angle, row.throwDistance, row.pinning, row.splay,
                 row.splayUp, row.splayDown, row.attenuation, row.attenUp, row.attenDown,
                 row.background, row.background2})
            widget->setVisible(visible);
        if (!visible)
            continue;
        const Cell& cell = cells.Item(index);
        row.type->setText(QString::fromStdString(Format::FormatCellType(cell.CellType())));
        row.pinning->setText(QString::fromStdString(Format::FormatPinning(cell.PinPosition())));
        row.splay->setText(QString::fromStdString(Format::FormatDegrees(cell.SplayAngle().Degrees())));
        row.attenuation->setText(QString::fromStdString(Format::FormatAttentuation(cell.Attenuation())));
        // Results of an earlier, shorter column leave the newer cells without numbers.
        const auto result = static_cast<std::size_t>(index - 1);
        // A row whose cell has no result clears its angle and throw instead of showing old
        // numbers.
        if (result < results.size()) {
            const CellResult& cellResult = results[result];
            row.angle->setText(QString::fromStdString(Format::FormatDegrees(cellResult.Aim.Degrees())));
            row.throwDistance->setText(QString::fromStdString(
                cellResult.Hit ? Format::FormatMeasurement(cellResult.Throw, VenueUnits()) : kInfinite));
        } else {
            row.angle->clear();
            row.throwDistance->clear();
        }
        // The throw's colour follows its new text, greyed when it shows kInfinite.
        ColourThrow(*row.throwDistance);
    }

    // The same rows keep the room they have: an arrangement may have given the window less
    // than all of them, to scroll; more or fewer rows fit the window anew.
    if (shown == shownRows_) {
        // With an unchanged number of rows, the window keeps whatever height it was given and only
        // fits in place.
        FitInPlace();
    } else {
        shownRows_ = shown;
        FitRows();
    }

    // The extras button follows GodMode, and the Auto-Configure button is resized to match while
    // keeping its height.
    const bool godMode = Context().options.GodMode();
    if (godMode && cmdExtras_->isHidden()) {
        cmdAutodesign_->resize(grid_->Autodesign(true).width(), cmdAutodesign_->height());
        cmdExtras_->show();
    } else if (!godMode && !cmdExtras_->isHidden()) {
        cmdAutodesign_->resize(grid_->Autodesign(false).width(), cmdAutodesign_->height());
        cmdExtras_->hide();
    }
}

const CellConfigurationsWindow::Row* CellConfigurationsWindow::HighlightedRow() const
{
    // A cell beyond the grid has no row to mark.
    const int cell = Context().hub.HighlightedCell();
    // Rows are numbered as cells are, so cell n is row n.
    return cell >= 1 && cell <= kRowCount ? &rows_[static_cast<std::size_t>(cell)] : nullptr;
}

void CellConfigurationsWindow::ColourThrow(QLabel& label)
{
    // Judges the throw by its text, so any label showing kInfinite is greyed.
    if (label.text() == kInfinite)
        SetTextColor(label, GreyText());
    else
        SetTextColor(label, kRowText);
}

void CellConfigurationsWindow::DoHighlightCell()
{
    const Row* row = HighlightedRow();
    if (row == nullptr)
        return;
    // Marks all seven labels of the row, the throw included.
    for (QWidget* label : std::initializer_list<QWidget*>{row->number, row->type, row->angle,
                                                          row->throwDistance, row->pinning,
                                                          row->splay, row->attenuation})
        SetTextColor(*label, highlight_);
}

void CellConfigurationsWindow::DoClearHighlightedCell()
{
    const Row* row = HighlightedRow();
    if (row == nullptr)
        return;
    // The throw is left out here and recoloured by ColourThrow, so a throw that meets nothing
    // returns to grey rather than black.
    for (QWidget* label : std::initializer_list<QWidget*>{row->number, row->type, row->angle,
                                                          row->pinning, row->splay, row->attenuation})
        SetTextColor(*label, kRowText);
    ColourThrow(*row->throwDistance);
}

void CellConfigurationsWindow::Changed()
{
    // Every edit made in this window reports the same Results scope.
    VenueEdited(UpdateScope::Results);
}

void CellConfigurationsWindow::StepCell(int row, void (Cell::*step)())
{
    Cells& cells = CellColumn();
    // A row beyond the column (hidden, or past a column longer than the grid) has no cell.
    if (row < 1 || row > cells.Count())
        return;
    (cells.Item(row).*step)();
    Changed();
}

void CellConfigurationsWindow::ResizeColumn(int count)
{
    Cells& cells = CellColumn();
    // New cells take the type of the last cell, or -1 when the column is empty; for example, going
    // from 6 to 8 cells adds two cells of cell 6's type. Cells are removed from the end. No bounds
    // are applied here: callers pass a count already bound.
    while (cells.Count() < count)
        cells.Add(-1, cells.Count() > 0 ? cells.Item(cells.Count()).CellType() : -1);
    while (cells.Count() > count)
        cells.Remove(cells.Count());
}

// The limits hold also for a column that a file brought in outside them: it is only ever
// moved towards 4..24.
void CellConfigurationsWindow::CountUp()
{
    // Changed runs even at the limit, so the refresh shows the count again. Focus returns to the
    // box with its text selected, ready for typing.
    if (CellColumn().Count() < kMaxCells)
        ResizeColumn(CellColumn().Count() + 1);
    Changed();
    txtCellCount_->selectAll();
    txtCellCount_->setFocus();
}

void CellConfigurationsWindow::CountDown()
{
    if (CellColumn().Count() > kMinCells)
        ResizeColumn(CellColumn().Count() - 1);
    Changed();
    txtCellCount_->selectAll();
    txtCellCount_->setFocus();
}

void CellConfigurationsWindow::StepShownCount(int direction)
{
    // A typed count is where the step starts, as in every other box; without one the step is
    // the arrow button's. The refresh shows the new count, which clears the typed mark.
    const std::optional<float> typed =
        countBox_->IsDirty() ? countBox_->Value().Read(txtCellCount_->text().toStdString()) : std::nullopt;
    if (!typed) {
        direction > 0 ? CountUp() : CountDown();
        return;
    }
    // For example, a typed 9 stepped up gives 10, and a typed 30 stepped up is clamped to
    // kMaxCells.
    ResizeColumn(std::clamp(static_cast<int>(*typed) + direction, kMinCells, kMaxCells));
    Changed();
    txtCellCount_->selectAll();
    txtCellCount_->setFocus();
}

MainWindow::Popup CellConfigurationsWindow::PopupOf(Column column) const
{
    // Each column maps to one of the main window's popups; Attenuation leaves the switch and takes
    // the return below.
    switch (column) {
    case Column::Type:
        return MainWindow::Popup::Type;
    case Column::Splay:
        return MainWindow::Popup::Splay;
    case Column::Attenuation:
        break;
    }
    return MainWindow::Popup::Attenuation;
}

LinkLabel* CellConfigurationsWindow::LabelOf(Column column, int row) const
{
    // Goes through RowAt, so a row outside the grid throws std::out_of_range.
    const Row& cells = RowAt(row);
    switch (column) {
    case Column::Type:
        return cells.type;
    case Column::Splay:
        return cells.splay;
    case Column::Attenuation:
        break;
    }
    return cells.attenuation;
}

void CellConfigurationsWindow::PopupList(Column column, int row)
{
    Cells& cells = CellColumn();
    // The row must be both within the column and within the grid.
    if (row < 1 || row > std::min(cells.Count(), kRowCount))
        return;
    // The column's labels in all rows go back to row text first, so only one label per column
    // stays marked while its menu is open.
    for (int index = 1; index <= kRowCount; ++index)
        SetTextColor(*LabelOf(column, index), kRowText);
    LinkLabel& label = *LabelOf(column, row);
    SetTextColor(label, highlight_);

    const Cell& cell = cells.Item(row);
    // Each choice carries its value: the caption is only what the user reads.
    std::vector<std::pair<QString, QVariant>> entries; // caption, value
    switch (column) {
    case Column::Type: {
        // An empty list shows a message, and the menu then opens with every item hidden.
        const std::vector<int> types = cell.GetPossibleCellTypes();
        // A type outside the product tables has no group to swap within.
        if (types.empty())
            Context().prompts.ShowMessage(kNoCellTypesText, AppTitle::Text(Context().options.GodMode()));
        for (const int type : types)
            entries.emplace_back(QString::fromStdString(Format::FormatCellType(type)), type);
        break;
    }
    case Column::Splay:
        for (const Angle& splay : cell.GetPossibleSplays())
            entries.emplace_back(QString::fromStdString(Format::FormatDegrees(splay.Degrees())), splay.Degrees());
        break;
    case Column::Attenuation:
        for (const float db : cell.GetPossibleCellAttenuations())
            entries.emplace_back(QString::fromStdString(Format::FormatAttentuation(db)), db);
        break;
    }
    // The row is remembered before the menus are checked; AfterChoice finds the cell from it.
    rememberedRow_ = row;

    MainWindow* menus = Context().popupMenus;
    if (menus == nullptr)
        return;
    const MainWindow::Popup popup = PopupOf(column);
    // Items past the entries are hidden, and entries past kPopupItemCount are not offered. The
    // visibility of an item is what AfterChoice later checks.
    for (int item = 1; item <= MainWindow::kPopupItemCount; ++item) {
        QAction* action = menus->PopupItem(popup, item);
        const auto entry = static_cast<std::size_t>(item - 1);
        if (entry < entries.size()) {
            action->setText(entries[entry].first);
            action->setData(entries[entry].second);
        }
        action->setVisible(entry < entries.size());
    }
    QMenu* menu = menus->PopupMenu(popup);
    const Placement placement = PlacementOf(label);
    QPoint at = placement.at;
    // A right-aligned menu is moved left by its own width so that its right edge meets the label's
    // right edge.
    if (placement.rightAligned)
        at.rx() -= menu->sizeHint().width();
    menu->popup(at);
}

CellConfigurationsWindow::Placement CellConfigurationsWindow::PlacementOf(const QLabel& label) const
{
    // For example, on a 1920-pixel screen the limit is 1728: a label ending at x 1700 opens its
    // menu at its top-right corner, going right, while one ending at 1800 opens it below the
    // label, aligned to the right.
    const QPoint topRight = label.mapToGlobal(QPoint(label.width(), 0));
    // The label's right edge within 90 % of the screen's width leaves room to the right.
    if (0.9 * Context().screen.Width() >= topRight.x())
        return {topRight, false};
    return {QPoint(topRight.x(), topRight.y() + label.height()), true};
}

Cell* CellConfigurationsWindow::RememberedCell() const
{
    Cells& cells = CellColumn();
    // The column may have shrunk since the menu opened; the cell is then gone and null is
    // returned.
    if (rememberedRow_ < 1 || rememberedRow_ > cells.Count())
        return nullptr;
    return &cells.Item(rememberedRow_);
}

void CellConfigurationsWindow::AfterChoice(Column column,
                                           const std::function<void(Cell&, QAction&)>& apply,
                                           int item)
{
    // The label is unmarked whatever follows, even when nothing is applied.
    if (rememberedRow_ >= 1 && rememberedRow_ <= kRowCount)
        SetTextColor(*LabelOf(column, rememberedRow_), kRowText);
    MainWindow* menus = Context().popupMenus;
    Cell* cell = RememberedCell();
    // An item this window did not fill (hidden) or a row the column lost chooses nothing.
    if (menus == nullptr || cell == nullptr || item < 1 || item > MainWindow::kPopupItemCount)
        return;
    QAction& action = *menus->PopupItem(PopupOf(column), item);
    if (!action.isVisible())
        return;
    // The value stored with the item in PopupList is applied, not its caption.
    apply(*cell, action);
    Changed();
}

void CellConfigurationsWindow::SetCellType(int item)
{
    Guard("SetCellType", [this, item] {
        AfterChoice(Column::Type, [](Cell& cell, QAction& action) {
            // The value stored for a type is an int.
            cell.SetCellType(action.data().toInt());
        }, item);
    });
}

void CellConfigurationsWindow::SetSplay(int item)
{
    Guard("SetSplay", [this, item] {
        AfterChoice(Column::Splay, [](Cell& cell, QAction& action) {
            // The value stored for a splay is its angle in degrees.
            cell.SplayAngle().SetDegrees(action.data().toDouble());
        }, item);
    });
}

void CellConfigurationsWindow::SetAttenuationVal(int item)
{
    Guard("SetAttenuationVal", [this, item] {
        AfterChoice(Column::Attenuation, [](Cell& cell, QAction& action) {
            // The value stored for an attenuation is its float in dB.
            cell.SetAttenuation(action.data().toFloat());
        }, item);
    });
}

} // namespace polvane
