/*
 * Runs the notebook manager. Each of the eight list buttons puts its tag into SelectedNoteBook
 * through btnNote1Click. Tag 8 also takes today's review set into FReviewWords, and the other tags
 * read word notebook tag − 1. ShowRows then fills eight rows of labels copied from hidden sample
 * labels, reading each position through ListedWord and showing due dates only for the review set.
 * The start button checks the selection and pops the type chooser, whose callback
 * StartNoteBookTest builds a test window, hides this one and comes back through RunAndReturn.
 * ReadyFlag stays false while ShowRows sets the track itself, so ctlTrackChange ignores that
 * change.
 */
#include "gui/screens/u04_NoteBookList.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <algorithm>

#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"
#include "gui/testwin/u06_TestBase.h"
#include "gui/testwin/u06_TestKinds.h"
#include "core/base/DayClock.h"
#include "core/test/ReviewSet.h"
#include "core/test/TestScope.h"
#include "gui/kit/KeyboardReach.h"
#include "gui/screens/u04_NoteBookActions.h"
#include "gui/screens/u05_SelType.h"
#include "gui/kit/u09_Object.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinColor.h"
#include "gui/kit/SkinFont.h"
#include "gui/kit/TrackBar.h"
#include "gui/kit/SkinPlace.h"

// Set by the constructor; the destructor clears it only while it still points at that window.
Tfrm04_NoteBookList* frm04_NoteBookList = nullptr;

namespace {

// Row r's labels are the sample labels moved down 58 × r. For example, row 3's English label sits
// at y 60 + 174 = 234.
constexpr int cRowPitch = 58;
// The chooser's left edge stands this far inside the start button's right edge.
constexpr int cChooserInset = 20;
// One grey serves both the phonetic labels and the due-date labels.
const QColor cPhoneticColor(108, 108, 108);
// Beside the review set's dates the phonetic labels stop short.
constexpr int cPhoneticWidth = 340;
// The due label covers x 640 to 736. A phonetic label starting at x 400 ends at 740 at full width,
// but at 636 when cut to 236, which leaves 4 pixels before the date.
constexpr int cPhoneticWidthBesideDate = 236;
// Row 0's due-date box. Unlike the other row labels it has no sample label; each row moves it down
// by cRowPitch.
const QRect cDueSample(640, 62, 96, 20);

// One entry per list button. Both the constructor and LoadSkin walk the table and reach the member
// through the pointer-to-member, so a button's place, pictures and tag are set in one row.
struct TNoteButtonSpec {
    // Reached as this->*Button, both to store the new button and to read it back when skinning.
    TImageButton* Tfrm04_NoteBookList::*Button;
    QPoint Position;
    const char* Picture;
    // What the pictures say, for screen readers.
    const char* Caption;
    // Copied into SelectedNoteBook when the button is clicked.
    int Tag;
};
// Notebook tags run 1 to 7, and notebook index is tag − 1. For example, btnTestErr with tag 5
// reads GetNoteBook(4).
const TNoteButtonSpec cNoteButtons[] = {
    {&Tfrm04_NoteBookList::btnReview, ToQPoint(skin::layout::cReviewNoteButton), "reviewnote", "今日复习",
        cReviewSetTag},
    {&Tfrm04_NoteBookList::btnNote1, ToQPoint(skin::layout::cNoteButtons[0]), "cusnote1", "笔记本1", 1},
    {&Tfrm04_NoteBookList::btnNote2, ToQPoint(skin::layout::cNoteButtons[1]), "cusnote2", "笔记本2", 2},
    {&Tfrm04_NoteBookList::btnNote3, ToQPoint(skin::layout::cNoteButtons[2]), "cusnote3", "笔记本3", 3},
    {&Tfrm04_NoteBookList::btnNote4, ToQPoint(skin::layout::cNoteButtons[3]), "cusnote4", "笔记本4", 4},
    {&Tfrm04_NoteBookList::btnTestErr, ToQPoint(skin::layout::cNoteButtons[4]), "errnote", "错误词汇本", 5},
    {&Tfrm04_NoteBookList::btnTestOk, ToQPoint(skin::layout::cNoteButtons[5]), "testoknote", "过关词汇本", 6},
    {&Tfrm04_NoteBookList::btnUnTest, ToQPoint(skin::layout::cNoteButtons[6]), "untestnote", "未考词汇本", 7},
};

// Without a member that names an item of the book there is nothing to test.
bool IsEmpty(bool isSentence, int noteBookIndex) { return NoteBookItemCount(isSentence, noteBookIndex) == 0; }

}  // namespace

