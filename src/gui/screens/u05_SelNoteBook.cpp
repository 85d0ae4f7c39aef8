/*
 * A shaped popup holding four notebook buttons in a two-by-two grid. The constructor creates the
 * buttons with tags 1 to 4, wires clicks, arrow keys and background clicks, then loads the
 * pictures. Popup resets ChosenNoteBook and shows without waiting. A click or a digit key sets
 * ChosenNoteBook to the button's tag, hides the popup and calls OnNoteBookChosen; Esc or a
 * background click only hides it, leaving ChosenNoteBook at 0.
 */
#include "gui/screens/u05_SelNoteBook.h"

#include <QKeyEvent>
#include <algorithm>
#include <array>

#include "gui/kit/KeyboardReach.h"
#include "gui/screens/u00_Main.h"
#include "gui/kit/u09_Object.h"
#include "gui/kit/ImageButton.h"

Tfrm05_SelNoteBook::Tfrm05_SelNoteBook(QWidget* parent)
    : TShapedPopup(parent)
{
    setObjectName("frm05_SelNoteBook");
    // Each entry names the member that receives its button, so the table order gives the tags:
    // btnNote1 gets 1 at the top left and btnNote4 gets 4 at the bottom right.
    const struct {
        TImageButton* Tfrm05_SelNoteBook::*Button;
        QPoint Position;
    } buttons[] = {
        {&Tfrm05_SelNoteBook::btnNote1, {60, 75}},
        {&Tfrm05_SelNoteBook::btnNote2, {164, 75}},
        {&Tfrm05_SelNoteBook::btnNote3, {60, 130}},
        {&Tfrm05_SelNoteBook::btnNote4, {164, 130}},
    };
    int tag = 1;
    for (const auto& spec : buttons) {
        auto* button = new TImageButton(this);
        button->move(spec.Position);
        button->setAccessibleName(QString("笔记本%1").arg(tag));
        button->SetTag(tag++);
        // All four buttons share one handler, which tells them apart by the captured button.
        connect(button, &QAbstractButton::clicked, this, [this, button] { btnNote1Click(button); });
        MakeKeyboardReachable(button);
        this->*spec.Button = button;
    }
    connect(this, &TShapedPopup::BackgroundClicked, this, &Tfrm05_SelNoteBook::OleAllClick);
    AddGridKeys();
    // Runs after the loop because it reads the buttons' tags to pick their pictures.
    FormCreate();
}

void Tfrm05_SelNoteBook::FormCreate()
{
    SetShapePicture(frm09_Object->LoadPicture("img", "popup", ".bmp"));
    for (TImageButton* button : {btnNote1, btnNote2, btnNote3, btnNote4}) {
        const QString name = QString("cusnote%1").arg(button->Tag());
        frm09_Object->LoadButtonImages(name, button, true, true, true, false, ".gif");
        // A disabled button shows its pressed picture.
        button->SetPicture(TButtonState::Disabled, button->Picture(TButtonState::Pressed));
    }
}

void Tfrm05_SelNoteBook::Popup()
{
    ChosenNoteBook = 0;
    CentreOver(frm00_Main);
    show();
    raise();
    activateWindow();
    btnNote1->setFocus();
}

void Tfrm05_SelNoteBook::btnNote1Click(TImageButton* button)
{
    ChosenNoteBook = button->Tag();
    // Hidden before the callback, so the callback finds the chooser closed.
    hide();
    if (OnNoteBookChosen)
        OnNoteBookChosen(this);
}

void Tfrm05_SelNoteBook::OleAllClick() { hide(); }

// The four buttons stand two by two and the arrows move between them.
void Tfrm05_SelNoteBook::AddGridKeys()
{
    const struct {
        Qt::Key Key;
        int Flip;
    } moves[] = {{Qt::Key_Left, 1}, {Qt::Key_Right, 1}, {Qt::Key_Up, 2}, {Qt::Key_Down, 2}};
    // The buttons' indices are row × 2 + column, so XOR 1 swaps the column and XOR 2 swaps the
    // row. From btnNote3 (index 2), Right gives 3 (btnNote4) and Down gives 0 (btnNote1), wrapping
    // round; Left and Right make the same move. With no button focused, the move starts from index
    // 0.
    for (const auto& move : moves)
        AddWindowKey(this, move.Key, [this, flip = move.Flip] {
            const std::array<TImageButton*, 4> buttons = {btnNote1, btnNote2, btnNote3, btnNote4};
            const auto focused = std::find(buttons.begin(), buttons.end(), focusWidget());
            const int at = focused == buttons.end() ? 0 : static_cast<int>(focused - buttons.begin());
            buttons[at ^ flip]->setFocus(Qt::TabFocusReason);
        });
}

// The digits 1 to 4 choose at once, Esc closes without a choice; Enter and Space press the
// focused button.
void Tfrm05_SelNoteBook::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // A digit picks the button at key − Key_1, so 3 chooses btnNote3.
    if (key == Qt::Key_Escape)
        hide();
    else if (key >= Qt::Key_1 && key <= Qt::Key_4)
        btnNote1Click(std::array{btnNote1, btnNote2, btnNote3, btnNote4}[key - Qt::Key_1]);
    else
        TShapedPopup::keyPressEvent(event);
}
