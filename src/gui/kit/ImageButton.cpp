/*
 * Draws a TImageButton from up to four pictures, one per state. The state is chosen at each paint
 * from enabled, down and a hover flag that the enter and leave events keep. A state never given a
 * picture falls back to the normal one, and a null picture paints nothing. With auto size on,
 * setting the normal picture resizes the button through PictureSize, which also gives the size
 * hint.
 */
#include "gui/kit/ImageButton.h"

#include <QPainter>

#include "gui/kit/TwiceSizePicture.h"

TImageButton::TImageButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void TImageButton::SetPicture(TButtonState state, const QImage& picture)
{
    // The enum values 0 to 3 index the array directly. Storing even a null image marks the state
    // as set, so that state stops falling back to the normal picture.
    FPictures[static_cast<int>(state)] = picture;
    if (state == TButtonState::Normal && FAutoSize)
        FitToPicture();
    update();
}

QImage TImageButton::Picture(TButtonState state) const
{
    const auto& picture = FPictures[static_cast<int>(state)];
    return picture ? *picture : QImage();
}

bool TImageButton::HasPicture(TButtonState state) const
{
    return FPictures[static_cast<int>(state)].has_value();
}

void TImageButton::SetAutoSize(bool autoSize)
{
    FAutoSize = autoSize;
    if (FAutoSize)
        FitToPicture();
}

void TImageButton::FitToPicture()
{
    const QImage normal = Picture(TButtonState::Normal);
    if (!normal.isNull())
        resize(PictureSize(normal));
}

TButtonState TImageButton::CurrentState() const
{
    // The order is the priority: a disabled button shows disabled even while down, and pressed
    // wins over mouse-over.
    if (!isEnabled())
        return TButtonState::Disabled;
    if (isDown())
        return TButtonState::Pressed;
    if (FMouseOver)
        return TButtonState::MouseOver;
    return TButtonState::Normal;
}

QSize TImageButton::sizeHint() const
{
    const QImage normal = Picture(TButtonState::Normal);
    // With no normal picture yet, layouts get a 16 by 16 placeholder.
    return normal.isNull() ? QSize(16, 16) : PictureSize(normal);
}

void TImageButton::paintEvent(QPaintEvent*)
{
    const TButtonState state = CurrentState();
    const QImage picture = HasPicture(state) ? Picture(state) : Picture(TButtonState::Normal);
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, picture);
}

void TImageButton::enterEvent(QEnterEvent* event)
{
    FMouseOver = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TImageButton::leaveEvent(QEvent* event)
{
    FMouseOver = false;
    update();
    QAbstractButton::leaveEvent(event);
}

TImageButton* TImageButton::Place(QWidget* parent, QPoint at, const QString& hint)
{
    // Place sets no pictures or size; the caller sets them afterwards.
    auto* button = new TImageButton(parent);
    button->move(at);
    button->SetHint(hint);
    return button;
}
