/*
 * Shows a plot canvas in a picture box and redraws it on request, when the box is resized, and
 * after the pens are made again. Redraw gives the canvas the box's size and the subclass's row
 * counts. It skips drawing when the last picture still fits and its content key matches. Otherwise
 * it begins a new surface, lets the subclass draw and copies the result into the box. Mouse events
 * on the picture go to the subclass's hooks.
 */
#include "windows/base/DrawingWindow.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include "shell/session/Session.h"
#include "shell/places/WindowPositions.h"
#include "plot/PlotPictureBox.h"

namespace polvane {

DrawingWindow::DrawingWindow(ToolWindowId id, ToolWindowContext& context, PlotCanvas::Kind kind,
                             const char* pictureName, QWidget* parent, Placement placement)
    : ToolWindow(id, context, parent), canvas_(kind, context.options),
      picture_(new PlotPictureBox(this))
{
    picture_->setObjectName(QString::fromUtf8(pictureName));
    picture_->setMouseTracking(true);
    picture_->installEventFilter(this);

    canvas_.CreateGraphicsObjects();
    canvas_.RefreshGraphicsHandle(false, true);
    // Here picture_ is left out of any layout and gets no resize connection: the subclass places
    // it and calls Redraw itself.
    if (placement == Placement::PlacedByWindow)
        return;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture_);
    connect(picture_, &PlotPictureBox::Resized, this, [this] {
        // Placing the windows resizes them one by one; they are all redrawn afterwards.
        if (WindowPositions::IsPositioning())
            return;
        Guard("Form_Resize", [this] { Redraw(); });
    });
}

DrawingWindow::~DrawingWindow()
{
    // picture_ is a child that is deleted only after this body runs, so its filter and connection
    // are removed first. Events during teardown could otherwise reach overrides that are already
    // gone.
    picture_->removeEventFilter(this);
    picture_->disconnect(this);
    canvas_.DestroyGraphicsObjects();
    canvas_.RefreshGraphicsHandle(true, false);
}

void DrawingWindow::UpdateInterface() { Redraw(); }

void DrawingWindow::Redraw()
{
    canvas_.SetPictureSize(picture_->ScaleWidth(), picture_->ScaleHeight());
    canvas_.SetLoadRows(LoadRows());
    canvas_.SetNoticeRows(LayOutNotice());
    const CalculationResults& results = Context().session.Results();
    const std::string margin = MarginText();
    std::string content;
    // DrawnFrom is read only when the canvas says the transform fits as it did last time. An empty
    // key never counts as a match, so a window without a key is always drawn. The box's cache key
    // must also match, so a box that shows another picture is redrawn.
    if (canvas_.FitsLastPicture(results, margin)) {
        content = DrawnFrom();
        if (!content.empty() && content == shownContent_ && picture_->Picture().cacheKey() == shownPicture_)
            return;
    }
    // Cleared before drawing, so a draw that stops partway leaves no stale match for the next
    // call.
    shownContent_.clear();
    if (!canvas_.BeginRedraw(results, margin)) {
        NothingDrawn();
        return;
    }
    if (content.empty())
        content = DrawnFrom();
    DrawContent();
    canvas_.CopyTo(*picture_);
    shownContent_ = std::move(content);
    shownPicture_ = picture_->Picture().cacheKey();
}

void DrawingWindow::RefreshGraphicsObjects()
{
    Guard("RefreshGraphicsObjects", [this] {
        canvas_.RefreshGraphicsObjects();
        shownContent_.clear();
        GraphicsObjectsCreated();
    });
}

void DrawingWindow::DrawCross(QPointF at, float arm, const QPen& pen)
{
    const auto x = static_cast<float>(at.x());
    const auto y = static_cast<float>(at.y());
    canvas_.DrawLineManual(x - arm, y - arm, x + arm, y + arm, pen);
    canvas_.DrawLineManual(x - arm, y + arm, x + arm, y - arm, pen);
}

bool DrawingWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != picture_)
        return ToolWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return PictureMouseDown(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseMove:
        return PictureMouseMove(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
        return PictureMouseUp(static_cast<const QMouseEvent&>(*event));
    default:
        return false;
    }
}

} // namespace polvane
