/*
 * Checks the test-history viewer, which fills its rows from gTestHistory newest first, twelve to a
 * page, and scrolls only the records that do not fit. Most tests open it modally through
 * OpenAndLook, which runs checks while the viewer is open and exits by its button. Others call
 * ShowRows to fill the rows without opening it. The fixture builds its screen on first use, so a
 * test can reset the stores or replace the pictures first. Further tests cover cell formatting,
 * FormatTestDate, compose mode writing the button pictures, and the switch to the trend chart.
 */
#include <QTest>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

#include "ListScreenTestSupport.h"
#include "support/ModalScript.h"
#include "core/base/DayClock.h"
#include "gui/screens/u04_TestHistory.h"
#include "gui/screens/u04_TrendChart.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/TrackBar.h"

using namespace guitest;

namespace {

// Base day count for record dates: record i is dated this plus i days. The trend test sets its day
// clock relative to it.
constexpr double c9Dec2009 = 40156;

// Records "R1" (oldest) .. "Rn" (newest), told apart by their scope text.
void AddRecords(int count)
{
    for (int i = 1; i <= count; ++i) {
        TTestHistoryItem record;
        // Kinds cycle as 1 + i % 5, so R1 is kind 2. Every record has 15 right, 3 wrong and 2
        // unanswered out of 20 questions.
        record.SetTestType(1 + i % 5);
        record.SetQuestionCount(20);
        record.SetWrongCount(3);
        record.SetUnansweredCount(2);
        record.SetRightCount(15);
        record.SetTestDate(c9Dec2009 + i);
        record.SetScopeText("R" + std::to_string(i));
        record.SetScore(75);
        gTestHistory->AddItem(record);
    }
}

class TestHistory : public ::testing::Test {
protected:
    void SetUp() override { WriteTrackPictures(Folder); }

    // By the expectations below, the columns are: 0 date, 1 kind, 2 score, 3 questions, 4 right, 5
    // wrong plus unanswered, 6 scope text.
    QString Cell(int column, int row) const { return Screen().RowLabels[column][row]->Caption(); }
    // A row counts as shown when the label in its first column is not hidden.
    bool RowShown(int row) const { return !Screen().RowLabels[0][row]->isHidden(); }

    // Opens the viewer, runs `look` while it is open, and closes it by its exit button.
    void OpenAndLook(const std::function<void()>& look)
    {
        const auto modal = WhenModalOpens([&](QWidget*) {
            // The scroll keys are the window's shortcuts: they work once it is active.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&Screen()));
            look();
            Screen().btnExit->click();
        });
        Screen().ShowHistory();
    }

    // FScreen is mutable so that these const helpers can create the screen on first call.
    Tfrm04_TestHistory& Screen() const
    {
        if (!FScreen)
            FScreen = std::make_unique<Tfrm04_TestHistory>();
        return *FScreen;
    }

