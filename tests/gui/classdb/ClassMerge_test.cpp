// Merging class folders: however the learners' lines reach the folder (twice, in any order,
// from two machines of one learner, with a line cut short, from another book, under a new
// name) and however often it is merged, the database gives the same view.
#include <gtest/gtest.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/TestBook.h"
#include "core/store/AnswerLog.h"
#include "gui/classdb/ClassDatabase.h"
#include "support/PostgresServer.h"

using testbook::TTempFolder;

namespace {

// Seconds in a day. The times below are cNow minus whole days.
constexpr std::int64_t cDay = 24 * 3600;
constexpr std::int64_t cNow = 1'767'225'600 + 30 * cDay;  // a Saturday, 31 January 2026

// Splits text into lines, each keeping its '\n'. A last piece without '\n' is dropped: "a\nb\nc"
// gives {"a\n", "b\n"}. Joined puts whole lines back together.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start + 1));
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line;
    return text;
}

// Learner "ann" renamed herself; "bob" tests on another book, where item 1 is another word.
struct TClassLines {
    std::string Ann;
    std::string Bob;
};

// Ann has two name lines, the newer one 5 days back, then three weekly tests at 14, 7 and 0 days
// back. Each test has apple (wrong, then wrong, then right), pear (right) and plum (unanswered),
// so her scores are 1/3, 1/3 and 2/3. That is 11 lines in all. Bob has two tests, 3 and 2 days
// back, and misses both words.
TClassLines BaseLines()
{
    TClassLines lines;
    lines.Ann =
        NameLine({"n1", "ann", "Ann", cNow - 20 * cDay}) + NameLine({"n2", "ann", "安娜", cNow - 5 * cDay});
    // Builds the id as "test-question", so the same question in another test is a different
    // record. The 1 is passed unchanged for every answer.
    const auto answer = [](const std::string& test, int q, const std::string& learner,
                            const std::string& book, int item, const std::string& word, TAnswerResult result,
                            const std::string& given, std::int64_t time) {
        return AnswerLine(
            {test + "-" + std::to_string(q), learner, book, item, word, 1, result, given, time, test});
    };
    using R = TAnswerResult;
    for (int week = 0; week < 3; ++week) {
        const std::int64_t t = cNow - (14 - 7 * week) * cDay;
        const std::string test = "a" + std::to_string(week);
        lines.Ann += answer(test, 1, "ann", "main", 1, "apple", week == 2 ? R::Right : R::Wrong,
            week == 2 ? "苹果" : "梨", t);
        lines.Ann += answer(test, 2, "ann", "main", 2, "pear", R::Right, "梨", t + 10);
        lines.Ann += answer(test, 3, "ann", "main", 3, "plum", R::Unanswered, "", t + 20);
    }
    for (int day = 0; day < 2; ++day) {
        const std::int64_t t = cNow - (3 - day) * cDay;
        const std::string test = "b" + std::to_string(day);
        lines.Bob += answer(test, 1, "bob", "other", 1, "pear", R::Wrong, "桃", t);
        lines.Bob += answer(test, 2, "bob", "other", 5, "apple", R::Wrong, "梨", t + 10);
    }
    return lines;
}

// The class folder's files, written in steps; the view is taken after the last.
using TSteps = std::vector<std::map<std::string, std::string>>;

// The name labels a failing comparison, and Files turns the base lines into the steps to write.
struct TArrangement {
    const char* Name;
    std::function<TSteps(const TClassLines&)> Files;
};

// The reference arrangement is one step with one file per learner.
TSteps AsWritten(const TClassLines& l) { return {{{"ann-m1.answers", l.Ann}, {"bob-m1.answers", l.Bob}}}; }

std::string Reversed(const std::string& text)
{
    std::vector<std::string> lines = Lines(text);
    std::reverse(lines.begin(), lines.end());
    return Joined(lines);
}

