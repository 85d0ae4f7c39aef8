/*
 * Builds and drives the result window. The constructor hides the test window's own controls and
 * adds the score labels, column headers, the wrong-only filter and the notebook buttons;
 * FormCreate then lets SetupColumns fix the column places and fonts before CreateRows builds the
 * ten rows from them. ShowResult shows the score line, pages the question view, fills the first
 * page and opens the window modally. Each row's check box writes Selected into the question shown
 * in that row. ReviewReady is cleared around check changes made by the code, so that those changes
 * do not recompute the buttons partway through.
 */
#include "gui/results/u05_ResultBase.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>

#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"
#include "core/test/ResultBookkeeping.h"
#include "gui/kit/KeyboardReach.h"
#include "gui/screens/u05_SelNoteBook.h"
#include "gui/kit/u09_Object.h"
#include "core/store/u09_BussObj_Sentence.h"
#include "core/store/u09_BussObj_Word.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinCheck.h"
#include "gui/kit/SkinColor.h"
#include "gui/kit/SkinFont.h"
#include "gui/kit/SkinPlace.h"

namespace {

// One review page holds exactly as many questions as there are rows, so a page fills rows 0 to 9
// starting at Run.Pages.FirstItem().
constexpr int cReviewPerPage = Tfrm05_ResultBase::cRowCount;
// Where the text of a row stands, below the top of its check box.
constexpr int cRowBaseline = 14;
// The three column headers share this top, above the first row's check box at RowTop (194).
constexpr int cHeaderTop = 156;
// A row's text steps down by this many pixels at most before it is cut (and shown whole in
// its hint): more would make the rows of one page differ too much.
constexpr int cRowTextShrink = 2;
// Caption of the "your answer" column for an unanswered question, in both word rows and sentence
// rows.
const QString cUnanswered = "此题未做";

// The review fonts, named as the columns name them, in points; where a named family is
// absent a look-alike stands in (Arial's metrics, a Simplified Chinese face).
QFont ReviewFont(const QString& name, int points, bool bold)
{
    // The size given to SkinFont is replaced below by the column's own size; only the boldness set
    // here is kept.
    QFont font = SkinFont(name, 12, bold);
    // The comparison ignores case, so a column naming "arial" gets the same fallback families as
    // "Arial".
    if (name.compare("Arial", Qt::CaseInsensitive) == 0)
        font.setFamilies({"Arial", "Liberation Sans", cChineseFontFamily});
    else
        font.setFamilies({name, cChineseFontFamily});
    // Clamped to at least 1 point, because a size field left at its default of 0 would otherwise
    // ask Qt for a zero-point font.
    font.setPointSize(std::max(points, 1));
    return font;
}

}  // namespace

Tfrm05_ResultBase::Tfrm05_ResultBase(QWidget* owner)
    : Tfrm06_TestBase(owner)
{
    // The controls exist from construction on, but the rows are built later in FormCreate, once
    // SetupColumns has set their places.
    CreateResultComponents();
}

Tfrm05_ResultBase::~Tfrm05_ResultBase() = default;

