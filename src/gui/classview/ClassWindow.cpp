/*
 * Builds the teacher's class window and fills its two read-only tables from a TClassView.
 * OpenClass drives the flow: it records the folder, asks the database to merge that folder's class
 * files, and reads the view back as of Now(). ShowView then rebuilds both tables and the button
 * states from Shown. Refresh reopens the recorded folder, and the exports write CSV built from
 * Shown, the view last displayed, without asking the database again. ShowView sets the status text
 * first and any error overwrites it afterwards, so a failure message is the one left visible.
 */
#include "gui/classview/ClassWindow.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/classdb/ClassDatabase.h"
#include "gui/kit/SkinFont.h"

namespace {

const QColor cInk(0x1E, 0x2A, 0x1E);
const QColor cGreen(0x2E, 0x7D, 0x32);
const QColor cPale(0xB9, 0xDD, 0xB5);
const QColor cOrange(0xEF, 0x8A, 0x1F);
constexpr int cChartWidth = 168;
constexpr int cChartHeight = 30;

const char* const cStyle = R"(
TClassWindow { background: #F4F9F1; }
QLabel#caption { color: #00520A; }
QLabel#status { color: #1E2A1E; }
QPushButton { background: #DDF7DC; color: #00520A; border: 1px solid #3D662D; border-radius: 3px;
              min-height: 26px; padding: 0 12px; }
QPushButton:hover { background: #E7F2E2; }
QPushButton:pressed { background: #B9DDB5; }
QPushButton:focus { border: 2px solid #00520A; }
QPushButton:disabled { color: #8AA08A; border-color: #B0C4B0; }
QTableWidget { background: white; alternate-background-color: #F1F8EE; gridline-color: #D6E8D2;
               selection-background-color: #C8E6C4; selection-color: #1E2A1E; }
QHeaderView::section { background: #2E7D32; color: white; border: none; padding: 4px 6px; }
)";

// Bars of the tests per week, light; the week's mean score as a line over them, dark.
QPixmap TrendChart(const TLearnerRow& row)
{
    // The chart is the same size as the table's icon size set in the constructor, so the icon is
    // drawn unscaled.
    QPixmap chart(cChartWidth, cChartHeight);
    chart.fill(Qt::transparent);
    QPainter painter(&chart);
    painter.setRenderHint(QPainter::Antialiasing);
    const int weeks = static_cast<int>(row.TestsPerWeek.size());
    // With 12 weeks each week gets 168 / 12 = 14 px; a bar starts 2 px into its slot and is 14 - 4
    // = 10 px wide, leaving 4 px between bars.
    const double step = double(cChartWidth) / std::max(weeks, 1);
    // Bars are scaled to the learner's busiest week; the floor of 1 keeps the division defined
    // when every week has zero tests, which then draws no bars.
    const int most = std::max(1, *std::max_element(row.TestsPerWeek.begin(), row.TestsPerWeek.end()));
    for (int week = 0; week < weeks; ++week) {
        // Leaves 2 px above the tallest bar: with most = 6, a week of 3 tests gives 28 * 3 / 6 =
        // 14 px, drawn from y = 16 down to the bottom.
        const double height = (cChartHeight - 2) * double(row.TestsPerWeek[week]) / most;
        painter.fillRect(QRectF(week * step + 2, cChartHeight - height, step - 4, height), cPale);
    }
    QPainterPath line;
    bool started = false;
    for (int week = 0; week < weeks; ++week) {
        // ScorePerWeek is read at the same indices as TestsPerWeek, so it holds one entry per
        // week; a negative entry marks a week without a score and is skipped, so the line joins
        // the scored weeks around it.
        const double score = row.ScorePerWeek[week];
        if (score < 0)
            continue;
        // The point sits in the middle of its week's slot; scores 100 to 0 map to 2 to 28 px from
        // the top, so a score of 75 gives y = 2 + 26 * 0.25 = 8.5.
        const QPointF point(week * step + step / 2, 2 + (cChartHeight - 4) * (1 - score / 100));
        // The first scored week starts the path; each later one extends it.
        started ? line.lineTo(point) : line.moveTo(point);
        started = true;
        painter.setBrush(cGreen);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(point, 2.5, 2.5);
    }
    // The dots were filled without a pen; the path is stroked with a pen and no brush, so the area
    // under the line stays unpainted.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(cGreen, 1.8));
    painter.drawPath(line);
    return chart;
}

// The mean score of the latest week with tests; -1 when there is none.
double LatestScore(const TLearnerRow& row)
{
    // Walks from the latest week backward: scores {-1, 60, -1} give 60.
    for (auto score = row.ScorePerWeek.rbegin(); score != row.ScorePerWeek.rend(); ++score)
        if (*score >= 0)
            return *score;
    return -1;
}

QTableWidgetItem* Cell(const QString& text, bool number = false)
{
    auto* item = new QTableWidgetItem(text);
    // Without ItemIsEditable the cell can be selected but not edited.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QTableWidget* NewTable(QWidget* parent, const QStringList& headers)
{
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setAlternatingRowColors(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The last column takes the remaining width; the learners table turns this off after creation.
    table->horizontalHeader()->setStretchLastSection(true);
    table->setFont(SkinFont("MS Sans Serif", 13));
    return table;
}

QPushButton* NewButton(QWidget* parent, const QString& caption, const QKeySequence& keys)
{
    auto* button = new QPushButton(caption, parent);
    button->setFont(SkinFont("MS Sans Serif", 13));
    button->setCursor(Qt::PointingHandCursor);
    button->setShortcut(keys);
    button->setToolTip(keys.toString(QKeySequence::NativeText));
    return button;
}

bool WriteText(const QString& path, const std::string& text)
{
    QFile file(path);
    // True only when the file opens and every byte is written; Truncate drops what the file held
    // before, and an empty text writes zero bytes and counts as written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

}  // namespace

// Now is called at each OpenClass, so the view's moment is taken when the folder is merged, not
// when the window is built.
TClassWindow::TClassWindow(TClassDatabase& database, std::function<std::int64_t()> now, QWidget* parent)
    : QWidget(parent)
    , Database(database)
    , Now(std::move(now))
{
    setObjectName("frmClass");
    setWindowTitle("澜橙记词 · 班级学习情况");
    setStyleSheet(cStyle);
    setAttribute(Qt::WA_StyledBackground);
    resize(1000, 720);

    auto* caption = new QLabel("班级学习情况", this);
    caption->setObjectName("caption");
    caption->setFont(SkinFont("黑体", 22, true));
    FolderLabel = new QLabel("尚未打开班级文件夹", this);
    FolderLabel->setFont(SkinFont("MS Sans Serif", 13));
    FolderLabel->setTextFormat(Qt::PlainText);
    Status = new QLabel(this);
    Status->setObjectName("status");
    Status->setFont(SkinFont("MS Sans Serif", 13));
    Status->setTextFormat(Qt::PlainText);

    btnOpen = NewButton(this, "打开班级文件夹…", QKeySequence::Open);
    btnRefresh = NewButton(this, "刷新", QKeySequence::Refresh);
    btnExportLearners = NewButton(this, "导出学生表…", QKeySequence("Ctrl+E"));
    btnExportMissed = NewButton(this, "导出错词表…", QKeySequence("Ctrl+Shift+E"));

    Learners = NewTable(
        this, {"学生", "本周测试", "近" + QString::number(cViewWeeks) + "周（柱：测试数，线：平均分）",
                  "最近平均分", "待复习单词"});
    // Icon size and row height match the chart, with 8 px to spare per row, so the trend icon
    // shows at full size.
    Learners->setIconSize(QSize(cChartWidth, cChartHeight));
    Learners->verticalHeader()->setDefaultSectionSize(cChartHeight + 8);
    Learners->setAccessibleName("学生");
    // The numbers stay beside the names, the room goes to the names.
    Learners->horizontalHeader()->setStretchLastSection(false);
    Learners->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Missed = NewTable(this, {"单词", "错误次数", "答错人数", "最常见的错误答案"});
    Missed->setAccessibleName("最常错的单词");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOpen);
    buttons->addWidget(btnRefresh);
    buttons->addStretch(1);
    buttons->addWidget(btnExportLearners);
    buttons->addWidget(btnExportMissed);

    auto* learnersTitle = new QLabel("每位学生", this);
    learnersTitle->setObjectName("caption");
    learnersTitle->setFont(SkinFont("黑体", 15, true));
    auto* missedTitle = new QLabel("全班最常错的单词", this);
    missedTitle->setObjectName("caption");
    missedTitle->setFont(SkinFont("黑体", 15, true));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->addWidget(caption);
    column->addWidget(FolderLabel);
    column->addLayout(buttons);
    column->addWidget(learnersTitle);
    column->addWidget(Learners, 3);
    column->addWidget(missedTitle);
    column->addWidget(Missed, 2);
    column->addWidget(Status);

    // Tab moves through the buttons in their row order, then to the two tables.
    setTabOrder(btnOpen, btnRefresh);
    setTabOrder(btnRefresh, btnExportLearners);
    setTabOrder(btnExportLearners, btnExportMissed);
    setTabOrder(btnExportMissed, Learners);
    setTabOrder(Learners, Missed);

    connect(btnOpen, &QPushButton::clicked, this, &TClassWindow::ChooseFolder);
    connect(btnRefresh, &QPushButton::clicked, this, &TClassWindow::Refresh);
    connect(btnExportLearners, &QPushButton::clicked, this, [this] { ChooseExport(true); });
    connect(btnExportMissed, &QPushButton::clicked, this, [this] { ChooseExport(false); });
    // Fills the empty tables and disables Refresh and the exports before any folder is open; the
    // database error is set after it because ShowView clears the status text.
    ShowView();
    if (!Database.IsOpen())
        Status->setText("无法打开数据库：" + Database.LastError());
}

bool TClassWindow::OpenClass(const QString& folder)
{
    // Folder is kept even when the merge fails, so Refresh retries the same folder and the buttons
    // stay enabled.
    Folder = folder;
    FolderLabel->setText("班级文件夹：" + folder);
    // Merge is only tried on an open database; a closed one counts as failed and reports the
    // database's own error.
    const bool merged = Database.IsOpen() && Database.Merge(folder);
    // The view is read even after a failed merge, showing what earlier merges stored; with no open
    // database Shown keeps the previous view.
    if (Database.IsOpen())
        Shown = Database.View(folder, Now());
    ShowView();
    // Set after ShowView so the error replaces the learner count.
    if (!merged)
        Status->setText("无法合并班级记录：" + Database.LastError());
    return merged;
}

void TClassWindow::Refresh()
{
    // Nothing to refresh until a folder has been opened.
    if (!Folder.isEmpty())
        OpenClass(Folder);
}

bool TClassWindow::ExportLearners(const QString& path) const { return WriteText(path, LearnersCsv(Shown)); }

bool TClassWindow::ExportMissedWords(const QString& path) const
{
    return WriteText(path, MissedWordsCsv(Shown));
}

void TClassWindow::ChooseFolder()
{
    // The dialog starts at the current folder; cancelling returns an empty string and leaves the
    // class as it was.
    const QString folder = QFileDialog::getExistingDirectory(this, "打开班级文件夹", Folder);
    if (!folder.isEmpty())
        OpenClass(folder);
}

void TClassWindow::ChooseExport(bool learners)
{
    const QString path = QFileDialog::getSaveFileName(
        this, learners ? "导出学生表" : "导出错词表", learners ? "学生.csv" : "错词.csv", "CSV (*.csv)");
    // A cancelled save dialog changes nothing, not even the status.
    if (path.isEmpty())
        return;
    const bool written = learners ? ExportLearners(path) : ExportMissedWords(path);
    Status->setText(written ? "已导出：" + path : "无法写入：" + path);
}

void TClassWindow::ShowView()
{
    // Rows are resized to the view and setItem replaces any item left from the last fill, so no
    // stale cells remain.
    Learners->setRowCount(static_cast<int>(Shown.Learners.size()));
    for (int r = 0; r < Learners->rowCount(); ++r) {
        const TLearnerRow& row = Shown.Learners[static_cast<std::size_t>(r)];
        const double latest = LatestScore(row);
        auto* trend = Cell(QString());
        trend->setIcon(QIcon(TrendChart(row)));
        Learners->setItem(r, 0, Cell(QString::fromStdString(row.Name)));
        // The last entry of TestsPerWeek is taken as the current week, so each row holds at least
        // one week.
        Learners->setItem(r, 1, Cell(QString::number(row.TestsPerWeek.back()), true));
        Learners->setItem(r, 2, trend);
        // A learner with no scored week shows a dash; otherwise the score is rounded to whole
        // points, 72.6 showing as 73.
        Learners->setItem(r, 3, Cell(latest < 0 ? "—" : QString::number(latest, 'f', 0), true));
        Learners->setItem(r, 4, Cell(QString::number(row.WordsDue), true));
    }
    Missed->setRowCount(static_cast<int>(Shown.Missed.size()));
    for (int r = 0; r < Missed->rowCount(); ++r) {
        const TMissedWord& word = Shown.Missed[static_cast<std::size_t>(r)];
        QStringList answers;
        // Each wrong answer is listed with its count, in the order WrongAnswers holds them.
        for (const auto& [answer, count] : word.WrongAnswers)
            answers << QString("%1（%2）").arg(QString::fromStdString(answer)).arg(count);
        Missed->setItem(r, 0, Cell(QString::fromStdString(word.Word)));
        Missed->setItem(r, 1, Cell(QString::number(word.Misses), true));
        Missed->setItem(r, 2, Cell(QString::number(word.Learners), true));
        Missed->setItem(r, 3, Cell(answers.join("；")));
    }
    // Columns are sized after filling so their widths follow the new contents.
    Learners->resizeColumnsToContents();
    Missed->resizeColumnsToContents();
    // The buttons follow whether a folder was ever chosen, not whether its merge succeeded.
    const bool shown = !Folder.isEmpty();
    btnRefresh->setEnabled(shown);
    btnExportLearners->setEnabled(shown);
    btnExportMissed->setEnabled(shown);
    Status->setText(shown ? QString("%1 名学生").arg(Shown.Learners.size()) : QString());
}
