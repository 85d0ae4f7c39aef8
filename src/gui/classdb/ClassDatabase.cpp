/*
 * Keeps a SQL database of a class's answers and learner names, filled from the class's files and
 * queried for the class view. Merge resumes reading each class file from its stored cursor and
 * inserts new answer and name rows in batches that skip ids already present. In the same
 * transaction it advances the cursors and records which learners belong to the class. View joins
 * the class's members to their rows and feeds a TClassViewBuilder in a fixed order: learners,
 * names, recent tests, the ordered answer history, the most-missed words and their wrong answers.
 * Each TClassDatabase owns a named Qt connection, added in the constructor and removed in the
 * destructor.
 */
#include "gui/classdb/ClassDatabase.h"

#include <QDir>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/store/ClassFiles.h"

namespace {

// Many rows a statement: one round trip, and one parse, per hundred records.
constexpr int cRowsPerInsert = 100;

QString Text(const std::string& text) { return QString::fromStdString(text); }

std::string Std(const QVariant& value) { return value.toString().toStdString(); }

// Run in order at every open; IF NOT EXISTS lets them run again without harm. The answers_replay
// index matches the answer-history query's ordering by learner, word, time and id.
const char* const cSchema[] = {
    "CREATE TABLE IF NOT EXISTS answers (id TEXT PRIMARY KEY, learner TEXT NOT NULL, book TEXT NOT NULL, "
    "item INTEGER NOT NULL, word TEXT NOT NULL, kind INTEGER NOT NULL, result TEXT NOT NULL, answer TEXT NOT "
    "NULL, "
    "time BIGINT NOT NULL, test TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS answers_replay ON answers (learner, word, time, id)",
    "CREATE TABLE IF NOT EXISTS names (id TEXT PRIMARY KEY, learner TEXT NOT NULL, name TEXT NOT NULL, "
    "time BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS members (class TEXT NOT NULL, learner TEXT NOT NULL, PRIMARY KEY (class, "
    "learner))",
    "CREATE TABLE IF NOT EXISTS cursors (class TEXT NOT NULL, file TEXT NOT NULL, consumed BIGINT NOT NULL, "
    "tail TEXT NOT NULL, PRIMARY KEY (class, file))",
};

// Rows gathered and written many to a statement; a row already there is left as it is.
class TBatchInsert {
public:
    TBatchInsert(const QSqlDatabase& db, QString head, int columns, QString tail)
        : Db(db)
        , Head(std::move(head))
        , Tail(std::move(tail))
        , Columns(columns)
        , Full(db)
    {
        // The full-size statement is prepared once and reused; a smaller remainder gets its own
        // statement in Flush.
        Full.prepare(Statement(cRowsPerInsert));
    }

    bool Add(const QVariantList& row)
    {
        // Values are held flat, Columns of them to a row.
        Values.append(row);
        // Writes only when a whole statement's worth is held: with 10 columns, the row that brings
        // the count to 1000 values triggers Write.
        return Values.size() < Columns * cRowsPerInsert || Write(Full);
    }

    bool Flush()
    {
        if (Values.isEmpty())
            return true;
        QSqlQuery rest(Db);
        // The row count comes from the held values: 350 values of 10 columns make a 35-row
        // statement.
        rest.prepare(Statement(static_cast<int>(Values.size()) / Columns));
        return Write(rest);
    }

    QString Error;

private:
    QString Statement(int rows) const
    {
        // One placeholder group per row: 3 columns and 2 rows give "(?,?,?),(?,?,?)" between Head
        // and Tail.
        QString row = "(" + QString("?,").repeated(Columns - 1) + "?)";
        QStringList all;
        for (int i = 0; i < rows; ++i)
            all << row;
        return Head + " VALUES " + all.join(',') + " " + Tail;
    }

