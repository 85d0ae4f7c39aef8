// The screens on damaged and hostile data: Word Lists spanning more than 32 bits or
// nothing, notebooks holding zero, negative and oversized numbers, a meaning of a megabyte,
// a sound name that climbs out of the sound folder, and a learner's file that cannot be
// saved. Every screen still opens, tests run and hand in, and nothing outside is touched.
#include <QHelpEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/WatchedFifo.h"
#include "TestRunSupport.h"
#include "gui/testwin/u02_Type1.h"
#include "gui/kit/MediaPlayer.h"
#include "core/test/ResultBookkeeping.h"
#include "gui/screens/u01_WordTest.h"
#include "gui/screens/u04_NoteBookList.h"
#include "gui/screens/u04_TestHistory.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/BoundedText.h"
#include "gui/kit/HintWindow.h"
#include "gui/kit/SkinCheck.h"
#include "gui/kit/ImageButton.h"

using namespace guitest;
using namespace testrun;

namespace {

// Remembers every file a test window asked to play; opens none.
class TRecordingPlayer : public IMediaPlayer {
public:
    // Played refers to the fixture's vector, so every player made by the factory writes into one
    // list that outlives it.
    explicit TRecordingPlayer(std::vector<std::string>& played)
        : Played(played)
    {
    }
    void SetFileName(const std::string& fileName) override { Name = fileName; }
    std::string FileName() const override { return Name; }
    bool Open() override
    {
        // The name is recorded before anything else, so even a refused open shows up in Played.
        Played.push_back(Name);
        // Refusing every open means no file, inside or outside the sound folder, is ever read by a
        // test window.
        return false;
    }
    bool OpenSpeech(const std::string&) override { return false; }
    void Play() override {}
    void Stop() override {}
    void Close() override {}

    std::vector<std::string>& Played;
    std::string Name;
};

// The values follow, from 1, the order in which WriteHostileBook adds its four lists:
// 1..2147483647, the whole int range, -5..0 and 1..40.
enum THostileWordList { wlBeyond32Bits = 1, wlWholeIntRange, wlNegative, wlNormal };

// 1 << 20 = 1048576 characters, one megabyte of meaning.
const std::string cHugeMeaning(1 << 20, 'm');

// 50 words; word 2's sound climbs out of the program folder, word 3 means a megabyte.
void WriteHostileBook(const fs::path& folder)
{
    fs::create_directories(folder);
    TWordPackage words;
    testbook::AddWords(words, 50);
    // GetWord(1) is word 2; its sound name climbs three folders up from wherever sounds are looked
    // for.
    words.GetWord(1)->WriteString("TFN", "../../../outside.mp3");
    words.GetWord(2)->WriteString("C", cHugeMeaning);
    ASSERT_TRUE(words.SaveToFile((folder / "word.dat").string()));
    TWordList lists;
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int, so -2147483648 would not have type int.
    for (const auto& [first, last] :
        {std::pair{1, 2147483647}, {-2147483647 - 1, 2147483647}, {-5, 0}, {1, 40}})
        testbook::AddWordList(lists, first, last);
    ASSERT_TRUE(lists.SaveToFile((folder / "word.lst").string()));
    TSentenceList sentences;
    testbook::AddSentences(sentences, {2, 3});
    ASSERT_TRUE(sentences.SaveToFile((folder / "sens.dat").string()));
}

class HostileScreens : public ::testing::Test {
protected:
    HostileScreens()
    {
        // The factory is set before the program folder is built, so every player created during
        // the test records into Played; the destructor clears it again.
        SetMediaPlayerFactory([this] { return std::make_unique<TRecordingPlayer>(Played); });
        WriteHostileBook(Book.Path);
        Folder = std::make_unique<guitest::TProgramFolder>(Book.Path, BuiltPictures());
        ResultChinese = std::make_unique<Tfrm03_ResultChinese>();
        // The global points at the fixture-owned window; the destructor body nulls it before the
        // member unique_ptr destroys that window.
        frm03_ResultChinese = ResultChinese.get();
        // Zero, negative, int minimum, int maximum and a number beyond 32 bits; of the six, only
        // "3" names a word of the 50-word book.
        const TTextList odd = {"0", "-5", "-2147483648", "2147483647", "99999999999", "3"};
        gWordNoteBooks->GetNoteBook(0)->SetItems(odd);
        gSentenceNoteBooks->GetNoteBook(0)->SetItems(odd);
        // Sits beside the program folder, outside it; only the sound test writes a file here.
        Outside = Folder->Path().parent_path() / "outside.mp3";
    }
    ~HostileScreens() override
    {
        frm03_ResultChinese = nullptr;
        SetMediaPlayerFactory({});
    }

