/*
 * A frameless tool window that stays on top and shows only its picture minus the skin's
 * transparent colour. SetShapePicture sets the window's fixed size and mask, and paintEvent draws
 * the picture at the origin. The three mouse handlers share press state to tell a drag, which
 * moves the window, from a click, which emits BackgroundClicked. hideEvent gives activation back
 * to the parent's window.
 */
#include "gui/kit/ShapedPopup.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "gui/kit/SkinColor.h"
#include "gui/kit/TwiceSizePicture.h"

namespace {

// Moves shorter than this are clicks, not drags.
constexpr int cDragThreshold = 3;

}  // namespace

TShapedPopup::TShapedPopup(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // The picture covers every visible pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShapedPopup::SetShapePicture(const QImage& picture)
{
    FPicture = picture.convertToFormat(QImage::Format_RGB32);
    // A null picture removes the mask but leaves the window's size as it was.
    if (FPicture.isNull()) {
        clearMask();
        return;
    }
    setFixedSize(PictureSize(FPicture));
    // The window's shape is in layout pixels, also for a twice-size picture.
    QImage mask =
        FPicture.createMaskFromColor(ToQColor(skin::look::clShapeTransparent).rgb(), Qt::MaskInColor)
            .scaled(size());
    // The mask was scaled to size(), so its pixels are layout pixels; a ratio of 1 keeps them from
    // being read at a picture's higher ratio.
    mask.setDevicePixelRatio(1);
    setMask(QBitmap::fromImage(mask));
    update();
}

void TShapedPopup::CentreOver(const QWidget* window)
{
    QRect area;
    if (window)
        area = window->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With no window and no primary screen the area is invalid and the popup stays where it is.
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void TShapedPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, FPicture);
}

void TShapedPopup::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    FPressed = true;
    FDragged = false;
    FPressGlobal = event->globalPosition().toPoint();
    // The cursor's offset from the top-left is kept through the drag, so the same point of the
    // picture stays under the cursor.
    FGrabOffset = FPressGlobal - pos();
}

void TShapedPopup::mouseMoveEvent(QMouseEvent* event)
{
    if (!FPressed)
        return;
    const QPoint global = event->globalPosition().toPoint();
    // Moves smaller than cDragThreshold in Manhattan length are ignored until a drag starts, e.g.
    // a move of (1,1) has length 2 and still counts as a click; once dragging, every move is
    // followed.
    if (!FDragged && (global - FPressGlobal).manhattanLength() < cDragThreshold)
        return;
    FDragged = true;
    move(global - FGrabOffset);
}

void TShapedPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FPressed)
        return;
    FPressed = false;
    // Only a release that ended no drag is reported as a click.
    if (!FDragged)
        emit BackgroundClicked();
}

void TShapedPopup::hideEvent(QHideEvent* event)
{
    // The keyboard goes back to the window the popup was opened from.
    if (QWidget* opener = parentWidget() ? parentWidget()->window() : nullptr; opener && opener->isVisible())
        opener->activateWindow();
    QWidget::hideEvent(event);
}