    bool Write(QSqlQuery& query)
    {
        for (const QVariant& value : Values)
            query.addBindValue(value);
        // Cleared before exec, so a refused batch is dropped rather than kept, and only its error
        // stays in Error.
        Values.clear();
        if (query.exec())
            return true;
        Error = query.lastError().text();
        return false;
    }

    QSqlDatabase Db;
    QString Head;
    QString Tail;
    int Columns;
    QSqlQuery Full;
    QVariantList Values;
};

// The class's key: its folder, the same however it was named.
QString ClassKey(const QString& folder)
{
    // canonicalPath resolves links and relative parts but is empty for a folder that does not
    // exist, so the absolute path stands in then.
    const QString canonical = QDir(folder).canonicalPath();
    return canonical.isEmpty() ? QDir(folder).absolutePath() : canonical;
}

}  // namespace

TDatabaseSettings ReadDatabaseSettings()
{
    QSettings settings;
    settings.beginGroup("Database");
    TDatabaseSettings database;
    database.Driver = settings.value("Driver", database.Driver).toString();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Without a stored name, the database is class.sqlite under the application's local data
    // folder.
    database.Name = settings.value("Name", folder + "/class.sqlite").toString();
    database.Host = settings.value("Host").toString();
    database.Port = settings.value("Port", 0).toInt();
    database.User = settings.value("User").toString();
    database.Password = settings.value("Password").toString();
    // SQLite does not create missing folders, so the file's folder is made first.
    if (database.Driver == "QSQLITE")
        QDir().mkpath(QFileInfo(database.Name).absolutePath());
    return database;
}

TClassDatabase::TClassDatabase(const TDatabaseSettings& settings)
{
    // A unique connection name per instance lets several databases stay open at once; the counter
    // is atomic so concurrent construction cannot share a name.
    static std::atomic<int> number{0};
    Connection = QString("class%1").arg(number++);
    QSqlDatabase db = QSqlDatabase::addDatabase(settings.Driver, Connection);
    db.setDatabaseName(settings.Name);
    if (!settings.Host.isEmpty())
        db.setHostName(settings.Host);
    if (settings.Port > 0)
        db.setPort(settings.Port);
    if (!settings.User.isEmpty())
        db.setUserName(settings.User);
    if (!settings.Password.isEmpty())
        db.setPassword(settings.Password);
    // CreateTables runs only after a successful open, and an Error it set is kept instead of the
    // connection's error.
    Open = db.open() && CreateTables();
    if (!Open && Error.isEmpty())
        Error = db.lastError().text();
}

TClassDatabase::~TClassDatabase()
{
    // The connection is closed before removal; the handle taken here is a temporary, gone by the
    // time removeDatabase runs.
    QSqlDatabase::database(Connection, false).close();
    QSqlDatabase::removeDatabase(Connection);
}

bool TClassDatabase::CreateTables()
{
    QSqlDatabase db = QSqlDatabase::database(Connection);
    QSqlQuery query(db);
    // The database is rebuilt from the class files at will: speed over surviving a power cut.
    if (db.driverName() == "QSQLITE" &&
        !(query.exec("PRAGMA journal_mode=WAL") && query.exec("PRAGMA synchronous=NORMAL")))
        return false;
    for (const char* statement : cSchema) {
        if (!query.exec(statement)) {
            Error = query.lastError().text();
            return false;
        }
    }
    return true;
}