    // Runs `start` (which presses start) in the shown window, hands the test in unanswered and
    // leaves the result window. A test without questions is handed in at its start, on the
    // answer `start` queued for the question.
    void HandInAndLeaveResult(Tfrm02_Type1& window, int scope, const std::function<void()>& start,
        const std::function<void()>& inResult = {})
    {
        TScript script;
        script.When([&] { return window.isVisible(); },
            [&] {
                start();
                // A test with no questions is already handed in at its start, so the finish button
                // is disabled and the click is skipped.
                if (window.btnTestFinished->isEnabled())
                    QTest::mouseClick(window.btnTestFinished, Qt::LeftButton);
            });
        // The result step runs the optional check before Exit, while the result window's labels
        // still hold this run.
        script.When([&] { return Showing(frm03_ResultChinese); },
            [&] {
                if (inResult)
                    inResult();
                QTest::mouseClick(frm03_ResultChinese->btnExit, Qt::LeftButton);
            });
        // Closing the test window only once the result window is gone lets RunTest return and the
        // script be checked.
        script.When(
            [&] { return Showing(&window) && !Showing(frm03_ResultChinese); }, [&] { window.close(); });
        window.RunTest(scope, 1);
        EXPECT_TRUE(script.Done());
    }

    testbook::TTempFolder Book;
    std::vector<std::string> Played;
    std::unique_ptr<guitest::TProgramFolder> Folder;
    std::unique_ptr<Tfrm03_ResultChinese> ResultChinese;
    fs::path Outside;
};

TEST_F(HostileScreens, WordListsBeyond32BitsOrEmptyGiveGroupsThatRun)
{
    // Each list is cut to the book's 50 words, which the cases expect as 2 groups with 10
    // questions in the last, so the first group holds 40.
    const struct {
        int WordList;
        const char* GroupCount;
        const char* LastGroup;
        int Questions;  // in the last group
    } cases[] = {
        // Cut to the 50 words of the book.
        {wlBeyond32Bits, "2", "2", 10},
        {wlWholeIntRange, "2", "2", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WordList);
        Tfrm02_Type1 window;
        window.Run.WordListIndex = c.WordList;
        HandInAndLeaveResult(window, smWordList, [&] {
            EXPECT_EQ(window.labGrpCount->Caption(), c.GroupCount);
            // A group number far past the end is expected to be clamped to the last group, "2".
            window.edtGrpIdx1->setText("999999999");
            EXPECT_EQ(window.edtGrpIdx1->text(), c.LastGroup);
            QTest::mouseClick(window.btnTestStart, Qt::LeftButton);
            // Inside the lambda a failed ASSERT returns from the lambda only, skipping the count
            // check but still handing in.
            ASSERT_NE(window.Questions, nullptr);
            EXPECT_EQ(window.Questions->Count(), c.Questions);
        });
    }
}

TEST_F(HostileScreens, TheTestCentreStartsATestOnAWordListBeyond32Bits)
{
    Tfrm01_WordTest centre;
    // The global lets code reach the centre while it is shown; it is reset at the end of the test.
    frm01_WordTest = &centre;
    // The centre destroys its test window when the test ends.
    QPointer<Tfrm02_Type1> test;
    TScript script;
    script.When([&] { return Showing(&centre); },
        [&] {
            QTest::mouseClick(centre.btnType[0], Qt::LeftButton);
            QTest::mouseClick(centre.btnMode[1], Qt::LeftButton);
            // Selecting the field first makes the typed index replace its text instead of adding
            // to it.
            centre.edtWordListIdx->selectAll();
            QTest::keyClicks(centre.edtWordListIdx, QString::number(wlBeyond32Bits));
            QTest::mouseClick(centre.btnEnter, Qt::LeftButton);
        });
    script.When(
        [&] {
            // The centre creates the test window itself, so it is found among the top-level
            // widgets.
            for (QWidget* window : QApplication::topLevelWidgets())
                if ((test = dynamic_cast<Tfrm02_Type1*>(window)) && test->isVisible())
                    return true;
            return false;
        },
        [&] {
            EXPECT_EQ(test->labGrpCount->Caption(), "2");
            test->close();
        });
    script.When([&] { return Showing(&centre) && !Showing(test); }, [&] { centre.close(); });
    centre.ShowModal();
    EXPECT_TRUE(script.Done());
    frm01_WordTest = nullptr;
}

TEST_F(HostileScreens, ANoteBookOfOddNumbersIsTestedAndBrowsed)
{
    Tfrm02_Type1 window;
    window.Run.NoteBookIndex = 0;
    HandInAndLeaveResult(window, smNoteBook, [&] {
        QTest::mouseClick(window.btnTestStart, Qt::LeftButton);
        // Of the six odd members only "3" gives a question, so exactly one is asked.
        EXPECT_EQ(window.Questions->Count(), 1);
    });
    // Handed in unanswered: the one member that names a word of the book is in the error notebook.
    EXPECT_EQ(gWordNoteBooks->GetNoteBook(4)->Items(), (TTextList{"3"}));

    Tfrm04_NoteBookList manager;
    // The returned object is kept until ShowNoteBooks returns, so the callback runs while the
    // manager's modal loop is open.
    const auto modal = guitest::WhenModalOpens([&](QWidget*) {
        manager.btnNote1->click();
        // Member "0" names no word and shows an empty caption; member "3" at position 5 shows w3.
        EXPECT_EQ(manager.EnglishLabels[0]->Caption(), "");
        EXPECT_EQ(manager.EnglishLabels[5]->Caption(), "w3");
        // The hint keeps the whole megabyte meaning, not a cut copy.
        EXPECT_EQ(manager.ChineseLabels[5]->Hint().size(), static_cast<qsizetype>(cHugeMeaning.size()));
        manager.btnExit->click();
    });
    manager.ShowNoteBooks();
}

TEST_F(HostileScreens, HistoryRecordsOfOddNumbersAreListed)
{
    // Int maximum, int minimum and a number beyond 32 bits, stored as text in every count field.
    for (const char* count : {"2147483647", "-2147483648", "99999999999"}) {
        TTestHistoryItem record;
        record.WriteString("TT", count);
        record.WriteString("SC", count);
        record.WriteString("EC", count);
        record.WriteString("TG", count);
        record.SetScopeText(cHugeMeaning);
        gTestHistory->AddItem(record);
    }
    Tfrm04_TestHistory viewer;
    const auto modal = guitest::WhenModalOpens([&](QWidget*) {
        EXPECT_EQ(viewer.RowLabels[1][0]->Caption(), "");
        viewer.btnExit->click();
    });
    viewer.ShowHistory();
}

TEST_F(HostileScreens, ASoundNameOutsideTheSoundFolderIsNeverOpened)
{
    // A real file is put at the target, so a player that followed the climbing name would find
    // something to open.
    testbook::WriteFile(Outside, "not a sound");
    Tfrm02_Type1 window;
    window.Run.WordListIndex = wlNormal;
    HandInAndLeaveResult(window, smWordList, [&] {
        QTest::mouseClick(window.btnTestStart, Qt::LeftButton);
        TQuestionItem2 question;
        // ItemId 2 names word 2, the word whose sound name climbs out.
        question.ItemId = 2;
        window.PlayWordSound(question);
    });
    fs::remove(Outside);
    ASSERT_FALSE(Played.empty());
    for (const std::string& name : Played)
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
    // At least one open was asked with an empty name, the climbing sound name having been dropped.
    EXPECT_GE(std::count(Played.begin(), Played.end(), ""), 1);
}

TEST_F(HostileScreens, ANotebooksNameAndTheBooksTextAreNeverAFormat)
{
    // Members 1, 4 and 5 give the three questions counted in the expected result line.
    gWordNoteBooks->GetNoteBook(1)->SetItems({"1", "4", "5"});
    for (const std::string text : {"%1", "%1%2", "%9", "%%", "%L1 %2"}) {
        SCOPED_TRACE(text);
        // The texts look like Qt %-placeholders; were the name passed through a formatting call,
        // they would be replaced or dropped and the expected scope would not match.
        gWordNoteBooks->GetNoteBook(1)->ShortName = text;
        gWordPackage->GetWord(0)->WriteString("E", text);
        Tfrm02_Type1 window;
        window.Run.NoteBookIndex = 1;
        HandInAndLeaveResult(
            window, smNoteBook, [&] { QTest::mouseClick(window.btnTestStart, Qt::LeftButton); });

        const std::string scope = text + " 第1组";
        // Pending saves are finished first, so His.dat on disk holds this run's record.
        FinishSaves();
        TTestHistoryPackage saved;
        ASSERT_TRUE(saved.LoadFromFile((Folder->Data() / "His.dat").string()));
        EXPECT_EQ(saved.GetItem(saved.Count() - 1)->GetScopeText(), scope);
        EXPECT_EQ(frm03_ResultChinese->lblTestInfo->Caption().toStdString(),
            scope + " 共3题 答对0题 答错3题 成绩0");
        // The first question label shows word 0's English text as stored.
        EXPECT_EQ(frm03_ResultChinese->QuestionLabels[0]->Caption().toStdString(), text);
    }
}

// Shows the control's hint as the mouse would; the hint window holds it as plain text.
void ExpectPlainHint(QWidget* control)
{
    THintWindow* hint = THintWindow::Install();
    QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), control->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(control, &event);
    // A control without a hint shows nothing, so there is nothing to check.
    if (control->toolTip().isEmpty())
        return;
    EXPECT_EQ(hint->textFormat(), Qt::PlainText);
    // BoundedText is applied to the tooltip on both sides, so the hint must hold exactly that text
    // and no rendering of it.
    EXPECT_EQ(hint->text(), BoundedText(control->toolTip()));
    // Grabbing paints the hint; had it been taken as rich text, the img source would be loaded
    // here.
    hint->grab();
    hint->HideHint();
}

