/*
 * Check boxes and radio buttons whose look comes from a theme's style sheet. The check box lets Qt
 * paint, then draws its own tick over the indicator. The radio button turns off Qt's exclusion;
 * when it becomes checked it unchecks its direct siblings with the same group index. It also
 * elides a caption that doesn't fit. DefaultControlTheme returns the style sheet for both.
 */
#include "gui/kit/SkinCheck.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "gui/kit/BoundedText.h"
#include "gui/kit/SkinFont.h"

namespace {

const QColor cTickColor(0x00, 0x52, 0x0A);
const QColor cDisabledTickColor(0x6F, 0x7F, 0x6F);

// A Window colour with autoFillBackground makes Qt fill the whole rectangle before each paint.
void FillWithBackColor(QWidget* control, const QColor& color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

}  // namespace

TSkinCheckBox::TSkinCheckBox(QWidget* parent)
    : QCheckBox(parent)
{
    // SkinFont maps the skin's family name to this machine's faces.
    setFont(SkinFont("宋体", 12));
    setCursor(Qt::PointingHandCursor);
}

TSkinCheckBox::TSkinCheckBox(const QString& caption, QWidget* parent)
    : TSkinCheckBox(parent)
{
    setText(caption);
}

void TSkinCheckBox::paintEvent(QPaintEvent* event)
{
    QCheckBox::paintEvent(event);
    // A partially checked box also gets the tick, since only Unchecked returns here.
    if (checkState() == Qt::Unchecked)
        return;
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRectF box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    QPainterPath tick;
    // The tick's three points are fractions of the indicator box; for a 13×13 box at the origin
    // they fall near (2.9, 6.8), (5.6, 9.6) and (10.4, 3.6).
    tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
    tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.74);
    tick.lineTo(box.left() + box.width() * 0.80, box.top() + box.height() * 0.28);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A disabled box keeps its tick, drawn grey.
    const QColor colour = isEnabled() ? cTickColor : cDisabledTickColor;
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
}

void TSkinCheckBox::SetTheme(const TSkinTheme& theme) { setStyleSheet(theme.StyleSheet); }

void TSkinCheckBox::SetBackColor(const QColor& color) { FillWithBackColor(this, color); }

TSkinRadioButton::TSkinRadioButton(QWidget* parent)
    : QRadioButton(parent)
{
    setFont(SkinFont("宋体", 12));
    setCursor(Qt::PointingHandCursor);
    // Qt would make every radio button of a parent one group.
    setAutoExclusive(false);
    // Exclusion happens here instead: checking by click or by setChecked unchecks the group's
    // siblings, whose toggled(false) then does nothing.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            UncheckGroupSiblings();
    });
}

TSkinRadioButton::TSkinRadioButton(const QString& caption, QWidget* parent)
    : TSkinRadioButton(parent)
{
    setText(caption);
}

void TSkinRadioButton::SetTheme(const TSkinTheme& theme) { setStyleSheet(theme.StyleSheet); }

void TSkinRadioButton::SetBackColor(const QColor& color) { FillWithBackColor(this, color); }

void TSkinRadioButton::nextCheckState()
{
    // A click on a checked button leaves it checked.
    if (!isChecked())
        setChecked(true);
}

void TSkinRadioButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption, first passed through BoundedText, is elided to the contents width of the
    // button.
    const int room = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this).width();
    option.text = fontMetrics().elidedText(BoundedText(option.text), Qt::ElideRight, room);
    painter.drawControl(QStyle::CE_RadioButton, option);
}

void TSkinRadioButton::UncheckGroupSiblings()
{
    if (!parentWidget())
        return;
    // Only direct children of the parent count, so a button inside another child widget is not
    // unchecked; buttons never given an index all share group 0.
    const auto siblings = parentWidget()->findChildren<TSkinRadioButton*>(Qt::FindDirectChildrenOnly);
    for (TSkinRadioButton* sibling : siblings)
        if (sibling != this && sibling->GroupIndex() == FGroupIndex)
            sibling->setChecked(false);
}

TSkinTheme DefaultControlTheme()
{
    // The check box indicator has no checked rule, because paintEvent draws the tick; the radio
    // dot is a radial gradient that turns white at half its radius, and grey variants serve
    // disabled controls.
    return {R"(
QCheckBox, QRadioButton { color: #1E2A1E; spacing: 5px; background: transparent; }
QCheckBox::indicator, QRadioButton::indicator { width: 13px; height: 13px; }
QCheckBox::indicator { border: 1px solid #3D662D; background: white; border-radius: 2px; }
QCheckBox::indicator:hover, QRadioButton::indicator:hover { border-color: #00520A; background: #F1FAEF; }
QRadioButton::indicator { border: 1px solid #3D662D; background: white; border-radius: 7px; }
QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,
    stop:0 #00520A, stop:0.45 #00520A, stop:0.5 white); }
QCheckBox:disabled, QRadioButton:disabled { color: #8A958A; }
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled { border-color: #A8B5A8; background: #EEF0EE; }
QRadioButton::indicator:checked:disabled { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,
    stop:0 #6F7F6F, stop:0.45 #6F7F6F, stop:0.5 #EEF0EE); }
)",
        QString()};
}