bool TClassDatabase::Merge(const QString& classFolder)
{
    QSqlDatabase db = QSqlDatabase::database(Connection);
    const QString key = ClassKey(classFolder);
    std::map<std::string, TFileCursor> cursors;
    QSqlQuery query(db);
    // Each cursor records how far its file was consumed and the unfinished tail, so only new
    // content is read.
    query.prepare("SELECT file, consumed, tail FROM cursors WHERE class = ?");
    query.addBindValue(key);
    if (!query.exec()) {
        Error = query.lastError().text();
        return false;
    }
    while (query.next())
        cursors[Std(query.value(0))] = {query.value(1).toULongLong(), Std(query.value(2))};

    // New records and the cursor moves that cover them are committed together or rolled back
    // together, so a failed merge leaves the cursors where they were.
    if (!db.transaction()) {
        Error = db.lastError().text();
        return false;
    }
    TBatchInsert answers(db,
        "INSERT INTO answers (id, learner, book, item, word, kind, result, answer, time, test)", 10,
        "ON CONFLICT (id) DO NOTHING");
    TBatchInsert names(db, "INSERT INTO names (id, learner, name, time)", 4, "ON CONFLICT (id) DO NOTHING");
    // Cursor rows are upserted: the newer position and tail replace the stored ones.
    TBatchInsert moved(db, "INSERT INTO cursors (class, file, consumed, tail)", 4,
        "ON CONFLICT (class, file) DO UPDATE SET consumed = excluded.consumed, tail = excluded.tail");
    std::set<std::string> learners;
    // Add is evaluated before the && with written, so every row is still offered after a failure
    // and written only remembers that one happened.
    bool written = true;
    const TLogReader reader{[&](TAnswerRecord&& r) {
                                learners.insert(r.Learner);
                                written =
                                    answers.Add({Text(r.Id), Text(r.Learner), Text(r.Book), r.Item,
                                        Text(r.Word), r.Kind, QString(QChar(static_cast<char>(r.Result))),
                                        Text(r.Answer), static_cast<qlonglong>(r.Time), Text(r.Test)}) &&
                                    written;
                            },
        [&](TLearnerName&& n) {
            learners.insert(n.Learner);
            written =
                names.Add({Text(n.Id), Text(n.Learner), Text(n.Name), static_cast<qlonglong>(n.Time)}) &&
                written;
        }};
    const std::string folder = QDir(classFolder).absolutePath().toStdString();
    for (const std::string& file : ClassFiles(folder)) {
        // A file without a stored cursor gets a default-constructed one from operator[].
        const TFileCursor before = cursors[file];
        const TFileCursor after = ReadClassFile(folder + "/" + file, before, reader);
        // Only cursors that moved are written.
        if (after != before)
            written =
                moved.Add({key, Text(file), static_cast<qulonglong>(after.Consumed), Text(after.Tail)}) &&
                written;
    }
    // Added after every file is read, once per distinct learner collected in the set.
    TBatchInsert members(
        db, "INSERT INTO members (class, learner)", 2, "ON CONFLICT (class, learner) DO NOTHING");
    for (const std::string& learner : learners)
        written = members.Add({key, Text(learner)}) && written;
    // && stops at the first refused flush, leaving later batches unwritten; the rollback below
    // discards everything anyway.
    written = answers.Flush() && names.Flush() && moved.Flush() && members.Flush() && written;
    if (!written || !db.commit()) {
        // When several batches failed, the last one in this order sets Error.
        for (const TBatchInsert* batch : {&answers, &names, &moved, &members})
            if (!batch->Error.isEmpty())
                Error = batch->Error;
        if (Error.isEmpty())
            Error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

namespace {

// A query of the class's learners' rows; the class is its first value.
class TClassQuery {
public:
    TClassQuery(const QSqlDatabase& db, const QString& key, const QString& statement)
        : Query(db)
    {
        // Rows are read once in order, so a forward-only query need not keep them.
        Query.setForwardOnly(true);
        Query.prepare(statement);
        Query.addBindValue(key);
    }
    TClassQuery& Bind(const QVariant& value)
    {
        Query.addBindValue(value);
        return *this;
    }
    // Runs it; false when the database refused.
    bool Run() { return Query.exec(); }
    bool Next() { return Query.next(); }
    QVariant Value(int i) const { return Query.value(i); }

private:
    QSqlQuery Query;
};

// The shared tail of the class queries: answers whose learner is a member of the class bound
// first.
const char* const cClassAnswers = " FROM answers a JOIN members m ON m.learner = a.learner WHERE m.class = ?";

}  // namespace

TClassView TClassDatabase::View(const QString& classFolder, std::int64_t now)
{
    const QSqlDatabase db = QSqlDatabase::database(Connection);
    const QString key = ClassKey(classFolder);
    TClassViewBuilder view(now);

    TClassQuery learners(db, key, "SELECT learner FROM members WHERE class = ?");
    // A refused query yields no rows, since Next is false on a query that is not active.
    for (learners.Run(); learners.Next();)
        view.AddLearner(Std(learners.Value(0)));

    TClassQuery names(db, key,
        "SELECT n.id, n.learner, n.name, n.time FROM names n JOIN members m ON m.learner = n.learner "
        "WHERE m.class = ?");
    for (names.Run(); names.Next();)
        view.AddName(
            {Std(names.Value(0)), Std(names.Value(1)), Std(names.Value(2)), names.Value(3).toLongLong()});

    // The earliest answer time counted: the week cViewWeeks - 1 before now's week, in seconds,
    // moved back three days. With cViewWeeks 4 and WeekOf(now) 100 it is 97 × 604800 - 259200.
    const qlonglong firstWeek = (WeekOf(now) - cViewWeeks + 1) * 7 * 24 * 3600 - 3 * 24 * 3600;
    // One row per learner and test: its first answer time, the count of 'r' results, and all
    // answers, counting only answers from firstWeek on.
    TClassQuery tests(db, key,
        QString("SELECT a.learner, MIN(a.time), SUM(CASE WHEN a.result = 'r' THEN 1 ELSE 0 END), "
                "COUNT(*)") +
            cClassAnswers + " AND a.time >= ? GROUP BY a.learner, a.test");
    for (tests.Bind(firstWeek).Run(); tests.Next();)
        view.AddTest({Std(tests.Value(0)), tests.Value(1).toLongLong(), tests.Value(2).toInt(),
            tests.Value(3).toInt()});

    // The ordering by learner, word, time and id gives the builder each learner's answers to a
    // word in time order, with id settling equal times.
    TClassQuery reviews(db, key,
        QString("SELECT a.learner, a.word, a.time, a.result") + cClassAnswers +
            " ORDER BY a.learner, a.word, a.time, a.id");
    // The result column holds one character, read back as its Latin-1 code and cast to
    // TAnswerResult.
    for (reviews.Run(); reviews.Next();)
        view.AddReview(Std(reviews.Value(0)), Std(reviews.Value(1)), reviews.Value(2).toLongLong(),
            static_cast<TAnswerResult>(reviews.Value(3).toString().front().toLatin1()));

    // The cMissedWordsShown words answered 'w' most often, ties broken by word, each with how many
    // learners missed it.
    TClassQuery missed(db, key,
        QString("SELECT a.word, COUNT(*), COUNT(DISTINCT a.learner)") + cClassAnswers +
            " AND a.result = 'w' GROUP BY a.word ORDER BY COUNT(*) DESC, a.word LIMIT " +
            QString::number(cMissedWordsShown));
    QVariantList missedWords;
    for (missed.Run(); missed.Next();) {
        view.AddMissed(Std(missed.Value(0)), missed.Value(1).toInt(), missed.Value(2).toInt());
        missedWords << missed.Value(0);
    }
    // Skipped when nothing was missed, since an empty IN list would not be valid SQL.
    if (!missedWords.isEmpty()) {
        TClassQuery wrong(db, key,
            QString("SELECT a.word, a.answer, COUNT(*)") + cClassAnswers +
                " AND a.result = 'w' AND a.word IN (" + QString("?,").repeated(missedWords.size() - 1) +
                "?) GROUP BY a.word, a.answer");
        for (const QVariant& word : missedWords)
            wrong.Bind(word);
        for (wrong.Run(); wrong.Next();)
            view.AddWrongAnswer(Std(wrong.Value(0)), Std(wrong.Value(1)), wrong.Value(2).toInt());
    }
    // The builder turns what it was fed into the finished view.
    return view.Finish();
}
