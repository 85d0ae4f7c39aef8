// The two list screens with a full and an empty list.
#include <QWidget>

#include "Screenshots.h"
#include "gui/kit/ImageButton.h"
#include "gui/screens/GuiTestSupport.h"
#include "gui/screens/u04_NoteBookList.h"
#include "core/base/DayClock.h"
#include "core/progress/ScoreTrends.h"
#include "gui/screens/u04_TestHistory.h"
#include "support/ModalScript.h"

namespace screenshots {
namespace {

struct TSampleWord {
    const char* English;
    const char* Phonetic;
    const char* Chinese;
};
// Twelve words with phonetics and Chinese meanings, added to the word store by each TListFolder.
const TSampleWord cSampleWords[] = {
    {"abandon", "/əˈbændən/", "vt. 放弃，抛弃；离弃，丢弃；使屈从；沉溺于 n. 放任，狂热"},
    {"ability", "/əˈbɪləti/", "n. 能力，本领；才能，才干"},
    {"abroad", "/əˈbrɔːd/", "adv. 到国外，在国外；广泛地，到处"},
    {"absence", "/ˈæbsəns/", "n. 缺席，不在场；缺乏，没有"},
    {"absolute", "/ˈæbsəluːt/", "adj. 绝对的，完全的；确实的"},
    {"absorb", "/əbˈzɔːb/", "vt. 吸收；吸引…的注意"},
    {"abstract", "/ˈæbstrækt/", "adj. 抽象的 n. 摘要"},
    {"academic", "/ˌækəˈdemɪk/", "adj. 学院的，学术的"},
    {"accent", "/ˈæksent/", "n. 口音，腔调；重音"},
    {"accept", "/əkˈsept/", "vt. 接受，认可"},
    {"access", "/ˈækses/", "n. 接近，进入；通道"},
    {"accident", "/ˈæksɪdənt/", "n. 意外事件，事故"},
};

// A program folder with the words above in the stores, and the sample pictures.
class TListFolder {
public:
    // Folder is built before this body runs, so its data folder already exists; the notebooks are
    // reset to their defaults only after the twelve words are in.
    TListFolder()
    {
        // gDataPath keeps a trailing slash.
        gDataPath = Folder.Data().string() + "/";
        for (const TSampleWord& sample : cSampleWords) {
            TWordItem word;
            word.WriteString("E", sample.English);
            word.WriteString("P", sample.Phonetic);
            word.WriteString("C", sample.Chinese);
            gWordPackage->AddItem(word);
        }
        gWordNoteBooks->ResetDefaults(*gWordPackage);
        gSentenceNoteBooks->ResetDefaults(*gSentenceList);
    }