// The track and cNoteBookRowCount rows are handed to the list-screen base, which owns ImgBg,
// ctlTrack and the frame buttons used below.
Tfrm04_NoteBookList::Tfrm04_NoteBookList(QWidget* parent)
    : TListScreen(
          5, "笔记本", "frmNoteBook.htm", ToQPoint(skin::layout::cNoteBookTrack), cNoteBookRowCount, parent)
{
    setObjectName("frm04_NoteBookList");
    frm04_NoteBookList = this;

    // Each button's click passes the button itself to btnNote1Click, so one handler serves all
    // eight, and the tag tells them apart.
    for (const TNoteButtonSpec& spec : cNoteButtons) {
        auto* button = new TImageButton(ImgBg);
        button->move(spec.Position);
        button->SetTag(spec.Tag);
        button->setAccessibleName(spec.Caption);
        connect(button, &QAbstractButton::clicked, this, [this, button] { btnNote1Click(button); });
        MakeKeyboardReachable(button);
        this->*spec.Button = button;
    }
    btnStartTest = new TImageButton(ImgBg);
    // Only the top-left corner comes from the layout; the fixed 81 × 32 size is what
    // btnStartTestClick uses to place the chooser.
    btnStartTest->setGeometry(QRect(ToQRect(skin::layout::cStartNoteTest).topLeft(), QSize(81, 32)));
    btnStartTest->setAccessibleName("开始考试");
    MakeKeyboardReachable(btnStartTest);
    connect(btnStartTest, &QAbstractButton::clicked, this, &Tfrm04_NoteBookList::btnStartTestClick);
    // Tab walks the notebooks and the start button before the frame buttons.
    QWidget* previous = nullptr;
    // Chains neighbours in pairs, so these 13 controls make 12 setTabOrder calls, starting at the
    // review button and ending at the close button.
    for (QWidget* control : std::initializer_list<QWidget*>{btnReview, btnNote1, btnNote2, btnNote3, btnNote4,
             btnTestErr, btnTestOk, btnUnTest, btnStartTest, btnHelp, btnExit, btnMin, btnClose}) {
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    // Tag 0 gives the actions index −1, meaning no notebook. After an import the list is redrawn
    // from its top, with the ball reset to match.
    Actions = new TNoteBookActions(
        ImgBg, [this] { return SelectedNoteBook - 1; },
        [this] {
            ShowRows(0);
            MoveBall(0);
        });
    // The export, print and import buttons join the tab chain right after the start button.
    Actions->FollowInTabOrder(btnStartTest);

    // The summary line below the rows, filled from ListInfo.
    lblNoteBookInfo = new TAALabel(ImgBg);
    lblNoteBookInfo->setGeometry(176, 544, 533, 16);
    lblNoteBookInfo->setFont(SkinFont("宋体", 13));

    // The sample labels stay hidden. CreateRowLabels copies their font, colour, transparency and
    // geometry, so they must exist before FormCreate runs.
    lblEnglishSample = new TAALabel(ImgBg);
    lblEnglishSample->setGeometry(188, 60, 210, 20);
    lblEnglishSample->setFont(SkinFont("Arial Unicode MS", 16, true));
    lblEnglishSample->hide();
    lblChineseSample = new TAALabel(ImgBg);
    lblChineseSample->setGeometry(187, 86, 533, 20);
    lblChineseSample->setFont(SkinFont("宋体", 16));
    lblChineseSample->hide();
    // Phonetic text goes on a Unicode label, and its row copies get a solid background colour
    // instead of transparency.
    lblPSample = new TUnicodeLabel(ImgBg);
    // Its right edge stops short of the track's groove, which an opaque label would cut.
    lblPSample->setGeometry(400, 60, cPhoneticWidth, 27);
    lblPSample->setFont(SkinFont("Arial Unicode MS", 19));
    lblPSample->SetFontColor(cPhoneticColor);
    lblPSample->hide();

    // Runs last because LoadSkin needs Actions and the note buttons, and CreateRowLabels needs the
    // sample labels.
    FormCreate();
}

Tfrm04_NoteBookList::~Tfrm04_NoteBookList()
{
    if (frm04_NoteBookList == this)
        frm04_NoteBookList = nullptr;
}

// The English sample gets its colour here, before CreateRowLabels copies it into every row.
void Tfrm04_NoteBookList::FormCreate()
{
    TypeChooser = new Tfrm05_SelType(this);
    // The chooser reports the kind chosen by calling back with itself.
    TypeChooser->OnTypeChosen = [this](Tfrm05_SelType* chooser) { StartNoteBookTest(chooser); };
    lblEnglishSample->SetFontColor(ToQColor(clSampleFont));
    LoadSkin();
    ApplyTitle();
    CreateRowLabels();
}

void Tfrm04_NoteBookList::LoadSkin()
{
    LoadCommonSkin();
    for (const TNoteButtonSpec& spec : cNoteButtons) {
        TImageButton* button = this->*spec.Button;
        const QString name = spec.Picture;
        // The hover and pressed looks share the "down" picture; only the disabled look differs.
        button->SetPicture(TButtonState::Normal, frm09_Object->LoadPicture("nor", name, ".gif"));
        button->SetPicture(TButtonState::MouseOver, frm09_Object->LoadPicture("down", name, ".gif"));
        button->SetPicture(TButtonState::Pressed, frm09_Object->LoadPicture("down", name, ".gif"));
        // The disabled look marks the selected notebook.
        button->SetPicture(TButtonState::Disabled, frm09_Object->LoadPicture("on", name, ".gif"));
        button->SetAutoSize(true);
    }
    frm09_Object->LoadButtonImages("gottest", btnStartTest, true, true, true, false, ".gif");
    // Actions was created in the constructor before FormCreate, so it is never null here.
    Actions->LoadSkin();
}

// Builds four labels per row, 32 in all, hidden until FillRow or ShowDueDates shows them.
void Tfrm04_NoteBookList::CreateRowLabels()
{
    for (int row = 0; row < cNoteBookRowCount; ++row) {
        const int shift = cRowPitch * row;

        auto* english = new TAALabel("english", ImgBg);
        english->setFont(lblEnglishSample->font());
        english->SetFontColor(lblEnglishSample->FontColor());
        english->SetTransparent(lblEnglishSample->Transparent());
        english->setGeometry(lblEnglishSample->geometry().translated(0, shift));
        english->hide();
        EnglishLabels[row] = english;

        auto* chinese = new TAALabel("中文含义", ImgBg);
        chinese->setFont(lblChineseSample->font());
        chinese->SetFontColor(lblChineseSample->FontColor());
        chinese->SetTransparent(lblChineseSample->Transparent());
        chinese->setGeometry(lblChineseSample->geometry().translated(0, shift));
        chinese->hide();
        ChineseLabels[row] = chinese;

        auto* phonetic = new TUnicodeLabel(ImgBg);
        phonetic->SetCaption("sound");
        phonetic->setFont(lblPSample->font());
        phonetic->SetFontColor(lblPSample->FontColor());
        // A solid back colour lets the label repaint cleanly over what lies behind it when its
        // width changes in ShowDueDates.
        phonetic->SetBackColor(ToQColor(clNoteLabelBack));
        phonetic->setGeometry(lblPSample->geometry().translated(0, shift));
        phonetic->hide();
        PhoneticLabels[row] = phonetic;

        auto* due = new TAALabel(ImgBg);
        due->setFont(SkinFont("宋体", 13));
        due->SetFontColor(cPhoneticColor);
        due->SetAlignment(Qt::AlignRight);
        due->setGeometry(cDueSample.translated(0, shift));
        due->hide();
        DueLabels[row] = due;
    }
}

// Lists the buttons in the same order as cNoteButtons; btnNote1Click walks this list to re-enable
// every button.
std::array<TImageButton*, 8> Tfrm04_NoteBookList::NoteBookButtons() const
{
    return {btnReview, btnNote1, btnNote2, btnNote3, btnNote4, btnTestErr, btnTestOk, btnUnTest};
}

// Tags 0 and 8 give nullptr; any other tag reads notebook tag − 1, e.g. btnNote1 with tag 1 reads
// notebook 0.
TNoteBook2* Tfrm04_NoteBookList::SelectedWordNoteBook() const
{
    if (SelectedNoteBook == 0 || ReviewSelected())
        return nullptr;
    return gWordNoteBooks->GetNoteBook(SelectedNoteBook - 1);
}

int Tfrm04_NoteBookList::ListedCount() const
{
    if (ReviewSelected())
        return static_cast<int>(FReviewWords.size());
    const TNoteBook2* noteBook = SelectedWordNoteBook();
    return noteBook ? noteBook->Count() : 0;
}

int Tfrm04_NoteBookList::ListedWord(int position) const
{
    // Positions outside FReviewWords give 0 here, matching the notebook case, so ShowRows can ask
    // past the end.
    if (ReviewSelected())
        return position >= 0 && position < ListedCount() ? FReviewWords[static_cast<std::size_t>(position)]
                                                         : 0;
    const TNoteBook2* noteBook = SelectedWordNoteBook();
    return noteBook ? noteBook->GetNumber(position) : 0;
}

// An empty review set shows the text for the next review day. Otherwise the name and the count are
// shown, e.g. a notebook of 12 words ends in "共 12 个单词".
QString Tfrm04_NoteBookList::ListInfo() const
{
    const double now = NowDayCount();
    if (ReviewSelected() && FReviewWords.empty())
        return QString::fromStdString(
            NoReviewText(NextReviewDay(*gReviews, now, gWordPackage->Count()), now));
    const TNoteBook2* noteBook = SelectedWordNoteBook();
    const QString name =
        ReviewSelected() ? QString("今日复习") : QString::fromStdString(noteBook ? noteBook->Name : "");
    return QString("%1   共 %2 个单词").arg(name, QString::number(ListedCount()));
}

// ShowModal blocks until the window closes. Its non-spontaneous show event then selects the
// untested notebook in showEvent.
void Tfrm04_NoteBookList::ShowNoteBooks()
{
    MoveBall(0);
    ShowRows(0);
    ShowModal();
}

void Tfrm04_NoteBookList::showEvent(QShowEvent* event)
{
    // Coming back from a minimised state is no new showing.
    if (!event->spontaneous())
        btnNote1Click(btnUnTest);
    TListScreen::showEvent(event);
}

// Closes the type chooser too, so it cannot outlive the window it reports to.
void Tfrm04_NoteBookList::closeEvent(QCloseEvent* event)
{
    TypeChooser->close();
    TListScreen::closeEvent(event);
}

// The clicked button is disabled after all eight are re-enabled, so exactly one button shows the
// selected look.
void Tfrm04_NoteBookList::btnNote1Click(TImageButton* sender)
{
    // The selected button is disabled; a keyboard on it goes on to the start button.
    const bool keyboardOnSender = sender->hasFocus();
    for (TImageButton* button : NoteBookButtons())
        button->setEnabled(true);
    sender->setEnabled(false);
    if (keyboardOnSender)
        btnStartTest->setFocus(Qt::TabFocusReason);
    SelectedNoteBook = sender->Tag();
    if (ReviewSelected())
        FReviewWords = DueWords(*gReviews, NowDayCount(), gWordPackage->Count());
    ShowDueDates(ReviewSelected());
    // With 9 listed words the list scrolls, and ShowRows sets the track maximum to 1.
    Scrollable = ListedCount() > cNoteBookRowCount;
    MoveBall(0);
    ShowRows(0);
}

void Tfrm04_NoteBookList::ShowRows(int first)
{
    // While false, track changes made here do not re-enter ShowRows through ctlTrackChange.
    ReadyFlag = false;
    // Before the first selection nothing is drawn and the labels keep their state.
    if (SelectedNoteBook != 0) {
        const int count = ListedCount();
        Scrollable = count > cNoteBookRowCount;
        BallFromPosition();
        lblNoteBookInfo->SetCaption(ListInfo());
        // For example, 20 words give a maximum of 12; first = 12 shows words 12 to 19.
        ctlTrack->SetMax(std::max(0, count - cNoteBookRowCount));
        ctlTrack->SetPosition(first);
        for (int row = 0; row < cNoteBookRowCount; ++row) {
            // Past the end the number is 0: no word, a blank row.
            const int number = ListedWord(first + row);
            // A listed word number n is read at package index n − 1.
            FillRow(row, *gWordPackage->GetWord(number - 1));
            FillDueDate(row, number);
        }
    }
    ReadyFlag = true;
}

// Also shows the labels, which CreateRowLabels left hidden. The hint repeats the meaning for text
// too long to fit.
void Tfrm04_NoteBookList::FillRow(int row, const TWordItem& word)
{
    const QString chinese = QString::fromStdString(word.GetChinese());
    ChineseLabels[row]->SetCaption(chinese);
    ChineseLabels[row]->SetHint(chinese);
    EnglishLabels[row]->SetCaption(QString::fromStdString(word.GetEnglish()));
    PhoneticLabels[row]->SetCaption(QString::fromStdString(word.GetPhonetic()));
    EnglishLabels[row]->show();
    ChineseLabels[row]->show();
    PhoneticLabels[row]->show();
}

void Tfrm04_NoteBookList::FillDueDate(int row, int word)
{
    // Only review-set rows look up a schedule; for a notebook the caption is cleared, and
    // ShowDueDates keeps those labels hidden anyway.
    const std::optional<ReviewState> memory = ReviewSelected() ? gReviews->Find(word) : std::nullopt;
    DueLabels[row]->SetCaption(
        memory ? "到期 " + QString::fromStdString(ReviewDateText(memory->Due, NowDayCount())) : QString());
}

// Narrows the phonetic labels to 236 whenever dates are shown, so the text ends before the date
// column.
void Tfrm04_NoteBookList::ShowDueDates(bool shown)
{
    for (int row = 0; row < cNoteBookRowCount; ++row) {
        PhoneticLabels[row]->resize(
            shown ? cPhoneticWidthBesideDate : cPhoneticWidth, PhoneticLabels[row]->height());
        DueLabels[row]->setVisible(shown);
    }
}

void Tfrm04_NoteBookList::ctlTrackChange()
{
    if (ReadyFlag)
        ShowRows(ctlTrack->Position());
}

// Unlike the history screen, this does not depend on ReadyFlag; only whether the list scrolls
// matters.
bool Tfrm04_NoteBookList::BallSetsPosition() const { return Scrollable; }

void Tfrm04_NoteBookList::btnStartTestClick()
{
    if (SelectedNoteBook == 0)
        return;
    // Refused before a kind is chosen, whatever kind the learner is about to choose.
    if (ReviewSelected() && !ReviewSetTestable(0))
        return;
    // Only the word count is checked here; the sentence count waits until the chooser reports a
    // sentence kind.
    if (!ReviewSelected() && IsEmpty(false, SelectedNoteBook - 1)) {
        frm09_Object->Inform("提示", "该笔记本没有单词！");
        return;
    }
    // Places the chooser 20 pixels inside the start button's right edge, with its bottom level
    // with the button's bottom. For example, a button at x 100 in a window at 200 gives a left
    // edge of 100 + 200 + 81 − 20 = 361.
    const QPoint window = mapToGlobal(QPoint(0, 0));
    TypeChooser->move(btnStartTest->x() + window.x() + btnStartTest->width() - cChooserInset,
        btnStartTest->y() + window.y() + btnStartTest->height() - TypeChooser->height());
    TypeChooser->Popup();
}

void Tfrm04_NoteBookList::StartNoteBookTest(Tfrm05_SelType* chooser)
{
    // Guards against a chooser callback arriving with nothing selected.
    if (SelectedNoteBook == 0)
        return;
    const int testType = chooser->ChosenType;
    if (ReviewSelected()) {
        StartReviewTest(testType);
        return;
    }
    // Word kinds need at least one word and sentence kinds at least one sentence, and each failure
    // gets its own message.
    if (!IsSentenceKind(testType) && IsEmpty(false, SelectedNoteBook - 1)) {
        frm09_Object->Inform("提示", "该笔记本没有单词！");
        return;
    }
    if (IsSentenceKind(testType) && IsEmpty(true, SelectedNoteBook - 1)) {
        frm09_Object->Inform("提示", "该笔记本没有例句！");
        return;
    }
    // A null window means no test runs and this screen stays as it is.
    std::unique_ptr<Tfrm06_TestBase> test = CreateTestWindow(testType, this);
    if (!test)
        return;
    hide();
    // Set after hiding and before RunTest, so the test reads the notebook index tag − 1.
    test->Run.NoteBookIndex = SelectedNoteBook - 1;
    RunAndReturn(std::move(test), smNoteBook, testType);
}

void Tfrm04_NoteBookList::StartReviewTest(int testType)
{
    // Now checked with the kind actually chosen; btnStartTestClick could only pass 0.
    if (!ReviewSetTestable(testType))
        return;
    std::unique_ptr<Tfrm06_TestBase> test = CreateTestWindow(testType, this);
    if (!test)
        return;
    hide();
    RunAndReturn(std::move(test), smReviewSet, testType);
}

// RunTest runs the whole test before returning. The reset then releases the test window before
// this one comes back.
void Tfrm04_NoteBookList::RunAndReturn(std::unique_ptr<Tfrm06_TestBase> test, int scope, int testType)
{
    test->RunTest(scope, testType);
    test.reset();
    // The learner may have quit the program from inside the test.
    if (gExitConfirmed) {
        close();
        return;
    }
    // After hide(), show() gives a non-spontaneous show event, so showEvent selects the untested
    // notebook again and redraws it.
    show();
    MoveBall(0);
    ShowRows(0);
}
