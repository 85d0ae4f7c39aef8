/*
 * A frameless modal message box with a caption bar, a painted icon, wrapped plain text and up to
 * cMaxButtons buttons, each ending the dialog with its stored result. The constructor makes every
 * button once. SetButtonCount shows the first ones, and SetButton sets a caption and a result by
 * 1-based number. On show, PrepareLayout sizes the text, centres the box on the primary screen and
 * gives focus to the first button. keyPressEvent handles Enter and Esc, and the caption bar's
 * event filter drags the box.
 */
#include "gui/kit/SkinMessageBox.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/kit/BoundedText.h"
#include "gui/kit/SkinFont.h"

namespace {

constexpr int cIconSize = 32;
constexpr int cMinTextWidth = 200;
constexpr int cMaxTextWidth = 420;

// The pixmap has cIconSize times the device pixel ratio in device pixels, e.g. 64×64 at ratio 2,
// and is drawn at 32 layout pixels; None returns it transparent.
QPixmap PaintIcon(TMsgIcon icon)
{
    // Painted in the screen's device pixels, so that it is as sharp as the text beside it.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pixmap(QSize(cIconSize, cIconSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    if (icon == TMsgIcon::None)
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The disc is inset one pixel so its antialiased outline isn't clipped at the pixmap's edge.
    const QRectF disc(1, 1, cIconSize - 2, cIconSize - 2);
    QColor fill;
    QString mark;
    switch (icon) {
    case TMsgIcon::Warning:
        fill = QColor(230, 160, 20);
        mark = "!";
        break;
    case TMsgIcon::Stop:
        fill = QColor(200, 40, 40);
        mark = QString(QChar(0x00D7));
        break;
    case TMsgIcon::Information:
        fill = QColor(40, 110, 200);
        mark = "i";
        break;
    case TMsgIcon::Question:
        fill = QColor(0, 120, 40);
        mark = "?";
        break;
    case TMsgIcon::None: break;
    }
    // The warning is a filled triangle with no outline; every other icon is a disc outlined a
    // shade darker than its fill.
    if (icon == TMsgIcon::Warning) {
        QPainterPath triangle;
        triangle.moveTo(cIconSize / 2.0, 1);
        triangle.lineTo(cIconSize - 1, cIconSize - 2);
        triangle.lineTo(1, cIconSize - 2);
        triangle.closeSubpath();
        painter.fillPath(triangle, fill);
    } else {
        painter.setBrush(fill);
        painter.setPen(fill.darker(130));
        painter.drawEllipse(disc);
    }
    QFont font = SkinFont("Tahoma", 22, true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The warning's mark is moved 3 pixels down, where the triangle is wider.
    painter.drawText(
        QRectF(0, icon == TMsgIcon::Warning ? 3 : 0, cIconSize, cIconSize), Qt::AlignCenter, mark);
    return pixmap;
}

}  // namespace

TSkinTheme DefaultMessageBoxTheme()
{
    return {R"(
#ctlDlg { background: #F4F9F1; border: 1px solid #00520A; }
#ctlDlgCaption { background: #2E7D32; color: white; padding: 4px 8px; }
#ctlDlgText { color: #1E2A1E; }
#ctlDlg QPushButton { background: #DDF7DC; color: #00520A; border: 1px solid #3D662D;
                      border-radius: 3px; min-width: 72px; min-height: 24px; padding: 0 8px; }
#ctlDlg QPushButton:hover { background: #E7F2E2; }
#ctlDlg QPushButton:pressed { background: #B9DDB5; }
#ctlDlg QPushButton:focus { border: 2px solid #00520A; }
)",
        QString()};
}

TSkinMessageBox::TSkinMessageBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // These object names match the theme's #ctlDlg selectors, and WA_StyledBackground lets the
    // style sheet paint the dialog's background and border.
    setObjectName("ctlDlg");
    setAttribute(Qt::WA_StyledBackground);
    setModal(true);
    // Closing a message box never ends the program, whatever else is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    FCaptionLabel = new QLabel(this);
    FCaptionLabel->setObjectName("ctlDlgCaption");
    FCaptionLabel->setFont(SkinFont("Tahoma", 12, true));
    // Plain text shows a caption containing < or & literally instead of as rich text; the message
    // text is set the same way.
    FCaptionLabel->setTextFormat(Qt::PlainText);
    // Mouse events on the caption bar go to eventFilter, which drags the box.
    FCaptionLabel->installEventFilter(this);

    FIconLabel = new QLabel(this);
    FIconLabel->setFixedSize(cIconSize, cIconSize);
    FTextLabel = new QLabel(this);
    FTextLabel->setObjectName("ctlDlgText");
    FTextLabel->setFont(SkinFont("MS Sans Serif", 12));
    FTextLabel->setWordWrap(true);
    FTextLabel->setTextFormat(Qt::PlainText);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(16, 14, 16, 8);
    body->setSpacing(14);
    body->addWidget(FIconLabel, 0, Qt::AlignTop);
    body->addWidget(FTextLabel, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 4, 12, 12);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    for (int i = 0; i < cMaxButtons; ++i) {
        auto* button = new QPushButton(this);
        button->setFont(SkinFont("MS Sans Serif", 12));
        button->setCursor(Qt::PointingHandCursor);
        // With auto-default off, QDialog's default-button handling doesn't take Enter;
        // keyPressEvent decides which result Enter gives.
        button->setAutoDefault(false);
        // FResults[i] is read at click time, so a later SetButton changes what this button
        // returns.
        connect(button, &QPushButton::clicked, this, [this, i] { done(FResults[i]); });
        buttons->addWidget(button);
        FButtons[i] = button;
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(FCaptionLabel);
    column->addLayout(body);
    column->addLayout(buttons);
    // The dialog's size follows its layout's size hint and can't be resized.
    column->setSizeConstraint(QLayout::SetFixedSize);

    SetTheme(DefaultMessageBoxTheme());
    // A new box shows one button.
    SetButtonCount(1);
}