const TArrangement cArrangements[] = {
    {"DuplicatedRecords",
        [](const TClassLines& l) {
            // All of Ann's lines appear twice, and Bob's first line repeats at the end.
            return TSteps{{{"ann-m1.answers", l.Ann + l.Ann}, {"bob-m1.answers", l.Bob + Lines(l.Bob)[0]}}};
        }},
    {"AnyOrder",
        [](const TClassLines& l) {
            return TSteps{{{"ann-m1.answers", Reversed(l.Ann)}, {"bob-m1.answers", Reversed(l.Bob)}}};
        }},
    {"TwoMachinesOfOneLearner",
        [](const TClassLines& l) {
            const std::vector<std::string> lines = Lines(l.Ann);
            const auto half = lines.begin() + static_cast<std::ptrdiff_t>(lines.size() / 2);
            return TSteps{{{"ann-m1.answers", Joined({lines.begin(), half + 1})},
                {"ann-m2.answers", Joined({half, lines.end()})}, {"bob-m1.answers", l.Bob}}};
        }},
    {"ATornLastLine",
        [](const TClassLines& l) {
            const std::string extra =
                AnswerLine({"x-1", "ann", "main", 1, "apple", 1, TAnswerResult::Wrong, "梨", cNow, "x"});
            // The extra line is cut at half its length with no newline. The view must match, so a
            // partial last line must add nothing.
            return TSteps{
                {{"ann-m1.answers", l.Ann + extra.substr(0, extra.size() / 2)}, {"bob-m1.answers", l.Bob}}};
        }},
    {"AForeignBookMergedFirst",
        [](const TClassLines& l) {
            // Bob's file, from the other book, is merged alone before Ann's file exists.
            return TSteps{{{"bob-m1.answers", l.Bob}}, {{"ann-m1.answers", l.Ann}}};
        }},
    {"ALearnerRenamedInAnyOrder",
        [](const TClassLines& l) {
            const std::vector<std::string> lines = Lines(l.Ann);
            // The first merge lacks Ann's older name line. The second file then gives the newer
            // name before the older one.
            return TSteps{
                {{"ann-m1.answers", Joined({lines.begin() + 1, lines.end()})}, {"bob-m1.answers", l.Bob}},
                {{"ann-m2.answers", lines[1] + lines[0]}}};
        }},
    {"AppendedBetweenMerges",
        [](const TClassLines& l) {
            // The cut is by bytes, so it can fall inside a line. The second step rewrites the same
            // file in full.
            const std::string half = l.Ann.substr(0, l.Ann.size() / 2);
            return TSteps{{{"ann-m1.answers", half}, {"bob-m1.answers", l.Bob}}, {{"ann-m1.answers", l.Ann}}};
        }},
    {"AFileWrittenAgainInAnotherOrder",
        [](const TClassLines& l) {
            // The same file is rewritten with its lines reversed after it was merged once.
            return TSteps{AsWritten(l)[0], {{"ann-m1.answers", Reversed(l.Ann)}}};
        }},
};

enum class TBackend { SQLite, PostgreSQL };

// Also names the instantiated cases, so each shows as /SQLite or /PostgreSQL.
std::string NameOf(TBackend backend) { return backend == TBackend::SQLite ? "SQLite" : "PostgreSQL"; }

// One server for every PostgreSQL case of the run, started at the first.
pgtest::TPostgresServer& Server()
{
    // Built at the first call, so runs that only use SQLite never start a server.
    static pgtest::TPostgresServer server;
    return server;
}

// A fresh database: SQLite in a folder of its own, or a new one on the test's server.
class TScratchDatabase {
public:
    // Members are built in declaration order, so Folder exists before Settings reads it for the
    // SQLite path.
    explicit TScratchDatabase(TBackend backend)
        : Database(Settings(backend))
    {
    }

    TTempFolder Folder;
    TClassDatabase Database;

private:
    // Each PostgreSQL scratch database gets the next name from the static counter (class1, class2,
    // and so on), so no two cases share data. The SQLite file name is then replaced.
    TDatabaseSettings Settings(TBackend backend) const
    {
        TDatabaseSettings settings;
        settings.Name = QString::fromStdString(Folder.Folder() + "class.sqlite");
        if (backend == TBackend::SQLite)
            return settings;
        static int number = 0;
        const std::string name = "class" + std::to_string(++number);
        EXPECT_TRUE(Server().CreateDatabase(name));
        settings.Driver = "QPSQL";
        settings.Name = QString::fromStdString(name);
        settings.Host = QString::fromStdString(Server().Host());
        settings.Port = pgtest::TPostgresServer::cPort;
        settings.User = pgtest::TPostgresServer::cUser;
        return settings;
    }
};

