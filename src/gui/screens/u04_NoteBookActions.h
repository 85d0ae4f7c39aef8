#pragma once
// The notebook manager's export, print and import buttons: the shown notebook goes to a CSV
// table, to Anki notes or onto paper, and a teacher's list fills a custom notebook. What the
// learner picks comes through dialogs that tests replace.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "gui/screens/WordSheet.h"

class QPrinter;
class QWidget;
class TImageButton;

enum class TExportFormat { WordCsv, WordAnki, SentenceCsv, SentenceAnki };

struct TExportTarget {
    QString Path;
    TExportFormat Format;
};

class INoteBookDialogs {
public:
    virtual ~INoteBookDialogs() = default;
    // Nothing when the learner cancels.
    virtual std::optional<TExportTarget> PickExportFile(QWidget* parent, const QString& suggestedName) = 0;
    virtual std::optional<QString> PickListFile(QWidget* parent) = 0;
    virtual std::optional<TSheetKind> PickSheetKind(QWidget* parent, QPoint at) = 0;
    // A printer, or a PDF file; false when the learner cancels.
    virtual bool SetUpPrinter(QPrinter& printer, QWidget* parent) = 0;
};

// nullptr brings back the learner's own dialogs.
void SetNoteBookDialogs(INoteBookDialogs* dialogs);

class TNoteBookActions : public QObject {
    Q_OBJECT
public:
    // selectedNoteBook gives the index of the notebook shown (-1 for none); noteBooksChanged
    // runs after an import has changed one.
    TNoteBookActions(
        QWidget* ground, std::function<int()> selectedNoteBook, std::function<void()> noteBooksChanged);

    void LoadSkin();
    // The three buttons come right after control when Tab walks the window.
    void FollowInTabOrder(QWidget* control);

    void btnExportClick();
    void btnPrintClick();
    void btnImportClick();

    TImageButton* btnExport;
    TImageButton* btnPrint;
    TImageButton* btnImport;

private:
    QWidget* FGround;
    std::function<int()> FSelectedNoteBook;
    std::function<void()> FNoteBooksChanged;
};