void Tfrm05_ResultBase::CreateResultComponents()
{
    // The inherited test controls have no use in a review, so they stay hidden for the life of the
    // window.
    for (QWidget* testControl : std::initializer_list<QWidget*>{btnTestStart, btnTestFinished, OleWordList,
             OleGrpIdx, OleGrpCount, OleItemCount, btnUnOrder, lblCaption, imgTypeCaption})
        testControl->hide();

    lblResultCaption = new TAALabel("考试结果", imgBg);
    lblResultCaption->setFont(SkinFont("黑体", 26, true));
    lblResultCaption->SetAlignment(Qt::AlignHCenter);
    lblResultCaption->setGeometry(480, 16, 240, 36);

    imgTypeCap = new TImagePanel(imgBg);
    imgTypeCap->SetAutoSize(true);
    imgTypeCap->move(0, 0);

    lblTestInfo = new TAALabel(imgBg);
    lblTestInfo->setFont(SkinFont("宋体", 14, true));
    lblTestInfo->setGeometry(40, 92, 409, 22);
    AALabel1 = new TAALabel("考试时间", imgBg);
    AALabel1->setFont(SkinFont("宋体", 14, true));
    AALabel1->setGeometry(464, 92, 80, 22);
    // A placeholder caption only: ShowScoreLine replaces it each time a result is shown.
    lblTestInfo->SetCaption(AALabel1->Caption());
    // The inherited time label sits just right of the time caption, which spans 464 + 80 = 544
    // pixels.
    labTime->move(546, 90);

    lblQuestion = new TAALabel("题   目", imgBg);
    lblAnswerReal = new TAALabel("正确答案", imgBg);
    lblYourAnswer = new TAALabel("您的答案", imgBg);
    // The headers' x is left at 0 here, and auto-size lets each header grow to fit its caption.
    // They are opaque, so the back colour set in LoadSkin shows behind them.
    for (TAALabel* header : {lblQuestion, lblAnswerReal, lblYourAnswer}) {
        header->setFont(SkinFont("宋体", 14, true));
        header->SetTransparent(false);
        header->SetAutoSize(true);
        header->move(0, cHeaderTop);
    }

    chkShowError = new TSkinCheckBox("只显示错误的题", imgBg);
    chkShowError->move(522, 120);
    chkShowError->adjustSize();

    btnAddToNote = NewReachableButton(imgBg, ToQPoint(skin::layout::cAddToNote), "加入笔记本");
    // Stays disabled until UpdateButtons finds at least one selected question.
    btnAddToNote->setEnabled(false);
    btnSelAll = NewReachableButton(imgBg, ToQPoint(skin::layout::cSelAll), "全选");
    btnClear = NewReachableButton(imgBg, ToQPoint(skin::layout::cClear), "清除");
    btnUnSel = NewReachableButton(imgBg, ToQPoint(skin::layout::cUnSel), "反选");

    connect(btnSelAll, &QAbstractButton::clicked, this, &Tfrm05_ResultBase::btnSelAllClick);
    connect(btnUnSel, &QAbstractButton::clicked, this, &Tfrm05_ResultBase::btnUnSelClick);
    connect(btnClear, &QAbstractButton::clicked, this, &Tfrm05_ResultBase::btnClearClick);
    connect(btnAddToNote, &QAbstractButton::clicked, this, &Tfrm05_ResultBase::btnAddToNoteClick);
    // toggled also fires when the code calls setChecked. chkShowErrorClick returns early while
    // ReviewReady is false, and PrepareScope relies on that.
    connect(chkShowError, &QAbstractButton::toggled, this, &Tfrm05_ResultBase::chkShowErrorClick);
    // The hand-in is saved and no test runs here: the test window's Esc leaves the result as
    // its exit button does.
}

void Tfrm05_ResultBase::FormCreate()
{
    // The base form is set up first, because the rows below are built on its imgBg.
    Tfrm06_TestBase::FormCreate();
    // The chooser reports the learner's pick through this callback rather than by a return value.
    NoteBookChooser = new Tfrm05_SelNoteBook(this);
    NoteBookChooser->OnNoteBookChosen = [this](Tfrm05_SelNoteBook* chooser) { NoteBookChosen(chooser); };
    // Must run before CreateRows, because the rows read the lefts, widths, font names and sizes
    // that it sets. The base version sets only the colours.
    SetupColumns();
    CreateRows();
    MarkFocusOfChecks(this);
    btnSelAll->move(btnSelAll->x(), btnSelAll->y() + cSelButtonShift);
    btnUnSel->move(btnUnSel->x(), btnUnSel->y() + cSelButtonShift);
}

void Tfrm05_ResultBase::LoadSkin()
{
    // The inherited skin loads first, and then the result window's own button images are loaded
    // over it.
    Tfrm06_TestBase::LoadSkin();
    frm09_Object->LoadButtonImages("savetonote", btnAddToNote, true, true, true, true, ".gif");
    frm09_Object->LoadButtonImages("resunselall", btnUnSel, true, true, true, true, ".gif");
    frm09_Object->LoadButtonImages("resselall", btnSelAll, true, true, true, true, ".gif");
    frm09_Object->LoadButtonImages("clean", btnClear, true, true, true, true, ".gif");
    frm09_Object->LoadButtonImages("btnhelp3", btnHelp, true, true, true, false, ".bmp");
    frm09_Object->LoadButtonImages("btnexit3", btnExit, true, true, true, false, ".bmp");
    frm09_Object->LoadButtonImages("btnMin3", btnMin, true, true, true, false, ".bmp");
    frm09_Object->LoadButtonImages("btnClose3", btnClose, true, true, true, false, ".bmp");
    for (TAALabel* header : {lblQuestion, lblAnswerReal, lblYourAnswer})
        header->SetBackColor(ToQColor(clHeaderBack));
    lblResultCaption->SetFontColor(ToQColor(clCaptionFont));
    chkShowError->SetTheme(frm09_Object->suiFileTheme1);
}

