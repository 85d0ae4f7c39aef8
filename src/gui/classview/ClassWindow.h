#pragma once
// The teacher's window: opens a class folder, merges it into the database and shows each
// learner's tests per week, score trend and words due, and the class's most-missed words;
// both tables export as CSV.
#include <QWidget>
#include <functional>

#include "core/store/ClassView.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TClassDatabase;

class TClassWindow : public QWidget {
    Q_OBJECT
public:
    // `now` gives the view's moment in seconds since 1970 (tests fix it).
    TClassWindow(TClassDatabase& database, std::function<std::int64_t()> now, QWidget* parent = nullptr);

    // Merges the folder and shows it; false, with the reason shown, when the database refused.
    bool OpenClass(const QString& folder);
    // Merges the open folder again.
    void Refresh();
    // Writes a table as CSV; false when the file cannot be written.
    bool ExportLearners(const QString& path) const;
    bool ExportMissedWords(const QString& path) const;

    const TClassView& View() const { return Shown; }
    QTableWidget* LearnerTable() const { return Learners; }
    QTableWidget* MissedTable() const { return Missed; }

private:
    void ChooseFolder();
    void ChooseExport(bool learners);
    void ShowView();

    TClassDatabase& Database;
    std::function<std::int64_t()> Now;
    QString Folder;
    TClassView Shown;
    QLabel* FolderLabel;
    QLabel* Status;
    QTableWidget* Learners;
    QTableWidget* Missed;
    QPushButton* btnOpen;
    QPushButton* btnRefresh;
    QPushButton* btnExportLearners;
    QPushButton* btnExportMissed;
};
