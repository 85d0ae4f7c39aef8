// The teacher's window on a generated class: merged, shown, exported.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "ClassLogs.h"
#include "support/TestBook.h"
#include "gui/classdb/ClassDatabase.h"
#include "gui/classview/ClassWindow.h"

using testbook::TTempFolder;

namespace {

// Both the generated class and the expected number of table rows.
constexpr int cLearners = 12;

class ClassWindowTest : public ::testing::Test {
protected:
    // Each test gets fresh logs: 12 learners over 70 days from a 300-word book.
    void SetUp() override
    {
        Shape.Learners = cLearners;
        Shape.Days = 70;
        Shape.BookWords = 300;
        WriteClassLogs(ClassFolder.Folder(), Shape);
    }

    // The window's "now": the end of the generated period, FirstDay plus 70 × 86400 = 6,048,000
    // seconds.
    std::int64_t End() const { return Shape.FirstDay + Shape.Days * 24 * 3600; }

    TDatabaseSettings Settings() const
    {
        TDatabaseSettings settings;
        settings.Name = QString::fromStdString(DatabaseFolder.Folder() + "class.sqlite");
        return settings;
    }

    TClassShape Shape;
    TTempFolder ClassFolder;
    TTempFolder DatabaseFolder;
};

TEST_F(ClassWindowTest, ShowsEveryLearnerAndTheMissedWords)
{
    TClassDatabase database(Settings());
    // The window reads the time through this function rather than the clock.
    TClassWindow window(database, [this] { return End(); });
    window.show();
    ASSERT_TRUE(window.OpenClass(QString::fromStdString(ClassFolder.Folder())));
    EXPECT_EQ(window.LearnerTable()->rowCount(), cLearners);
    EXPECT_EQ(window.MissedTable()->rowCount(), cMissedWordsShown);
    EXPECT_EQ(window.LearnerTable()->item(0, 0)->text(), "学生1");
    EXPECT_FALSE(window.MissedTable()->item(0, 3)->text().isEmpty()) << "the wrong answers given";
}

TEST_F(ClassWindowTest, ExportsBothTablesAsCsv)
{
    TClassDatabase database(Settings());
    TClassWindow window(database, [this] { return End(); });
    ASSERT_TRUE(window.OpenClass(QString::fromStdString(ClassFolder.Folder())));
    TTempFolder out;
    ASSERT_TRUE(window.ExportLearners(QString::fromStdString(out.Folder() + "learners.csv")));
    ASSERT_TRUE(window.ExportMissedWords(QString::fromStdString(out.Folder() + "missed.csv")));
    const std::string learners = testbook::ReadFile(out.Path / "learners.csv");
    const std::string missed = testbook::ReadFile(out.Path / "missed.csv");
    // Each file has one header line plus one line per row, so 13 newlines for 12 learners.
    EXPECT_EQ(std::count(learners.begin(), learners.end(), '\n'), cLearners + 1);
    EXPECT_EQ(std::count(missed.begin(), missed.end(), '\n'), cMissedWordsShown + 1);
    // rfind at position 0 tests only whether the text starts with the header.
    EXPECT_EQ(learners.rfind("学生,编号,", 0), 0u);
    // The header must end in CRLF.
    EXPECT_EQ(missed.rfind("单词,错误次数,答错人数,常见错误答案\r\n", 0), 0u);
}

TEST_F(ClassWindowTest, ADatabaseThatCannotOpenIsNamedAndNothingIsShown)
{
    TDatabaseSettings settings = Settings();
    // The folder does not exist, so the database cannot open. OpenClass must then fail and leave
    // the learner table empty.
    settings.Name = QString::fromStdString(ClassFolder.Folder() + "no-such-folder/class.sqlite");
    TClassDatabase database(settings);
    TClassWindow window(database, [this] { return End(); });
    EXPECT_FALSE(window.OpenClass(QString::fromStdString(ClassFolder.Folder())));
    EXPECT_EQ(window.LearnerTable()->rowCount(), 0);
}

}  // namespace