// Never below 1, so callers can divide by it.
int Tfrm05_ResultBase::Ppi() const { return std::max(logicalDpiY(), 1); }

void Tfrm05_ResultBase::ShowBackground(const QString& name)
{
    // The same name returns at once, so the picture is decoded only when the background actually
    // changes.
    if (name == FBackgroundName)
        return;
    FBackgroundName = name;
    imgBg->SetPicture(frm09_Object->LoadPicture("img", name, ".jpg"));
}

void Tfrm05_ResultBase::SetupColumns()
{
    // Default colours: black for right and red for wrong. ShowResult calls SetupColumns again
    // before each showing, so an override runs on every hand-in.
    RightColor = QColor(0, 0, 0);
    WrongColor = QColor(255, 0, 0);
}

void Tfrm05_ResultBase::CreateRows()
{
    // The row geometry is reset here. The check box of row r sits at 194 + 33·r, so row 9's box is
    // at 491.
    RowTop = 194;
    RowHeight = 33;
    CheckBoxLeft = 46;
    const QFont questionFont = ReviewFont(QuestionFontName, QuestionFontSize, QuestionBold);
    const QFont answerFont = ReviewFont(AnswerFontName, AnswerFontSize, AnswerBold);
    const QColor back = ToQColor(clAnswerBack);
    // The caption comes last: each setting before it fits the text to the box again.
    auto newRowLabel = [&](int row, const QString& caption, int left, int width, const QFont& font) {
        auto* label = new TAALabel(imgBg);
        label->setFont(font);
        label->setGeometry(left, 0, width, 0);
        PlaceRowLabel(label, row);
        label->SetTransparent(false);
        label->SetBackColor(back);
        label->SetTag(row);
        // The smallest size the text may shrink to: a 16-pixel face may step down to 14 pixels
        // before the text is cut.
        label->SetFitToBox(QFontInfo(font).pixelSize() - cRowTextShrink);
        label->SetCaption(caption);
        // A click on any label of a row toggles that row's check box, and through it the
        // question's Selected flag.
        connect(label, &TAALabel::Clicked, this, [this, label] { Label3DblClick(label); });
        return label;
    };
    for (int row = 0; row < cRowCount; ++row) {
        auto* box = new TSkinCheckBox(imgBg);
        box->move(CheckBoxLeft, RowTop + row * RowHeight);
        box->SetTheme(frm09_Object->suiFileTheme1);
        box->SetBackColor(back);
        // The row number is kept as the tag, so the shared handlers can find the row again.
        box->SetTag(row);
        box->adjustSize();
        // This fires for the code's own setChecked calls too; suiCheckBox1Click filters those by
        // FormActive and ReviewReady.
        connect(box, &QAbstractButton::toggled, this, [this, box] { suiCheckBox1Click(box); });
        RowCheckBoxes[row] = box;
        QuestionLabels[row] = newRowLabel(row, "问题", QuestionLeft, QuestionWidth, questionFont);
        QuestionLabels[row]->hide();
        AnswerLabels[row] = newRowLabel(row, "answer1", AnswerLeft, AnswerWidth, answerFont);
        YourAnswerLabels[row] = newRowLabel(row, "answer2", YourAnswerLeft, YourAnswerWidth, answerFont);
    }
}

void Tfrm05_ResultBase::PlaceRowLabel(TAALabel* label, int row) const
{
    // Columns of different faces share one baseline; the faces that stand in for the named
    // ones are taller than the rows' 17 pixels of old, so the height follows the face.
    const QFontMetrics metrics(label->font());
    // For example, row 1 with a font ascent of 12 gets top = 194 + 33 + 14 − 12 = 229, so every
    // column's baseline falls at 241.
    const int top = RowTop + row * RowHeight + cRowBaseline - metrics.ascent();
    label->setGeometry(label->x(), top, label->width(), metrics.height() + 1);
}

