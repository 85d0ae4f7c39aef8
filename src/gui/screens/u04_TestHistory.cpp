/*
 * Runs the test-history window: seven header labels over a grid of seven columns by
 * cHistoryRowCount rows, filled from gTestHistory newest first. The track position picks the first
 * record shown. ShowRows counts back from the end of the history, so position 0 puts the latest
 * record on row 0. The trend button swaps the table for a chart over the same panel, computed from
 * the history and review schedule each time it opens. ReadyFlag keeps ball and track changes made
 * by the code from feeding back into each other.
 */
#include "gui/screens/u04_TestHistory.h"

#include <QGuiApplication>
#include <QScreen>
#include <chrono>
#include <cmath>

#include "core/session/u07_PubObject.h"
#include "core/base/DayClock.h"
#include "core/progress/ScoreTrends.h"
#include "core/session/u09_BasePase.h"
#include "gui/kit/u09_Object.h"
#include "gui/screens/u04_TrendChart.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/KeyboardReach.h"
#include "gui/kit/ImagePanel.h"
#include "gui/kit/SkinFont.h"
#include "gui/kit/TrackBar.h"
#include "gui/kit/SkinPlace.h"

Tfrm04_TestHistory* frm04_TestHistory = nullptr;

namespace {

// Row r sits at y 136 + 33 × r and is 20 high, below the header line at y 96.
constexpr int cFirstRowTop = 136;
constexpr int cRowPitch = 33;
constexpr int cRowHeight = 20;
constexpr int cHeaderTop = 96;
// The chart covers the table's panel, track included.
const QRect cTrendChartPlace(34, 76, 734, 460);
const QPoint cTrendButtonAt(40, 548);

// Sets a row label's span; the header labels have their own left edges.
struct TColumnSpec {
    int Left;
    int Width;
};
constexpr TColumnSpec cColumns[cHistoryColumnCount] = {
    {40, 89},
    {130, 105},
    {240, 46},
    {288, 80},
    {368, 113},
    {488, 113},
    {616, 113},
};

// Day counts start on 30 December 1899; the calendar covers the years 1 to 9999.
constexpr double cFirstDay = -693593;
constexpr double cLastDay = 2958465;

// The header is auto-sized on its font and shadow, so only its left edge and the header line are
// given.
TAALabel* NewHeader(QWidget* parent, const QString& caption, int left)
{
    auto* label = new TAALabel(caption, parent);
    label->setFont(SkinFont("黑体", 16));
    label->SetShadow(50, 3);
    label->SetAutoSize(true);
    label->move(left, cHeaderTop);
    return label;
}

}  // namespace

QString FormatTestDate(double dayCount)
{
    // The upper bound is cLastDay + 1, so any fraction of the last day still formats; NaN and
    // infinities give an empty string.
    if (!std::isfinite(dayCount) || dayCount < cFirstDay || dayCount >= cLastDay + 1)
        return {};
    using namespace std::chrono;
    const sys_days epoch = year{1899} / December / 30;
    // floor drops the time of day and sends negative fractions to the earlier day, e.g. −0.5
    // becomes day −1.
    const year_month_day date{epoch + days{static_cast<int>(std::floor(dayCount))}};
    // The year is taken modulo 100; the month and day are zero-padded, and all three are joined by
    // full-width slashes.
    return QString::asprintf("%02d", static_cast<int>(date.year()) % 100) + "／" +
           QString::asprintf("%02u", static_cast<unsigned>(date.month())) + "／" +
           QString::asprintf("%02u", static_cast<unsigned>(date.day()));
}

Tfrm04_TestHistory::Tfrm04_TestHistory(QWidget* parent)
    : TListScreen(
          4, "考试记录", "frmHistory.htm", ToQPoint(skin::layout::cHistoryTrack), cHistoryRowCount, parent)
{
    setObjectName("frm04_TestHistory");
    frm04_TestHistory = this;

    AALabel1 = NewHeader(ImgBg, "考试时间", 48);
    AALabel4 = NewHeader(ImgBg, "考题类型", 152);
    AALabel6 = NewHeader(ImgBg, "成绩", 245);
    AALabel2 = NewHeader(ImgBg, "题目总数", 296);
    AALabel5 = NewHeader(ImgBg, "正确题数", 392);
    AALabel7 = NewHeader(ImgBg, "错误题数", 512);
    AALabel8 = NewHeader(ImgBg, "考察方式", 648);

    lblChineseSample = new TAALabel(ImgBg);
    lblChineseSample->setFont(SkinFont("宋体", 16));
    lblChineseSample->SetTransparent(true);
    lblChineseSample->hide();

    TrendChart = new TTrendChart(ImgBg);
    TrendChart->setGeometry(cTrendChartPlace);
    TrendChart->hide();
    // The trend button comes before the help button when Tab walks the window.
    btnTrend = NewReachableButton(ImgBg, cTrendButtonAt, "成绩趋势");
    connect(btnTrend, &QAbstractButton::clicked, this, &Tfrm04_TestHistory::btnTrendClick);
    setTabOrder(btnTrend, btnHelp);

    FormCreate();
}

Tfrm04_TestHistory::~Tfrm04_TestHistory()
{
    if (frm04_TestHistory == this)
        frm04_TestHistory = nullptr;
}

void Tfrm04_TestHistory::FormCreate()
{
    LoadSkin();
    ApplyTitle();
    CreateRowLabels();
}

