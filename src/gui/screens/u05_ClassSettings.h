#pragma once
// The class settings: the learner's display name and the class folder that every hand-in
// copies his answers to; a copy can be asked for at once.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class Tfrm05_ClassSettings : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm05_ClassSettings(QWidget* parent = nullptr);

    // Shows the saved settings and waits; "确定" saves what was entered.
    void Execute();

    void btnBrowseClick();
    void btnHandInClick();
    void btnOKClick();

    QLineEdit* edtName;
    QLineEdit* edtFolder;
    QPushButton* btnBrowse;
    QPushButton* btnHandIn;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    // Saves what was entered; false, with a notice, when it cannot be written.
    bool SaveEntered();
};