void Tfrm05_ResultBase::ShowResult()
{
    // Kept false while the page is filled, so that check toggles skip UpdateButtons and the filter
    // reset in PrepareScope is ignored.
    ReviewReady = false;
    PrepareScope();
    ShowScoreLine();
    SetupPaging();
    // Runs again on each showing, so the fonts, colours and places follow this test's kind;
    // ApplyAlignment then builds on them.
    SetupColumns();
    ApplyAlignment();
    ShowPage(1);
    ReviewReady = true;
    // The hand-in is recorded only after the first page is on screen.
    RecordHandIn(*Questions, ScopeText.toStdString());
    UpdateButtons();
    // The keyboard starts in the review, away from the buttons that leave the window.
    RowCheckBoxes[0]->setFocus(Qt::OtherFocusReason);
    ShowModal();
}

void Tfrm05_ResultBase::PrepareScope()
{
    labTime->SetCaption(QString::fromStdString(FormatTime(Questions->ElapsedSeconds)));
    imgTypeCap->SetPicture(
        frm09_Object->LoadPicture("img", "type" + QString::number(Questions->TestType), ".gif"));
    // The previous flag is restored, so this is correct whether it is called during ShowResult or
    // at another time.
    const bool wasReady = ReviewReady;
    ReviewReady = false;
    chkShowError->setChecked(false);
    ReviewReady = wasReady;
}

void Tfrm05_ResultBase::ShowScoreLine()
{
    // Every showing starts from the full view, whatever the filter was the last time.
    Questions->BuildFullView();
    // A test without questions has its own line too, or the last test's would stay.
    lblTestInfo->SetCaption(QString::fromStdString(ScoreLine(ScopeText.toStdString(), ScoreOf(*Questions))));
}

void Tfrm05_ResultBase::SetupPaging()
{
    // Paging counts only the questions in the current view, so after the filter is switched it
    // counts only the wrong ones.
    Run.Pages.Setup(static_cast<std::int32_t>(Questions->View.size()), cReviewPerPage);
}

void Tfrm05_ResultBase::ApplyAlignment()
{
    for (int row = 0; row < cRowCount; ++row) {
        if (!Questions->AnswerIsEnglish)
            QuestionLabels[row]->SetAlignment(Qt::AlignHCenter);
        // Sentence tests use bold 10-point Arial for the question; the label is placed again so
        // its baseline still meets the row's.
        if (Questions->IsSentence) {
            QuestionLabels[row]->setFont(ReviewFont("Arial", 10, true));
            PlaceRowLabel(QuestionLabels[row], row);
        }
        if (Questions->AnswerIsEnglish) {
            AnswerLabels[row]->SetAlignment(Qt::AlignHCenter);
            YourAnswerLabels[row]->SetAlignment(Qt::AlignHCenter);
        }
    }
}

void Tfrm05_ResultBase::ShowPage(int n)
{
    Run.Pages.Show(n);
    // With one page, both buttons end up disabled. With three pages, page 1 disables Previous and
    // enables Next.
    if (n == 1)
        btnPrevPage->setEnabled(false);
    // An empty view has no page to go on to either.
    if (n >= Run.Pages.Count())
        btnNextPage->setEnabled(false);
    if (n > 1)
        btnPrevPage->setEnabled(true);
    if (n < Run.Pages.Count())
        btnNextPage->setEnabled(true);
    // Every row is refilled. Rows past the view's end are hidden, and their null question leaves
    // the labels' captions as they were.
    for (int row = 0; row < cRowCount; ++row) {
        TQuestionItem2* question = RowQuestion(row);
        ClearRowHints(row);
        if (Questions->IsSentence)
            ShowSentenceRow(question, row);
        else
            ShowWordRow(question, row);
    }
    // The boxes are set after the captions, so each shows the Selected flag of the question now in
    // its row.
    SyncCheckBoxes();
}

TQuestionItem2* Tfrm05_ResultBase::RowQuestion(int row) const
{
    // The row number is offset by the first item of the current page.
    return Questions->ViewItem(Run.Pages.FirstItem() + row);
}

void Tfrm05_ResultBase::ShowRowControls(int row, bool visible)
{
    RowCheckBoxes[row]->setVisible(visible);
    QuestionLabels[row]->setVisible(visible);
    AnswerLabels[row]->setVisible(visible);
    YourAnswerLabels[row]->setVisible(visible);
}