// Files from earlier steps stay in the folder, and a merge follows every step. The view is taken
// of the whole folder at cNow.
TClassView MergedView(TBackend backend, const TSteps& steps)
{
    TTempFolder classFolder;
    TScratchDatabase scratch(backend);
    EXPECT_TRUE(scratch.Database.IsOpen()) << scratch.Database.LastError().toStdString();
    for (const auto& files : steps) {
        for (const auto& [name, text] : files)
            testbook::WriteFile(classFolder.Path / name, text);
        EXPECT_TRUE(scratch.Database.Merge(QString::fromStdString(classFolder.Folder())))
            << scratch.Database.LastError().toStdString();
    }
    return scratch.Database.View(QString::fromStdString(classFolder.Folder()), cNow);
}

// Each case on SQLite and on a PostgreSQL server of its own; skipped only where none can run.
class OnEachDatabase : public ::testing::TestWithParam<TBackend> {
protected:
    void SetUp() override
    {
        if (GetParam() == TBackend::PostgreSQL && !Server().IsRunning())
            GTEST_SKIP() << "no PostgreSQL server: " << Server().WhyNot();
    }
};

using ClassMerge = OnEachDatabase;

// Apple has 4 misses: Ann's two wrong weeks and Bob's two tests, with 梨 given each time. Pear has
// 2, both Bob's 桃, even though Bob's item numbers differ from Ann's. Unanswered plum does not
// appear among the two missed words.
TEST_P(ClassMerge, TheViewCountsTestsWeeksNamesAndMissedWords)
{
    const TClassView view = MergedView(GetParam(), AsWritten(BaseLines()));
    ASSERT_EQ(view.Learners.size(), 2u);
    const TLearnerRow& ann = view.Learners[1];
    EXPECT_EQ(ann.Name, "安娜");
    EXPECT_EQ(
        std::vector<int>(ann.TestsPerWeek.end() - 3, ann.TestsPerWeek.end()), (std::vector<int>{1, 1, 1}));
    EXPECT_NEAR(ann.ScorePerWeek.back(), 200.0 / 3, 0.01);
    EXPECT_NEAR(ann.ScorePerWeek[cViewWeeks - 2], 100.0 / 3, 0.01);
    const TLearnerRow& bob = view.Learners[0];
    EXPECT_EQ(bob.Name, "bob");
    EXPECT_EQ(bob.TestsPerWeek.back(), 2);
    EXPECT_EQ(bob.WordsDue, 2);
    ASSERT_EQ(view.Missed.size(), 2u);
    EXPECT_EQ(view.Missed[0].Word, "apple");
    EXPECT_EQ(view.Missed[0].Misses, 4);
    EXPECT_EQ(view.Missed[0].Learners, 2);
    EXPECT_EQ(view.Missed[0].WrongAnswers, (std::vector<std::pair<std::string, int>>{{"梨", 4}}));
    EXPECT_EQ(view.Missed[1].Word, "pear");
    EXPECT_EQ(view.Missed[1].WrongAnswers, (std::vector<std::pair<std::string, int>>{{"桃", 2}}));
}

TEST_P(ClassMerge, EveryArrangementGivesTheSameViewAsTheLinesWrittenOnce)
{
    const TClassLines lines = BaseLines();
    const TClassView once = MergedView(GetParam(), AsWritten(lines));
    // Each arrangement is merged into a database and folder of its own.
    for (const TArrangement& arrangement : cArrangements)
        EXPECT_EQ(MergedView(GetParam(), arrangement.Files(lines)), once) << arrangement.Name;
}

TEST_P(ClassMerge, MergingAgainAddsNothing)
{
    TTempFolder classFolder;
    TScratchDatabase scratch(GetParam());
    const TClassLines lines = BaseLines();
    testbook::WriteFile(classFolder.Path / "ann-m1.answers", lines.Ann);
    const QString folder = QString::fromStdString(classFolder.Folder());
    ASSERT_TRUE(scratch.Database.Merge(folder)) << scratch.Database.LastError().toStdString();
    const TClassView once = scratch.Database.View(folder, cNow);
    ASSERT_TRUE(scratch.Database.Merge(folder));
    EXPECT_EQ(scratch.Database.View(folder, cNow), once);
}

