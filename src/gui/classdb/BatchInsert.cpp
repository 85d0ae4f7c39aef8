#include "gui/classdb/BatchInsert.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <sqlite3.h>

namespace {

// Many rows a statement: one round trip, and one parse, per hundred records.
constexpr int cRowsPerInsert = 100;

QString Statement(const QString& head, int columns, int rows, const QString& tail)
{
    const QString row = "(" + QString("?,").repeated(columns - 1) + "?)";
    QStringList all;
    for (int i = 0; i < rows; ++i)
        all << row;
    return head + " VALUES " + all.join(',') + " " + tail;
}

class TQtBatch final : public TBatchInsert {
public:
    TQtBatch(const QSqlDatabase& db, const QString& head, int columns, const QString& tail)
        : Db(db)
        , Head(head)
        , Tail(tail)
        , Columns(columns)
        , Full(db)
    {
        Full.prepare(Statement(Head, Columns, cRowsPerInsert, Tail));
    }

    bool Add(std::initializer_list<TSqlValue> row) override
    {
        for (const TSqlValue& value : row) {
            if (const auto* number = std::get_if<std::int64_t>(&value))
                Values.append(static_cast<qlonglong>(*number));
            else
                Values.append(QString::fromUtf8(std::get<std::string_view>(value)));
        }
        return Values.size() < Columns * cRowsPerInsert || Write(Full);
    }

    bool Flush() override
    {
        if (Values.isEmpty())
            return true;
        QSqlQuery rest(Db);
        rest.prepare(Statement(Head, Columns, static_cast<int>(Values.size()) / Columns, Tail));
        return Write(rest);
    }

private:
    bool Write(QSqlQuery& query)
    {
        for (const QVariant& value : Values)
            query.addBindValue(value);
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

// A row a step: SQLite has no round trips to save, and a prepared statement runs again cheaply.
class TSqliteBatch final : public TBatchInsert {
public:
    TSqliteBatch(sqlite3* db, const QString& head, int columns, const QString& tail)
        : Db(db)
    {
        const QByteArray statement = Statement(head, columns, 1, tail).toUtf8();
        if (sqlite3_prepare_v2(Db, statement.constData(), -1, &Prepared, nullptr) != SQLITE_OK)
            Error = QString::fromUtf8(sqlite3_errmsg(Db));
    }
    ~TSqliteBatch() override { sqlite3_finalize(Prepared); }
    TSqliteBatch(const TSqliteBatch&) = delete;
    TSqliteBatch& operator=(const TSqliteBatch&) = delete;

    bool Add(std::initializer_list<TSqlValue> row) override
    {
        if (!Error.isEmpty())
            return false;
        int place = 0;
        for (const TSqlValue& value : row) {
            ++place;
            if (const auto* number = std::get_if<std::int64_t>(&value)) {
                sqlite3_bind_int64(Prepared, place, *number);
                continue;
            }
            // An empty view may point nowhere, which SQLite would take for NULL.
            const std::string_view text = std::get<std::string_view>(value);
            sqlite3_bind_text(Prepared, place, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                SQLITE_STATIC);
        }
        const int stepped = sqlite3_step(Prepared);
        sqlite3_reset(Prepared);
        if (stepped == SQLITE_DONE)
            return true;
        Error = QString::fromUtf8(sqlite3_errmsg(Db));
        return false;
    }

    bool Flush() override { return Error.isEmpty(); }

private:
    sqlite3* Db;
    sqlite3_stmt* Prepared = nullptr;
};

// The connection's own SQLite handle; null on any other database. Debian's Qt driver is built
// on the system's SQLite, the library linked here: a driver with a copy of its own would need
// the Qt path.
sqlite3* SqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

}  // namespace

std::unique_ptr<TBatchInsert> MakeBatchInsert(
    const QSqlDatabase& db, const QString& head, int columns, const QString& tail)
{
    if (sqlite3* handle = SqliteHandle(db))
        return std::make_unique<TSqliteBatch>(handle, head, columns, tail);
    return std::make_unique<TQtBatch>(db, head, columns, tail);
}