// The row's labels served earlier questions, maybe of another test; not every question sets every hint.
void Tfrm05_ResultBase::ClearRowHints(int row)
{
    for (TAALabel* label : {QuestionLabels[row], AnswerLabels[row], YourAnswerLabels[row]})
        label->SetHint({});
}

void Tfrm05_ResultBase::ShowWordRow(TQuestionItem2* question, int row)
{
    // Visible only while the item index falls inside the view. With FirstItem 20 and ItemCount 23,
    // rows 0 to 2 show and rows 3 to 9 hide.
    ShowRowControls(row, Run.Pages.FirstItem() + row < Run.Pages.ItemCount());
    if (!question)
        return;
    // Item ids start at 1 and the word index starts at 0. The chosen word is read only when the
    // question was answered.
    const auto word = gWordPackage->GetWord(question->ItemId - 1);
    const auto chosen = gWordPackage->GetWord(question->ChosenId - 1);
    const bool unanswered = question->Status == qsUnanswered;
    TAALabel* questionLabel = QuestionLabels[row];
    TAALabel* answer = AnswerLabels[row];
    TAALabel* yourAnswer = YourAnswerLabels[row];
    // English-answer tests: the Chinese is the question. A typed test shows the learner's text; a
    // choice test shows the chosen word's first English part.
    if (Questions->AnswerIsEnglish) {
        const QString chinese = QString::fromStdString(word->GetChinese());
        questionLabel->SetCaption(chinese);
        questionLabel->SetHint(chinese);
        answer->SetCaption(QString::fromStdString(word->GetEnglishPart(0)));
        if (unanswered)
            yourAnswer->SetCaption(cUnanswered);
        else if (Questions->IsTyped)
            yourAnswer->SetCaption(QString::fromStdString(question->UserAnswer));
        else
            yourAnswer->SetCaption(QString::fromStdString(chosen->GetEnglishPart(0)));
    } else {
        // Chinese-answer tests: the English is the question, and the meanings, which may be long,
        // are also given in the hints.
        questionLabel->SetCaption(QString::fromStdString(word->GetEnglish()));
        const QString meaning = QString::fromStdString(word->GetChinese());
        answer->SetCaption(meaning);
        answer->SetHint(meaning);
        if (unanswered) {
            yourAnswer->SetCaption(cUnanswered);
            // The alignment is set on both branches, because the label may have been left centred
            // by an earlier question.
            yourAnswer->SetAlignment(Qt::AlignHCenter);
        } else {
            const QString chosenMeaning = QString::fromStdString(chosen->GetChinese());
            yourAnswer->SetCaption(chosenMeaning);
            yourAnswer->SetHint(chosenMeaning);
            yourAnswer->SetAlignment(Qt::AlignLeft);
        }
    }
    // ColourRow comes last, because it may copy the learner's caption into the answer column.
    ColourRow(row, *question);
}

void Tfrm05_ResultBase::ShowSentenceRow(TQuestionItem2* question, int row)
{
    ShowRowControls(row, Run.Pages.FirstItem() + row < Run.Pages.ItemCount());
    if (!question)
        return;
    // Sentence ids also start at 1, like word ids.
    TSentenceItem& sentence = gSentenceList->GetSentence(question->ItemId - 1);
    const QString blanked = QString::fromStdString(sentence.GetBlankedSentence());
    // The hint holds the blanked sentence and its Chinese translation, separated by a blank line.
    QuestionLabels[row]->SetHint(blanked + "\n\n" + QString::fromStdString(sentence.GetChineseSentence()));
    QuestionLabels[row]->SetCaption(blanked);
    // The word that fills the blank is the correct answer.
    AnswerLabels[row]->SetCaption(QString::fromStdString(sentence.GetBlankTarget()));
    YourAnswerLabels[row]->SetCaption(
        question->Status == qsUnanswered ? cUnanswered : QString::fromStdString(question->UserAnswer));
    ColourRow(row, *question);
}

void Tfrm05_ResultBase::ColourRow(int row, const TQuestionItem2& question)
{
    // A right answer shows as given, so a typed one keeps the learner's spelling.
    if (question.Status == qsCorrect)
        AnswerLabels[row]->SetCaption(YourAnswerLabels[row]->Caption());
    // Every status other than qsCorrect, unanswered included, is shown in WrongColor.
    const QColor colour = question.Status == qsCorrect ? RightColor : WrongColor;
    for (TAALabel* label : {QuestionLabels[row], AnswerLabels[row], YourAnswerLabels[row]})
        label->SetFontColor(colour);
}

