/*
 * A shaped popup for choosing one of five test kinds, each shown as a clickable label tagged 1 to
 * 5 and named from FindTestKind. Its picture comes from the skin or, failing that, is painted
 * here. A mark (FHighlighted) follows the mouse and the Up and Down keys. Enter or Space chooses
 * the marked kind, a digit chooses directly, and a click chooses its label. A choice sets
 * ChosenType, hides the popup and calls OnTypeChosen, while Esc or a background click only hides
 * it.
 */
#include "gui/screens/u05_SelType.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/test/TestKind.h"
#include "gui/kit/u09_Object.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/SkinColor.h"
#include "gui/kit/SkinFont.h"
#include "gui/kit/SkinPlace.h"

namespace {

constexpr QSize cPopupSize = ToQSize(skin::layout::cKindPopup);
constexpr int cKindCount = 5;
const QColor cHoverColor(0, 0, 255);

// The chooser's own picture when the skin has none: a rounded card on the transparent colour.
QImage PaintOleAllPicture()
{
    // The image is first filled with clShapeTransparent, so the corners outside the rounded card
    // keep that colour.
    QImage picture(cPopupSize, QImage::Format_RGB32);
    picture.fill(ToQColor(skin::look::clShapeTransparent));
    QPainter painter(&picture);
    QPainterPath card;
    // The half-pixel offset and the size less one keep the 1 px outline inside the image.
    card.addRoundedRect(QRectF(0.5, 0.5, cPopupSize.width() - 1, cPopupSize.height() - 1), 10, 10);
    QLinearGradient fill(0, 0, 0, cPopupSize.height());
    fill.setColorAt(0, QColor(0xF4, 0xFB, 0xF1));
    fill.setColorAt(1, ToQColor(skin::look::clMint));
    painter.fillPath(card, fill);
    painter.setPen(QPen(ToQColor(skin::look::clOlive), 1));
    painter.drawPath(card);
    painter.setPen(ToQColor(skin::look::clDeep));
    painter.setFont(SkinFont("宋体", 14, true));
    painter.drawText(QRect(0, 8, cPopupSize.width(), 22), Qt::AlignCenter, "选择考试类型");
    painter.setPen(QColor(0xB9, 0xDD, 0xB5));
    painter.drawLine(20, 32, cPopupSize.width() - 20, 32);
    return picture;
}

}  // namespace

Tfrm05_SelType::Tfrm05_SelType(QWidget* parent)
    : TShapedPopup(parent)
{
    setObjectName("frm05_SelType");
    setFocusPolicy(Qt::StrongFocus);
    const QImage skinned = frm09_Object->LoadPicture("img", "seltype", ".bmp");
    SetShapePicture(skinned.isNull() ? PaintOleAllPicture() : skinned);

    // The member names do not follow the tags (AALabel2 gets tag 1 and AALabel1 gets tag 2); the
    // rest of the code finds labels by tag only.
    const struct {
        TAALabel* Tfrm05_SelType::*Label;
        int Top;
        int Tag;
    } labels[] = {
        {&Tfrm05_SelType::AALabel2, 38, 1},
        {&Tfrm05_SelType::AALabel1, 58, 2},
        {&Tfrm05_SelType::AALabel3, 80, 3},
        {&Tfrm05_SelType::AALabel4, 102, 4},
        {&Tfrm05_SelType::AALabel5, 124, 5},
    };
    for (const auto& spec : labels) {
        auto* label = new TAALabel(QString::fromUtf8(FindTestKind(spec.Tag)->Name), this);
        label->setGeometry(40, spec.Top, 100, 20);
        label->setFont(SkinFont("宋体", 15));
        label->SetAlignment(Qt::AlignHCenter);
        label->SetTag(spec.Tag);
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &TAALabel::Clicked, this, [this, label] { btnType1Click(label); });
        connect(label, &TAALabel::MouseMoved, this, [this, label] { AALabel1MouseMove(label); });
        this->*spec.Label = label;
    }
    connect(this, &TShapedPopup::BackgroundClicked, this, &Tfrm05_SelType::OleAllClick);
}

void Tfrm05_SelType::Popup()
{
    ChosenType = 0;
    Highlight(1);
    show();
    raise();
    activateWindow();
    // Taking focus, which StrongFocus allows, sends the keys to keyPressEvent.
    setFocus();
}

void Tfrm05_SelType::btnType1Click(TAALabel* label)
{
    ChosenType = label->Tag();
    hide();
    if (OnTypeChosen)
        OnTypeChosen(this);
}

void Tfrm05_SelType::AALabel1MouseMove(TAALabel* label) { Highlight(label->Tag()); }

// The mouse and the arrow keys move one mark: the kind that Enter chooses.
void Tfrm05_SelType::Highlight(int tag)
{
    // The mark stops at the ends: Up on kind 1 stays at 1, and Down on kind 5 stays at 5.
    FHighlighted = std::clamp(tag, 1, cKindCount);
    // Recolours every TAALabel child so that exactly the one with the marked tag is blue.
    for (TAALabel* each : findChildren<TAALabel*>())
        each->SetFontColor(each->Tag() == FHighlighted ? cHoverColor : QColor(Qt::black));
}

TAALabel* Tfrm05_SelType::LabelOfKind(int tag) const
{
    // Returns nullptr when no label has the tag; the clamp keeps FHighlighted within the five
    // tags.
    for (TAALabel* each : findChildren<TAALabel*>())
        if (each->Tag() == tag)
            return each;
    return nullptr;
}

void Tfrm05_SelType::OleAllClick() { hide(); }

void Tfrm05_SelType::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    switch (key) {
    case Qt::Key_Escape: hide(); return;
    case Qt::Key_Up: Highlight(FHighlighted - 1); return;
    case Qt::Key_Down: Highlight(FHighlighted + 1); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: btnType1Click(LabelOfKind(FHighlighted)); return;
    default:
        // The key's distance from Key_0 is the kind, so 3 chooses kind 3.
        if (key >= Qt::Key_1 && key < Qt::Key_1 + cKindCount) {
            btnType1Click(LabelOfKind(key - Qt::Key_0));
            return;
        }
        TShapedPopup::keyPressEvent(event);
    }
}
