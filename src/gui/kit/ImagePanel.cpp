/*
 * Shows a still picture, or the current frame of an animation once one loads, and turns mouse
 * input into signals. Auto size follows whichever of the two is showing. The panel claims to paint
 * opaquely only while no movie plays. The still-picture path fills any part the picture leaves
 * uncovered with the window colour. A click is a left-button release inside the panel after a
 * press that started on it.
 */
#include "gui/kit/ImagePanel.h"

#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

#include "gui/kit/TwiceSizePicture.h"

TImagePanel::TImagePanel(QWidget* parent)
    : QWidget(parent)
{
    // Paints every pixel itself: no background erase, no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TImagePanel::SetPicture(const QImage& picture)
{
    FPicture = picture;
    if (FAutoSize)
        FitToPicture();
    update();
}

void TImagePanel::SetAutoSize(bool autoSize)
{
    FAutoSize = autoSize;
    if (FAutoSize)
        FitToPicture();
}

void TImagePanel::FitToPicture()
{
    if (FMovie)
        resize(PictureSize(FMovie->currentImage()));
    else if (!FPicture.isNull())
        resize(PictureSize(FPicture));
}

void TImagePanel::SetAnimation(const QString& fileName)
{
    // Deleting the old movie also drops its frameChanged connection, so a replaced animation stops
    // repainting the panel.
    delete FMovie;
    FMovie = nullptr;
    if (!fileName.isEmpty()) {
        FMovie = new QMovie(fileName, QByteArray(), this);
        // A file Qt cannot read as an animation leaves the panel on its still picture rather than
        // on an empty movie.
        if (!FMovie->isValid()) {
            delete FMovie;
            FMovie = nullptr;
        } else {
            connect(FMovie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
            FMovie->start();
        }
    }
    setAttribute(Qt::WA_OpaquePaintEvent, FMovie == nullptr);
    if (FAutoSize)
        FitToPicture();
    update();
}

QSize TImagePanel::sizeHint() const { return FPicture.isNull() ? QSize(0, 0) : PictureSize(FPicture); }

void TImagePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A picture whose device pixels are not the screen's is scaled, smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (FMovie) {
        painter.drawImage(0, 0, FMovie->currentImage());
        return;
    }
    // Outside the picture the panel shows its parent's colour, as an empty picture does.
    const QRect pictureRect(QPoint(0, 0), PictureSize(FPicture));
    // Example: a 100 by 50 picture in a 120 by 50 panel does not cover it, so the whole rect is
    // filled first and the picture is drawn over it.
    if (!pictureRect.contains(rect()))
        painter.fillRect(rect(), palette().window());
    painter.drawImage(0, 0, FPicture);
}

void TImagePanel::mousePressEvent(QMouseEvent* event)
{
    // The press is reported for any button; the release below counts only the left button as a
    // click.
    FPressedInside = true;
    emit MouseDown(event->position().toPoint(), event->button());
}

void TImagePanel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the panel, or one with no press on the panel before it, gives no click.
    const bool click = FPressedInside && rect().contains(event->position().toPoint());
    FPressedInside = false;
    if (click && event->button() == Qt::LeftButton)
        emit Clicked();
}

void TImagePanel::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMoved(event->position().toPoint(), event->buttons());
}