void Tfrm05_ResultBase::SyncCheckBoxes()
{
    const bool wasReady = ReviewReady;
    // setChecked fires the handler, which writes back the same flag but skips UpdateButtons. Rows
    // without a question are unchecked.
    ReviewReady = false;
    for (int row = 0; row < cRowCount; ++row) {
        const TQuestionItem2* question = RowQuestion(row);
        RowCheckBoxes[row]->setChecked(question && question->Selected);
    }
    ReviewReady = wasReady;
}

void Tfrm05_ResultBase::suiCheckBox1Click(TSkinCheckBox* box)
{
    // Toggles that arrive before FormActive is set change nothing.
    if (!FormActive)
        return;
    if (TQuestionItem2* question = RowQuestion(box->Tag()))
        question->Selected = box->isChecked();
    btnUnSel->setFocus();
    // UpdateButtons scans the whole view, so it is skipped while a bulk change is under way.
    if (ReviewReady)
        UpdateButtons();
}

void Tfrm05_ResultBase::Label3DblClick(TAALabel* label)
{
    TSkinCheckBox* box = RowCheckBoxes[label->Tag()];
    // The toggle goes through suiCheckBox1Click, which stores the new state in the question.
    box->setChecked(!box->isChecked());
}

// The rule is applied to every question in the view, not only to the current page: Invert also
// flips the rows on other pages.
void Tfrm05_ResultBase::SetAllSelected(bool (*rule)(bool selected))
{
    ReviewReady = false;
    for (std::size_t v = 0; v < Questions->View.size(); ++v)
        if (TQuestionItem2* question = Questions->ViewItem(static_cast<std::int32_t>(v)))
            question->Selected = rule(question->Selected);
    // The flags are already final here, so the buttons can be updated before the boxes are synced.
    UpdateButtons();
    SyncCheckBoxes();
    ReviewReady = true;
}

void Tfrm05_ResultBase::btnSelAllClick()
{
    SetAllSelected([](bool) { return true; });
}

void Tfrm05_ResultBase::btnUnSelClick()
{
    SetAllSelected([](bool selected) { return !selected; });
}

void Tfrm05_ResultBase::btnClearClick()
{
    SetAllSelected([](bool) { return false; });
}

void Tfrm05_ResultBase::UpdateButtons()
{
    // An empty view leaves both flags false and disables Add, Clear and Select all. The Invert
    // button is never disabled.
    bool anySelected = false;
    bool anyUnselected = false;
    for (std::size_t v = 0; v < Questions->View.size(); ++v)
        if (const TQuestionItem2* question = Questions->ViewItem(static_cast<std::int32_t>(v)))
            (question->Selected ? anySelected : anyUnselected) = true;
    btnAddToNote->setEnabled(anySelected);
    btnClear->setEnabled(anySelected);
    btnSelAll->setEnabled(anyUnselected);
}

void Tfrm05_ResultBase::chkShowErrorClick()
{
    // The reset done by PrepareScope arrives here with ReviewReady false and is ignored.
    if (!ReviewReady)
        return;
    if (chkShowError->isChecked())
        Questions->BuildWrongView();
    else
        Questions->BuildFullView();
    // After the view changes, paging starts again at page 1 with the new count.
    SetupPaging();
    ShowPage(1);
    // The buttons speak of the questions shown, not of the view before.
    UpdateButtons();
}

void Tfrm05_ResultBase::btnAddToNoteClick() { NoteBookChooser->Popup(); }

void Tfrm05_ResultBase::NoteBookChosen(Tfrm05_SelNoteBook* chooser)
{
    // Notebook numbers start at 1; a value of 0 or less means no notebook was chosen.
    if (chooser->ChosenNoteBook <= 0)
        return;
    AddSelectedToNoteBook(*Questions, chooser->ChosenNoteBook - 1);
    // The notebooks are saved right after the questions are added.
    SaveNoteBooks();
}

void Tfrm05_ResultBase::closeEvent(QCloseEvent* event)
{
    // Cleared first, so that no toggle during the close updates the buttons; the chooser is closed
    // together with the window.
    ReviewReady = false;
    NoteBookChooser->close();
    Tfrm06_TestBase::closeEvent(event);
}