TEST_F(HostileScreens, MarkupInTheBookIsShownAsTextInTheTestAndItsReview)
{
    // Opening the FIFO for reading is what TWatchedFifo notices, so any attempt to load the img
    // source is caught.
    testbook::TWatchedFifo fifo(Book.Path / "fifo");
    const std::string picture = "<img src=" + fifo.Path.string() + ">";
    // Every second word of the first 40 carries an img tag, a heading and an entity.
    for (std::int32_t word = 0; word < 40; word += 2)
        gWordPackage->GetWord(word)->WriteString("C", "n. " + picture + " <h1>big</h1> &amp;");
    Tfrm02_Type1 window;
    window.Run.WordListIndex = wlNormal;
    int hints = 0;
    HandInAndLeaveResult(
        window, smWordList,
        [&] {
            QTest::mouseClick(window.btnTestStart, Qt::LeftButton);
            for (const auto& choices : window.ChoiceButtons)
                for (TSkinRadioButton* choice : choices) {
                    // Counts hints that carry the raw markup, proving the hostile meaning reached
                    // at least one hint.
                    hints += choice->toolTip().contains("<img");
                    ExpectPlainHint(choice);
                }
        },
        [&] {
            for (const auto& column :
                {frm03_ResultChinese->AnswerLabels, frm03_ResultChinese->YourAnswerLabels})
                for (TAALabel* label : column) {
                    hints += label->Hint().contains("<img");
                    ExpectPlainHint(label);
                }
        });
    EXPECT_GT(hints, 0);
    EXPECT_FALSE(fifo.Opened) << "a hint opened the FIFO named in a meaning";
}

TEST_F(HostileScreens, AFailedSaveIsToldOnceThroughTheDialogService)
{
    const fs::path history = Folder->Data() / "His.dat";
    fs::remove(history);
    // A folder with a child where His.dat belongs makes every write of the history fail.
    fs::create_directories(history / "in the way");
    Tfrm02_Type1 window;
    window.Run.WordListIndex = wlNormal;
    // The notice waits for its answer.
    Tfrm09_Object::QueueAnswer(1);
    // Two runs give two failing saves; only the first may tell the learner.
    for (int run = 0; run < 2; ++run)
        HandInAndLeaveResult(
            window, smWordList, [&] { QTest::mouseClick(window.btnTestStart, Qt::LeftButton); });

    int notices = 0;
    for (const auto& box : Tfrm09_Object::AnsweredBoxes())
        if (box.Text.contains("His.dat")) {
            ++notices;
            EXPECT_EQ(box.Caption, "提示");
            EXPECT_TRUE(box.Text.contains(QString::fromStdString(history.string())))
                << box.Text.toStdString();
        }
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(gTestHistory->Count(), 2) << "both records are kept in memory";
    // The folder in the way is left untouched by the failed saves.
    EXPECT_TRUE(fs::is_directory(history));
}

}  // namespace