    guitest::TProgramFolder Folder{{}, VELLORA_APP_DIR "/Pic"};
};

void WriteNoteBookManager()
{
    TListFolder folder;
    Tfrm04_NoteBookList screen;
    screen.show();
    guitest::SaveScreenshot(screen, "notebooks_full.png");
    // Opening the first notebook gives the empty-list shot.
    screen.btnNote1->click();
    guitest::SaveScreenshot(screen, "notebooks_empty.png");
    // Words 1 to 10 fall due before the review button is pressed.
    ScheduleReviews(10);
    screen.btnReview->click();
    guitest::SaveScreenshot(screen, "notebooks_review.png");
}

void WriteHistory()
{
    TListFolder folder;
    const struct {
        int Type;
        int Questions;
        int Wrong;
        int Unanswered;
        const char* Scope;
    } tests[] = {
        {1, 40, 3, 0, "WL1 第1组"},
        {2, 40, 8, 2, "WL1 第2组"},
        {3, 20, 5, 5, "全书随机抽查"},
        {4, 40, 12, 0, "错词本 第1组"},
        {5, 9, 2, 1, "笔记本2 第1组"},
        {1, 100, 20, 10, "全书随机抽查"},
    };
    // Each record comes 1.3 days after the one before it: the 18 records (three rounds of six) run
    // from 40157.3 to 40179.4.
    double day = 40156;
    for (int round = 0; round < 3; ++round)
        for (const auto& test : tests) {
            TTestHistoryItem record;
            record.SetTestType(test.Type);
            record.SetQuestionCount(test.Questions);
            record.SetWrongCount(test.Wrong);
            record.SetUnansweredCount(test.Unanswered);
            // The right answers are what is left: {2, 40, 8, 2} gives 30 and a score of 30 * 100 /
            // 40 = 75; integer division drops fractions, so {5, 9, 2, 1} scores 66.
            const int right = test.Questions - test.Wrong - test.Unanswered;
            record.SetRightCount(right);
            record.SetTestDate(day += 1.3);
            record.SetScopeText(test.Scope);
            record.SetScore(right * 100 / test.Questions);
            gTestHistory->AddItem(record);
        }
    Tfrm04_TestHistory screen;
    // ShowHistory runs the screen modally, so each shot is taken from inside it and the exit
    // button ends it; the second pass shows the screen after CreateStores has run.
    for (const char* name : {"history_full.png", "history_empty.png"}) {
        // The script lives for one pass, so a screen that does not open modally fails the run when
        // that pass ends.
        const auto modal = guitest::WhenModalOpens([&](QWidget*) {
            guitest::SaveScreenshot(screen, name);
            screen.btnExit->click();
        });
        screen.ShowHistory();
        CreateStores();
    }
}

void WriteTrendChart()
{
    TListFolder folder;
    // Four weeks of tests with a week off in the middle; the learner gets better at spelling.
    constexpr double cFirstDay = 46060.4;
    const struct {
        double Day;
        int Type;
        int Questions;
        int Right;
    } tests[] = {
        {0, 1, 40, 26},
        {0.1, 4, 40, 14},
        {1, 1, 40, 29},
        {2, 2, 40, 27},
        {2.2, 4, 40, 18},
        {3, 1, 40, 31},
        {4, 3, 20, 13},
        {5, 4, 40, 21},
        {6, 1, 40, 33},
        {13, 1, 40, 30},
        {13.1, 4, 40, 24},
        {14, 2, 40, 32},
        {15, 3, 20, 15},
        {16, 4, 40, 28},
        {17, 1, 40, 36},
        {19, 5, 9, 6},
        {20, 4, 40, 31},
        {21, 1, 100, 90},
    };
    for (const auto& test : tests) {
        TTestHistoryItem record;
        record.SetTestType(test.Type);
        record.SetQuestionCount(test.Questions);
        // Every test is fully answered, so wrong is whatever is not right: {0.1, 4, 40, 14} stores
        // 26 wrong and a score of 35.
        record.SetWrongCount(test.Questions - test.Right);
        record.SetUnansweredCount(0);
        record.SetRightCount(test.Right);
        record.SetTestDate(cFirstDay + test.Day);
        record.SetScopeText("全书随机抽查");
        record.SetScore(test.Right * 100 / test.Questions);
        gTestHistory->AddItem(record);
    }
    // Today is the day after the last test, which falls on day 21.
    const double today = cFirstDay + 22;
    // 47 words fall due in all, from 9 today to 3 on the fourteenth day; word ids run from 1,
    // within the 60 words added.
    const int dueOnDay[cDueForecastDays] = {9, 4, 6, 2, 0, 7, 3, 1, 5, 0, 2, 4, 1, 3};
    testbook::AddWords(*gWordPackage, 60);
    int word = 0;
    for (int day = 0; day < cDueForecastDays; ++day)
        for (int n = 0; n < dueOnDay[day]; ++n) {
            ReviewState state;
            state.Reps = 1;
            state.Due = today + day;
            gReviews->Put(++word, state);
        }
    // The clock is pinned to today, so the forecast starts there; the empty clock set at the end
    // undoes this.
    SetDayClock([today] { return today; });
    Tfrm04_TestHistory screen;
    const auto modal = guitest::WhenModalOpens([&](QWidget*) {
        // The trend view is opened from inside the modal history screen, before its shot is taken.
        screen.btnTrend->click();
        guitest::SaveScreenshot(screen, "history_trend.png");
        screen.btnExit->click();
    });
    screen.ShowHistory();
    SetDayClock({});
}

}  // namespace

void WriteListScreens()
{
    WriteNoteBookManager();
    WriteHistory();
    WriteTrendChart();
}

}  // namespace screenshots