// Statements on the database file through a connection of the test's own.
void OnTheFile(const std::string& file, const std::vector<QString>& statements)
{
    {
        // The statements run through a separate named connection. The inner block destroys db and
        // query before removeDatabase, which Qt requires for a connection that is no longer in
        // use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "beside");
        db.setDatabaseName(QString::fromStdString(file));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase("beside");
}

// The former tables mark each file as read to its full size. The merge must still find all lines
// and give the same view as a fresh database.
TEST(ClassMergeOnSQLite, ADatabaseOfTheFormerLayoutIsBuiltAnewAndEveryFileReadAgain)
{
    const TSteps steps = AsWritten(BaseLines());
    const TClassView fresh = MergedView(TBackend::SQLite, steps);
    TTempFolder classFolder;
    for (const auto& [name, text] : steps[0])
        testbook::WriteFile(classFolder.Path / name, text);
    const QString folder = QString::fromStdString(classFolder.Folder());
    TTempFolder databaseFolder;
    const std::string file = databaseFolder.Folder() + "class.sqlite";
    // The former layout, its cursors at the files' ends: kept, they would hide every line.
    std::vector<QString> former = {
        "CREATE TABLE answers (id TEXT PRIMARY KEY, learner TEXT NOT NULL, book TEXT NOT NULL, item "
        "INTEGER NOT NULL, word TEXT NOT NULL, kind INTEGER NOT NULL, result TEXT NOT NULL, answer TEXT NOT "
        "NULL, time BIGINT NOT NULL, test TEXT NOT NULL)",
        "CREATE TABLE cursors (class TEXT NOT NULL, file TEXT NOT NULL, consumed BIGINT NOT NULL, tail TEXT "
        "NOT NULL, PRIMARY KEY (class, file))"};
    // The class key is the folder's canonical path, and consumed is the file's whole length.
    for (const auto& [name, text] : steps[0])
        former.push_back(QString("INSERT INTO cursors VALUES ('%1', '%2', %3, 'x')")
                             .arg(QDir(folder).canonicalPath(), QString::fromStdString(name))
                             .arg(text.size()));
    OnTheFile(file, former);
    TDatabaseSettings settings;
    settings.Name = QString::fromStdString(file);
    TClassDatabase database(settings);
    ASSERT_TRUE(database.IsOpen()) << database.LastError().toStdString();
    ASSERT_TRUE(database.Merge(folder)) << database.LastError().toStdString();
    EXPECT_EQ(database.View(folder, cNow), fresh);
}

TEST(ClassMergeOnSQLite, AMergeTheDatabaseRefusesLeavesNothingAndTheNextReadsEverything)
{
    const TClassLines lines = BaseLines();
    const TClassView fresh = MergedView(TBackend::SQLite, AsWritten(lines));
    TTempFolder classFolder;
    testbook::WriteFile(classFolder.Path / "ann-m1.answers", lines.Ann);
    testbook::WriteFile(classFolder.Path / "bob-m1.answers", lines.Bob);
    const QString folder = QString::fromStdString(classFolder.Folder());
    TScratchDatabase scratch(TBackend::SQLite);
    // This is the file the scratch database opened, since it is the name Settings gives for
    // SQLite.
    const std::string file = scratch.Folder.Folder() + "class.sqlite";
    // Bob's answers are refused after Ann's went in.
    OnTheFile(file, {"CREATE TRIGGER refuse BEFORE INSERT ON answers WHEN NEW.word = 'pear' AND NEW.result "
                     "= 'w' BEGIN SELECT RAISE(ABORT, 'refused'); END"});
    EXPECT_FALSE(scratch.Database.Merge(folder));
    EXPECT_NE(scratch.Database.LastError().toStdString().find("refused"), std::string::npos)
        << scratch.Database.LastError().toStdString();
    EXPECT_TRUE(scratch.Database.View(folder, cNow).Learners.empty());
    OnTheFile(file, {"DROP TRIGGER refuse"});
    // Once the trigger is dropped, a merge of the same folder must read everything the refused one
    // did not keep.
    ASSERT_TRUE(scratch.Database.Merge(folder)) << scratch.Database.LastError().toStdString();
    EXPECT_EQ(scratch.Database.View(folder, cNow), fresh);
}

INSTANTIATE_TEST_SUITE_P(Databases, ClassMerge, ::testing::Values(TBackend::SQLite, TBackend::PostgreSQL),
    [](const auto& info) { return NameOf(info.param); });

}  // namespace
