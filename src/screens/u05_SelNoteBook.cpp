/*
 * Shows a popup with four notebook buttons and reports which one the learner picks. The
 * constructor builds the buttons from a table of member pointers and positions and tags them 1 to
 * 4; FormCreate then loads the popup's shape picture and each button's images by that tag. Popup
 * sets ChosenNoteBook to 0 before showing, so 0 means no notebook was picked. A button click
 * stores its tag, hides the popup and calls OnNoteBookChosen if it is set. A click on the
 * background only hides the popup, so the choice stays 0.
 */
#include "screens/u05_SelNoteBook.h"

#include "screens/u00_Main.h"
#include "screens/u09_Object.h"
#include "widgets/ImageButton.h"

Tfrm05_SelNoteBook::Tfrm05_SelNoteBook(QWidget* parent) : TShapedPopup(parent)
{
    setObjectName("frm05_SelNoteBook");
    const struct {
        TImageButton* Tfrm05_SelNoteBook::*Button;
        QPoint Position;
    } buttons[] = {
        {&Tfrm05_SelNoteBook::btnNote1, {60, 75}},
        {&Tfrm05_SelNoteBook::btnNote2, {164, 75}},
        {&Tfrm05_SelNoteBook::btnNote3, {60, 130}},
        {&Tfrm05_SelNoteBook::btnNote4, {164, 130}},
    };
    // Tags run 1 to 4 in table order and are used later in the accessible name and in the image
    // names, such as cusnote3 for the third button.
    int tag = 1;
    for (const auto& spec : buttons) {
        auto* button = new TImageButton(this);
        button->move(spec.Position);
        button->setAccessibleName(QString("笔记本%1").arg(tag));
        button->SetTag(tag++);
        // All four buttons share one handler; the lambda passes the clicked button so the handler
        // can read its tag.
        connect(button, &QAbstractButton::clicked, this, [this, button] { btnNote1Click(button); });
        // Stores the new button in the member that the table entry points to, so btnNote1 to
        // btnNote4 are set before FormCreate reads them.
        this->*spec.Button = button;
    }
    connect(this, &TShapedPopup::BackgroundClicked, this, &Tfrm05_SelNoteBook::OleAllClick);
    FormCreate();
}

void Tfrm05_SelNoteBook::FormCreate()
{
    SetShapePicture(frm09_Object->LoadPicture("img", "popup", ".bmp"));
    for (TImageButton* button : {btnNote1, btnNote2, btnNote3, btnNote4}) {
        const QString name = QString("cusnote%1").arg(button->Tag());
        frm09_Object->LoadButtonImages(name, button, true, true, true, false, ".gif");
        // The disabled picture is the pressed one, so a disabled button looks like a pressed one.
        button->SetPicture(TButtonState::Disabled, button->Picture(TButtonState::Pressed));
    }
}

void Tfrm05_SelNoteBook::Popup()
{
    // Reset on every showing so a choice from an earlier showing never carries over.
    ChosenNoteBook = 0;
    CentreOver(frm00_Main);
    show();
    raise();
    activateWindow();
}

void Tfrm05_SelNoteBook::btnNote1Click(TImageButton* button)
{
    ChosenNoteBook = button->Tag();
    hide();
    if (OnNoteBookChosen)
        OnNoteBookChosen(this);
}

void Tfrm05_SelNoteBook::OleAllClick()
{
    hide();
}