    TProgramFolder Folder;

private:
    mutable std::unique_ptr<Tfrm04_TestHistory> FScreen;
};

// Each case resets the stores and uses its own screen. The range is the record count less twelve,
// floored at zero, so 13 records give 1.
TEST_F(TestHistory, RowsFillNewestFirstAndScrollOnlyPastTwelve)
{
    const struct {
        int Records;
        int Maximum;
        int ShownRows;
    } cases[] = {{0, 0, 0}, {5, 0, 5}, {12, 0, 12}, {13, 1, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Records);
        CreateStores();
        AddRecords(c.Records);
        Tfrm04_TestHistory screen;
        const auto modal = WhenModalOpens([&](QWidget*) {
            EXPECT_EQ(screen.ctlTrack->Max(), c.Maximum);
            EXPECT_EQ(screen.Scrollable, c.Maximum > 0);
            EXPECT_EQ(BallTop(screen), c.Maximum > 0 ? 0 : -1);
            for (int row = 0; row < cHistoryRowCount; ++row)
                EXPECT_EQ(!screen.RowLabels[6][row]->isHidden(), row < c.ShownRows) << "row " << row;
            if (c.Records > 0) {
                // Newest first: row 0 holds the last record added.
                EXPECT_EQ(screen.RowLabels[6][0]->Caption(), QString("R%1").arg(c.Records));
            }
            // btnDown stops at the maximum, so it stays at 0 when nothing scrolls.
            screen.btnDown->click();
            EXPECT_EQ(screen.ctlTrack->Position(), c.Maximum);
            screen.btnExit->click();
        });
        screen.ShowHistory();
    }
}

TEST_F(TestHistory, ThirteenRecordsScrollByOneWithButtonsAndKeys)
{
    AddRecords(13);
    OpenAndLook([&] {
        // With 13 records one is off the page. After Down, row 0 shows R12 and row 11 the oldest,
        // R1.
        QTest::keyClick(&Screen(), Qt::Key_Down);
        EXPECT_EQ(Screen().ctlTrack->Position(), 1);
        EXPECT_EQ(Cell(6, 0), "R12");
        EXPECT_EQ(Cell(6, 11), "R1");
        EXPECT_EQ(BallTop(Screen()), 410);
        // A second Down is clamped.
        QTest::keyClick(&Screen(), Qt::Key_Down);
        EXPECT_EQ(Screen().ctlTrack->Position(), 1);
        Screen().btnUp->click();
        EXPECT_EQ(Cell(6, 0), "R13");
        EXPECT_EQ(BallTop(Screen()), 0);
    });
}

TEST_F(TestHistory, ColumnsShowTheRecord)
{
    AddRecords(1);
    OpenAndLook([&] {
        // R1 scores 75 with 15 right of 20. The sixth column adds 3 wrong and 2 unanswered to show
        // 5.
        const QStringList expected = {"09／12／10", "看中文选英文", "75", "20", "15", "5", "R1"};
        for (int column = 0; column < cHistoryColumnCount; ++column)
            EXPECT_EQ(Cell(column, 0), expected[column]) << "column " << column + 1;
    });
}

// The sum is shown as 2147483648, one past the 32-bit maximum, so it must not wrap.
TEST_F(TestHistory, WrongAndUnansweredAddUpPastTheIntegerLimit)
{
    TTestHistoryItem record;
    record.SetWrongCount(std::numeric_limits<std::int32_t>::max());
    record.SetUnansweredCount(1);
    gTestHistory->AddItem(record);
    // ShowRows fills the rows directly without opening the viewer.
    Screen().ShowRows(0);
    EXPECT_EQ(Cell(5, 0), "2147483648");
}

TEST_F(TestHistory, AKindOutsideOneToFiveShowsEmpty)
{
    // The stores are reset on each pass so the single record sits in row 0.
    for (int type : {0, 6, -1}) {
        CreateStores();
        TTestHistoryItem record;
        record.SetTestType(type);
        gTestHistory->AddItem(record);
        Screen().ShowRows(0);
        EXPECT_EQ(Cell(1, 0), "") << "type " << type;
    }
}

TEST_F(TestHistory, TheComposingModeWritesTheFrameButtonsOfScreenFour)
{
    // A background and twelve half-transparent button pictures are written for compose mode to
    // blend.
    WritePicture(Folder.Pic() / "img" / "考试记录.jpg", Filled(800, 600, Qt::green), "JPG");
    for (const char* source : {"helpNor", "helpOn", "helpDown", "ExitNor", "exitOn", "exitDown", "MinNor",
             "MinOn", "MinDown", "CloseNor", "CloseOn", "CloseDown"})
        WritePicture(Folder.Pic() / "png" / (std::string(source) + ".png"),
            Filled(18, 14, QColor(0, 0, 255, 128), QImage::Format_ARGB32));
    // Compose mode is on only while this screen is built, then cleared so that later screens write
    // nothing.
    gCreateMode = true;
    Tfrm04_TestHistory screen;
    gCreateMode = false;

    // One written bitmap from each state folder is checked.
    for (const char* written :
        {"nor/btnhelp4.bmp", "on/btnexit4.bmp", "Down/btnMin4.bmp", "Down/btnClose4.bmp"})
        EXPECT_TRUE(fs::exists(Folder.Pic() / written)) << written;
    const QImage help = screen.btnHelp->Picture(TButtonState::Normal);
    ASSERT_EQ(help.size(), QSize(18, 14));
    // Half-transparent blue over the background's green.
    EXPECT_GT(help.pixelColor(5, 5).blue(), 100);
    // Both channels are above 100, so the blue was blended over the green rather than replacing
    // it.
    EXPECT_GT(help.pixelColor(5, 5).green(), 100);
}

// A fraction of a day is dropped, so +0.99 formats as the same day, and only the last two digits
// of the year show. NaN and a value too large to be a date give an empty text.
TEST(TestHistoryDate, TwoDigitYearMonthDayWithFullWidthSolidus)
{
    const struct {
        double DayCount;
        const char* Text;
    } cases[] = {
        {c9Dec2009, "09／12／09"},
        {c9Dec2009 + 0.99, "09／12／09"},
        {40238, "10／03／01"},
        {36525.5, "99／12／31"},
        {36526, "00／01／01"},
        {std::nan(""), ""},
        {1e300, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTestDate(c.DayCount), QString::fromUtf8(c.Text)) << c.DayCount;
}

// Each item loads: one has no TD at all, and the rest have NaN, an infinity, or 1e999, which
// overflows to infinity. Every row is shown, with an empty date cell.
TEST_F(TestHistory, ADateThatIsMissingOrNotAFiniteNumberShowsEmpty)
{
    ASSERT_TRUE(gTestHistory->LoadFromXml(
        R"(<PACKAGE><ITEM TT="1"/><ITEM TD="NaN"/><ITEM TD="inf"/><ITEM TD="-INF"/><ITEM TD="1e999"/></PACKAGE>)"));
    Screen().ShowRows(0);
    for (int row = 0; row < 5; ++row) {
        EXPECT_TRUE(RowShown(row)) << row;
        EXPECT_EQ(Cell(0, row), "") << row;
    }
}

TEST_F(TestHistory, ReopeningStartsAtTheNewestWithTheRangeRecomputed)
{
    AddRecords(20);
    OpenAndLook([&] {
        // 20 records scrolled to 5 put R15 in row 0.
        Screen().ctlTrack->SetPosition(5);
        EXPECT_EQ(Cell(6, 0), "R15");
    });
    // AddRecords numbers from 1 again, so the newest record is another R1. The 21 records give a
    // range of 9, and reopening must start at the top.
    AddRecords(1);
    OpenAndLook([&] {
        EXPECT_EQ(Screen().ctlTrack->Max(), 9);
        EXPECT_EQ(Cell(6, 0), "R1");
        EXPECT_EQ(Screen().ctlTrack->Position(), 0);
        EXPECT_EQ(BallTop(Screen()), 0);
        Screen().btnDown->click();
        EXPECT_EQ(Screen().ctlTrack->Position(), 1);
    });
    // Emptied stores leave no rows and no ball.
    CreateStores();
    OpenAndLook([&] {
        EXPECT_FALSE(RowShown(0));
        EXPECT_EQ(BallTop(Screen()), -1);
    });
}

TEST_F(TestHistory, DroppingTheBallSnapsItToItsRow)
{
    // 19 records give a range of 7 over 410 pixels. A press at y 200 lands on row 3, the ball
    // stands at 175, and row 0 shows R16.
    AddRecords(19);
    OpenAndLook([&] {
        ASSERT_EQ(Screen().Travel(), 410);
        QTest::mousePress(Screen().ctlPrgBg, Qt::LeftButton, {}, QPoint(5, 200));
        EXPECT_EQ(Screen().ctlTrack->Position(), 3);
        EXPECT_EQ(BallTop(Screen()), 175);
        EXPECT_EQ(Cell(6, 0), "R16");
        QTest::mouseRelease(Screen().ctlPrgBg, Qt::LeftButton, {}, QPoint(5, 200));
        QTest::mouseMove(Screen().ctlPrgBg, QPoint(5, 400));
        EXPECT_EQ(Screen().ctlTrack->Position(), 3) << "moving without the button held";
    });
}

// The track has no travel in three ways: no pictures, a ball as tall as the track, or a ball
// taller than it. A press then changes nothing, and the ball top stays 0, or -1 without pictures.
// Keys still scroll the 14 records by two rows, putting R12 at the top.
TEST_F(TestHistory, ATrackWithoutTravelKeepsTheBallAtTheTopAndStillScrolls)
{
    const struct {
        const char* Name;
        int Track;
        int Ball;
    } cases[] = {{"pictures missing", 0, 0}, {"equal heights", 20, 20}, {"ball taller", 10, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CreateStores();
        // Removing the image folder before the screen is built leaves it without track pictures,
        // unless the case writes new ones.
        fs::remove_all(Folder.Pic() / "img");
        if (c.Track > 0)
            WriteTrackPictures(Folder, c.Track, c.Ball);
        AddRecords(14);
        Tfrm04_TestHistory screen;
        const auto modal = WhenModalOpens([&](QWidget*) {
            EXPECT_EQ(screen.Travel(), 0);
            screen.ctlPrgBgMouseDown(QPoint(0, 15));
            EXPECT_EQ(screen.ctlTrack->Position(), 0);
            const int ballTop = c.Track > 0 ? 0 : -1;
            EXPECT_EQ(BallTop(screen), ballTop);
            // The scroll keys are the window's shortcuts: they work once it is active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
            QTest::keyClick(&screen, Qt::Key_Down);
            QTest::keyClick(&screen, Qt::Key_Down);
            EXPECT_EQ(screen.ctlTrack->Position(), 2);
            EXPECT_EQ(screen.RowLabels[6][0]->Caption(), "R12");
            EXPECT_EQ(BallTop(screen), ballTop);
            screen.btnExit->click();
        });
        screen.ShowHistory();
    }
}

}  // namespace

namespace {

// The day clock is fixed ten days after the base, and word 1 is due two days after that. The
// chart's Due()[2] is expected to be 1.
TEST_F(TestHistory, TheTrendButtonSwitchesToTheChartOfTheHistoryAndEveryOpeningShowsTheTable)
{
    AddRecords(9);
    testbook::AddWords(*gWordPackage, 3);
    SetDayClock([] { return c9Dec2009 + 10; });
    ReviewState due;
    due.Reps = 1;
    due.Due = c9Dec2009 + 12;
    gReviews->Put(1, due);
    OpenAndLook([&] {
        EXPECT_FALSE(Screen().TrendShown());
        Screen().btnTrend->click();
        ASSERT_TRUE(Screen().TrendChart->isVisible());
        // One moving-average point per record, nine here.
        EXPECT_EQ(Screen().TrendChart->Trends().MovingAverage.size(), 9u);
        EXPECT_EQ(Screen().TrendChart->Trends().AnsweredPerDay.size(), 10u);
        EXPECT_EQ(Screen().TrendChart->Due()[2], 1);
        // The tooltip changes with the view: it has one text while the chart shows and the other
        // after reopening.
        EXPECT_EQ(Screen().btnTrend->toolTip(), "考试记录");
    });
    // Reopening shows the table again.
    OpenAndLook([&] {
        EXPECT_FALSE(Screen().TrendShown());
        EXPECT_EQ(Screen().btnTrend->toolTip(), "成绩趋势");
    });
    // The fixed clock is replaced with an empty function at the end.
    SetDayClock({});
}

}  // namespace
