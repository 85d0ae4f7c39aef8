#pragma once
// The notebook manager: seven buttons select a word notebook, whose words are listed eight
// at a time with the scroll track on the right; the start button runs a test of a chosen
// kind on the selected notebook. An eighth button lists today's review set the same way,
// each word with the day it fell due.
#include <array>
#include <memory>

#include "core/base/u09_Declare.h"
#include "gui/screens/u04_ListScreen.h"

class TAALabel;
class TNoteBookActions;
class TNoteBook2;
class TUnicodeLabel;
class TWordItem;
class Tfrm05_SelType;
class Tfrm06_TestBase;

inline constexpr int cNoteBookRowCount = 8;
// The tag of the review button; the notebooks' are 1 to 7.
inline constexpr int cReviewSetTag = 8;

class Tfrm04_NoteBookList : public TListScreen {
    Q_OBJECT
public:
    explicit Tfrm04_NoteBookList(QWidget* parent = nullptr);
    ~Tfrm04_NoteBookList() override;

    // Opens the window on the untested notebook; returns when the window closes.
    void ShowNoteBooks();

    virtual void LoadSkin();
    virtual void CreateRowLabels();

    void ShowRows(int first);
    void FillRow(int row, const TWordItem& word);
    // The chooser's notification: runs the chosen kind of test on the selected notebook.
    void StartNoteBookTest(Tfrm05_SelType* chooser);

    void FormCreate();
    void btnNote1Click(TImageButton* sender);
    void btnStartTestClick();

    TImageButton* btnReview;
    TImageButton* btnNote1;
    TImageButton* btnNote2;
    TImageButton* btnNote3;
    TImageButton* btnNote4;
    TImageButton* btnTestErr;
    TImageButton* btnTestOk;
    TImageButton* btnUnTest;
    TImageButton* btnStartTest;
    TAALabel* lblNoteBookInfo;
    TAALabel* lblEnglishSample;
    TAALabel* lblChineseSample;
    TUnicodeLabel* lblPSample;

    // The tag of the selected button, 1 to 7 a notebook, 8 the review set; 0 before the
    // first selection.
    int SelectedNoteBook = 0;
    Tfrm05_SelType* TypeChooser;
    // Export, print and import of the shown notebook.
    TNoteBookActions* Actions;
    std::array<TAALabel*, cNoteBookRowCount> EnglishLabels{};
    std::array<TAALabel*, cNoteBookRowCount> ChineseLabels{};
    std::array<TUnicodeLabel*, cNoteBookRowCount> PhoneticLabels{};
    // The day each listed word of the review set fell due; hidden for a notebook.
    std::array<TAALabel*, cNoteBookRowCount> DueLabels{};

protected:
    void ctlTrackChange() override;
    bool BallSetsPosition() const override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::array<TImageButton*, 8> NoteBookButtons() const;
    // The selected word notebook; nullptr when none is selected, the review set is, or the
    // store lacks it.
    TNoteBook2* SelectedWordNoteBook() const;
    bool ReviewSelected() const { return SelectedNoteBook == cReviewSetTag; }
    // How many words the selected list holds, and the word number at a position (0 past the end).
    int ListedCount() const;
    int ListedWord(int position) const;
    QString ListInfo() const;
    void FillDueDate(int row, int word);
    void ShowDueDates(bool shown);
    void StartReviewTest(int testType);
    // Runs the test and releases its window, then shows this window again on the untested notebook.
    void RunAndReturn(std::unique_ptr<Tfrm06_TestBase> test, int scope, int testType);

    // Today's review set, taken when it is selected and after each test.
    TIntArray FReviewWords;
};

extern Tfrm04_NoteBookList* frm04_NoteBookList;
