/*
 * Builds a frameless modal dialog for the learner's display name and class folder, and saves or
 * hands in from it. Execute fills the fields from LoadClassSettings and runs the dialog. OK saves
 * through SaveEntered and closes only when saving succeeds; Cancel rejects without saving. The
 * hand-in button also saves first and then asks CopyToClassFolder for a copy, reporting the
 * outcome through frm09_Object's notices.
 */
#include "gui/screens/u05_ClassSettings.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/session/ClassFolder.h"
#include "gui/kit/SkinFont.h"
#include "gui/kit/u09_Object.h"

namespace {

QLabel* NewLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName("ctlDlgText");
    label->setFont(SkinFont("MS Sans Serif", 12));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* NewButton(QWidget* parent, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setFont(SkinFont("MS Sans Serif", 12));
    button->setCursor(Qt::PointingHandCursor);
    // No button becomes the Enter default just by having focus; only OK is made the default
    // further down, so Enter in a field presses OK.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

Tfrm05_ClassSettings::Tfrm05_ClassSettings(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // The message box's look: its theme styles what is named like its parts.
    setObjectName("ctlDlg");
    setAttribute(Qt::WA_StyledBackground);
    setModal(true);
    // Closing this dialog does not count towards quitting the application when no other window is
    // open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle("班级设置");

    auto* caption = new QLabel("班级设置", this);
    caption->setObjectName("ctlDlgCaption");
    caption->setFont(SkinFont("Tahoma", 12, true));

    edtName = new QLineEdit(this);
    edtName->setMaxLength(40);
    edtFolder = new QLineEdit(this);
    edtFolder->setMinimumWidth(300);
    for (QLineEdit* edit : {edtName, edtFolder})
        edit->setFont(SkinFont("MS Sans Serif", 12));
    btnBrowse = NewButton(this, "浏览…");
    btnHandIn = NewButton(this, "立即上交");
    btnOK = NewButton(this, "确定");
    btnCancel = NewButton(this, "取消");

    auto* fields = new QGridLayout;
    fields->setContentsMargins(16, 14, 16, 4);
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(10);
    QLabel* nameLabel = NewLabel(this, "显示名称(&N)：");
    nameLabel->setBuddy(edtName);
    QLabel* folderLabel = NewLabel(this, "班级文件夹(&F)：");
    folderLabel->setBuddy(edtFolder);
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(edtName, 0, 1, 1, 2);
    fields->addWidget(folderLabel, 1, 0);
    fields->addWidget(edtFolder, 1, 1);
    fields->addWidget(btnBrowse, 1, 2);
    QLabel* note = NewLabel(this, "每次交卷后，答题记录会复制到班级文件夹中你自己的文件里，老师从那里查看。\n"
                                  "文件夹可以是共享文件夹、U 盘或同步文件夹。");
    note->setWordWrap(true);
    fields->addWidget(note, 2, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 4, 12, 12);
    buttons->setSpacing(8);
    buttons->addWidget(btnHandIn);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(caption);
    column->addLayout(fields);
    column->addLayout(buttons);
    // The dialog takes the layout's size hint and cannot be resized.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // The tab order runs down the fields and then along the buttons, with Cancel last.
    setTabOrder(edtName, edtFolder);
    setTabOrder(edtFolder, btnBrowse);
    setTabOrder(btnBrowse, btnHandIn);
    setTabOrder(btnHandIn, btnOK);
    setTabOrder(btnOK, btnCancel);
    btnOK->setDefault(true);

    connect(btnBrowse, &QPushButton::clicked, this, &Tfrm05_ClassSettings::btnBrowseClick);
    connect(btnHandIn, &QPushButton::clicked, this, &Tfrm05_ClassSettings::btnHandInClick);
    connect(btnOK, &QPushButton::clicked, this, &Tfrm05_ClassSettings::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    if (frm09_Object)
        setStyleSheet(frm09_Object->ctlThemeMsg.StyleSheet);
}

void Tfrm05_ClassSettings::Execute()
{
    // Read again on each opening, so text typed before a Cancel is replaced by what is saved.
    const TClassSettings settings = LoadClassSettings();
    edtName->setText(QString::fromStdString(settings.Name));
    edtFolder->setText(QString::fromStdString(settings.Folder));
    edtName->setFocus();
    exec();
}

void Tfrm05_ClassSettings::btnBrowseClick()
{
    // The folder picker starts at the entered folder; a cancelled pick returns empty and leaves
    // the field as it was.
    const QString folder = QFileDialog::getExistingDirectory(this, "班级文件夹", edtFolder->text());
    if (!folder.isEmpty())
        edtFolder->setText(folder);
}

void Tfrm05_ClassSettings::btnHandInClick()
{
    // Saving first means the copy uses what is entered now, and a failed save stops the hand-in.
    if (!SaveEntered())
        return;
    // Only NoFolder and Copied show a notice here; Failed adds none.
    switch (CopyToClassFolder(true)) {
    case TClassCopy::NoFolder: frm09_Object->Inform("提示", "请先填写班级文件夹。"); break;
    case TClassCopy::Copied: frm09_Object->Inform("提示", "答题记录已上交到班级文件夹。"); break;
    case TClassCopy::Failed: break;
    }
}

void Tfrm05_ClassSettings::btnOKClick()
{
    // On a failed save the dialog stays open, so what was entered is not lost.
    if (SaveEntered())
        accept();
}

bool Tfrm05_ClassSettings::SaveEntered()
{
    // Both fields are trimmed of surrounding spaces; the folder comes first and the name second in
    // the braces.
    if (SaveClassSettings(
            {edtFolder->text().trimmed().toStdString(), edtName->text().trimmed().toStdString()}))
        return true;
    frm09_Object->Inform("提示", "无法保存班级设置，请检查数据文件夹的写入权限。");
    return false;
}