void TSkinMessageBox::SetCaption(const QString& caption)
{
    FCaptionLabel->setText(BoundedText(caption));
    setWindowTitle(caption);
}

// Returns the label's bounded caption, whereas Text returns the unbounded text that was set.
QString TSkinMessageBox::Caption() const { return FCaptionLabel->text(); }

void TSkinMessageBox::SetText(const QString& text)
{
    FText = text;
    // Messages written for the old desktop break lines with CR LF, LF CR or a lone CR.
    QString shown = BoundedText(text);
    // CR LF is replaced first so it becomes one break, not two; e.g. "a\r\nb" and "a\n\rb" both
    // become "a\nb".
    shown.replace("\r\n", "\n").replace("\n\r", "\n").replace('\r', '\n');
    FTextLabel->setText(shown);
}

QString TSkinMessageBox::Text() const { return FText; }

void TSkinMessageBox::SetIcon(TMsgIcon icon)
{
    FIcon = icon;
    FIconLabel->setPixmap(PaintIcon(icon));
    FIconLabel->setVisible(icon != TMsgIcon::None);
}

void TSkinMessageBox::SetButtonCount(int count)
{
    // Counts outside the range are clamped, e.g. 0 shows one button and 9 shows cMaxButtons.
    FButtonCount = std::clamp(count, 1, cMaxButtons);
    for (int i = 0; i < cMaxButtons; ++i)
        FButtons[i]->setVisible(i < FButtonCount);
}

void TSkinMessageBox::SetButton(int number, const QString& caption, int result)
{
    // Numbers outside 1..cMaxButtons are ignored.
    if (number < 1 || number > cMaxButtons)
        return;
    FButtons[number - 1]->setText(caption);
    FResults[number - 1] = result;
}

QPushButton* TSkinMessageBox::Button(int number) const
{
    return number >= 1 && number <= cMaxButtons ? FButtons[number - 1] : nullptr;
}

int TSkinMessageBox::ButtonResult(int number) const
{
    return number >= 1 && number <= cMaxButtons ? FResults[number - 1] : 0;
}

void TSkinMessageBox::SetTheme(const TSkinTheme& theme) { setStyleSheet(theme.StyleSheet); }

void TSkinMessageBox::PrepareLayout()
{
    // The text's width with no wrapping, split only at line breaks, plus 4, is clamped to
    // 200..420; e.g. 120 gives 200, while 600 gives 420 and the label wraps.
    const int textWidth = FTextLabel->fontMetrics().size(0, FTextLabel->text()).width();
    FTextLabel->setFixedWidth(std::clamp(textWidth + 4, cMinTextWidth, cMaxTextWidth));
    // Centring uses the primary screen, whatever the parent is.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSkinMessageBox::showEvent(QShowEvent* event)
{
    PrepareLayout();
    // Focus starts on the first button, so Enter with focus unmoved picks it.
    FButtons[0]->setFocus();
    QDialog::showEvent(event);
}

void TSkinMessageBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the focused button; the first button is the default.
        for (int i = 0; i < FButtonCount; ++i)
            if (FButtons[i]->hasFocus()) {
                done(FResults[i]);
                return;
            }
        // With no button focused, Enter gives the first button's result.
        done(FResults[0]);
        return;
    case Qt::Key_Escape:
        // Only a box with a cancel button answers Esc with that button's result.
        done(FButtonCount >= 2 ? FResults[1] : 0);
        return;
    default: QDialog::keyPressEvent(event);
    }
}

bool TSkinMessageBox::eventFilter(QObject* watched, QEvent* event)
{
    // The caption bar drags the box.
    if (watched != FCaptionLabel)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left press starts a drag, but every press is consumed.
        FDragging = mouse->button() == Qt::LeftButton;
        // The offset keeps the point grabbed under the cursor during moves.
        FDragOffset = mouse->globalPosition().toPoint() - pos();
        return true;
    }
    case QEvent::MouseMove:
        if (FDragging)
            move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - FDragOffset);
        return true;
    // The release ends the drag and is consumed like the rest, so the label never sees these mouse
    // events.
    case QEvent::MouseButtonRelease: FDragging = false; return true;
    default: return QDialog::eventFilter(watched, event);
    }
}
