#pragma once
// The window every test kind runs in: scope inputs, start, paging, clock, sounds and the
// hand-in. A test kind fills one page and hands the finished list to its result window.
//
// A concrete window builds its own controls in its constructor and calls FormCreate()
// last, so that the overridden LoadSkin and the other steps run on a complete window.
#include <QString>
#include <QWidget>
#include <memory>

#include "core/test/TestRun.h"
#include "gui/kit/ModalRun.h"

class QAction;
class QLineEdit;
class QTimer;
class IMediaPlayer;
class TAALabel;
class TImageButton;
class TImagePanel;
class TSentenceItem;

// The notice shown when starting or handing in a test fails.
inline constexpr const char* cTestErrorText = "程序出现非正常错误，请重新启动本软件，并请通知澜橙科技.";
// The question after the last page.
inline constexpr const char* cHandInQuestion = "题目已做完，现在交卷吗？";
// The notices for a Word List without words, or without sentences for the sentence test.
inline constexpr const char* cNoWordText = "该Word List没有单词！";
inline constexpr const char* cNoSentenceText = "该Word List没有例句！";

class Tfrm06_TestBase : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm06_TestBase(QWidget* owner = nullptr);
    ~Tfrm06_TestBase() override;

    // The caller sets Run's QuestionCount, WordListIndex or NoteBookIndex by scope first.
    // Shows the window modally; returns when the learner leaves it.
    void RunTest(int scope, int testType);

    // The scope text that the result window shows and the history keeps.
    QString DescribeTest() const;
    void SetCaptionText(const QString& text);

    void PlayWordSound(const TQuestionItem2& question);
    void PlaySentenceSound(const TSentenceItem& sentence);
    void PlayRightSound();
    void PlayWrongSound();
    void StopSound();
    void CloseSound();
    bool ConfirmHandIn();
    void UpdateOrderButton();

    TTestRun Run;
    // The list shown: the run's own in a test window; a result window borrows its opener's.
    TQuestionList2* Questions = nullptr;
    bool FormActive = false;

    // Components.
    TImagePanel* imgBg;
    TAALabel* lblCaption;
    TImagePanel* imgTypeCaption;
    TAALabel* labTime;
    TImageButton* btnTestStart;
    TImageButton* btnTestFinished;
    TImageButton* btnPrevPage;
    TImageButton* btnNextPage;
    TImageButton* btnUnOrder;
    TImagePanel* OleWordList;
    TAALabel* AALabel3;
    QLineEdit* edtWordListIdx1;
    TImagePanel* OleGrpIdx;
    TAALabel* labGroupCap;
    QLineEdit* edtGrpIdx1;
    TImagePanel* OleGrpCount;
    TAALabel* labGrpCap1;
    TAALabel* labGrpCount;
    TImagePanel* OleItemCount;
    TAALabel* labSubCap;
    TAALabel* labSubjectCount;
    QLineEdit* edtWordListIdx;
    QLineEdit* edtGrpIdx;
    QTimer* ctlTime;
    std::unique_ptr<IMediaPlayer> ctlAudioPlay;
    TImageButton* btnHelp;
    TImageButton* btnExit;
    TImageButton* btnMin;
    TImageButton* btnClose;
    QAction* actHelp;

    // Handlers, public so that screens and tests drive the window as the learner does.
    void btnTestStartClick();
    void btnTestFinishedClick();
    void btnUnOrderClick();
    void ctlTimeTimer();
    void edtWordListIdxChange();
    void edtGrpIdxChange();

    virtual void NextPage();
    virtual void PrevPage();
    virtual void ShowPage(int n);

protected:
    // Runs LoadSkin and ApplyTitle; a concrete window calls it last in its constructor.
    virtual void FormCreate();

    virtual void ComposeButtonImages();
    virtual void LoadSkin();
    virtual void ApplyTitle();
    virtual void PrepareScope();
    virtual void StartTest();
    virtual void FinishTest();
    virtual void ResetTest();
    // The help page of the window ("frmTestType1.htm").
    virtual QString HelpPage() const = 0;
    // Makes the result window a hand-in will show, while the learner answers.
    virtual void PrepareResultWindow() {}

    // Shows the window modally until it is closed; hiding it does not end the wait.
    void ShowModal();
    // Shows the window again after a result window, unless the program is ending.
    void ReturnFromResult();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateComponents();
    void CreateScopePanels();
    void CreateFrameButtons();
    void ConnectHandlers();
    void RunGuarded(void (Tfrm06_TestBase::*step)());
    void FocusFirstChoice();
    // Speaks spokenText where the file cannot be opened; an empty text keeps the file alone.
    void PlayFile(const std::string& fileName, const std::string& spokenText);
    void PlayAnswerSound(const char* fileName);
    void FillEmptyEntryWithOne(QLineEdit* entry);

    TModalRun FModal;
};