void Tfrm04_TestHistory::LoadSkin()
{
    LoadCommonSkin();
    frm09_Object->LoadButtonImages("trend", btnTrend, true, true, true, false, ".gif");
    // Every direct label child of ImgBg gets the background. In FormCreate this runs before
    // CreateRowLabels, so only the headers and the sample get it then; a later call reaches the
    // row labels too.
    for (TAALabel* label : ImgBg->findChildren<TAALabel*>(Qt::FindDirectChildrenOnly))
        frm09_Object->SetLabelBackground(ImgBg, label);
}

void Tfrm04_TestHistory::CreateRowLabels()
{
    QFont font = lblChineseSample->font();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // At 96 logical dots per inch the rows switch to another face at the same pixel size;
    // otherwise they keep the sample's font.
    if (screen && std::lround(screen->logicalDotsPerInchY()) == 96)
        font = SkinFont("黑体", font.pixelSize());
    for (int column = 0; column < cHistoryColumnCount; ++column)
        for (int row = 0; row < cHistoryRowCount; ++row) {
            auto* label = new TAALabel("test", ImgBg);
            label->setFont(font);
            label->SetFontColor(lblChineseSample->FontColor());
            label->SetTransparent(lblChineseSample->Transparent());
            label->SetAlignment(Qt::AlignHCenter);
            label->setGeometry(
                cColumns[column].Left, cFirstRowTop + cRowPitch * row, cColumns[column].Width, cRowHeight);
            label->show();
            RowLabels[column][row] = label;
        }
}

// Closes the chart first, so each opening starts on the table.
void Tfrm04_TestHistory::ShowHistory()
{
    if (TrendShown())
        btnTrendClick();
    // Kept false while range, ball and rows are set, so track notifications neither redraw nor
    // move the ball meanwhile.
    ReadyFlag = false;
    SetRange();
    MoveBall(0);
    ShowRows(0);
    ReadyFlag = true;
    ShowModal();
}

// For example, 30 records over cHistoryRowCount rows give a track maximum of 30 −
// cHistoryRowCount, and 0 when they all fit.
void Tfrm04_TestHistory::SetRange()
{
    const int count = gTestHistory->Count();
    Scrollable = count > cHistoryRowCount;
    ctlTrack->SetMax(std::max(0, count - cHistoryRowCount));
    ctlTrack->SetPosition(0);
}

// For example, with 30 records and first 0, row 0 reads item 29, the last stored. Rows past the
// end are hidden by FillRow.
void Tfrm04_TestHistory::ShowRows(int first)
{
    const int count = gTestHistory->Count();
    for (int row = 0; row < cHistoryRowCount; ++row)
        FillRow(row, first + row, *gTestHistory->GetItem(count - first - row - 1));
}

void Tfrm04_TestHistory::FillRow(int row, int k, const TTestHistoryItem& record)
{
    // k counts from the newest record; rows whose k reaches the count hide all seven labels and
    // skip the texts.
    const bool shown = k < gTestHistory->Count();
    for (int column = 0; column < cHistoryColumnCount; ++column)
        RowLabels[column][row]->setVisible(shown);
    if (!shown)
        return;
    const QString texts[cHistoryColumnCount] = {
        FormatTestDate(record.GetTestDate()),
        QString::fromStdString(TestTypeName(record.GetTestType())),
        QString::number(record.GetScore()),
        QString::number(record.GetQuestionCount()),
        QString::number(record.GetRightCount()),
        // Summed wide: a damaged file may hold counts near the integer limit.
        QString::number(static_cast<qint64>(record.GetWrongCount()) + record.GetUnansweredCount()),
        QString::fromStdString(record.GetScopeText()),
    };
    for (int column = 0; column < cHistoryColumnCount; ++column)
        RowLabels[column][row]->SetCaption(texts[column]);
}

// Once the rows are redrawn, the ball follows the position. ReadyFlag is false around that so
// moving the ball does not set the position again.
void Tfrm04_TestHistory::ctlTrackChange()
{
    if (!ReadyFlag)
        return;
    ShowRows(ctlTrack->Position());
    ReadyFlag = false;
    BallFromPosition();
    ReadyFlag = true;
}

// Needs both flags; during ShowHistory's setup and ball moves from ctlTrackChange the ball does
// not drive the position.
bool Tfrm04_TestHistory::BallSetsPosition() const { return ReadyFlag && Scrollable; }

// isVisibleTo reads the chart's own shown state even while the whole window is hidden, as it is
// when ShowHistory runs.
bool Tfrm04_TestHistory::TrendShown() const { return TrendChart->isVisibleTo(ImgBg); }

// Toggles the chart. The trends are computed only when it opens, at the current day count, and the
// chart is raised above the row labels.
void Tfrm04_TestHistory::btnTrendClick()
{
    const bool show = !TrendShown();
    if (show) {
        const double now = NowDayCount();
        TrendChart->SetTrends(
            ComputeScoreTrends(*gTestHistory, now), DueForecast(*gReviews, gWordPackage->Count(), now), now);
        TrendChart->raise();
    }
    TrendChart->setVisible(show);
    // The hint and pictures name where the next click leads: back to the records while the chart
    // is shown.
    btnTrend->SetHint(show ? "考试记录" : "成绩趋势");
    frm09_Object->LoadButtonImages(show ? "trendback" : "trend", btnTrend, true, true, true, false, ".gif");
}
