#pragma once
// Rows written many at a time; a row already there is left as it is. On SQLite each row goes
// straight to the library on the connection's own handle: binding through Qt costs several
// times the insert itself. Elsewhere many rows go to one statement, one round trip each.
#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <variant>

// A value of a row: a whole number or UTF-8 text, taken when the row is added.
using TSqlValue = std::variant<std::int64_t, std::string_view>;

class TBatchInsert {
public:
    virtual ~TBatchInsert() = default;
    // False once the database refused; Error says why.
    virtual bool Add(std::initializer_list<TSqlValue> row) = 0;
    // Writes what is still held.
    virtual bool Flush() = 0;

    QString Error;
};

// `head` names the table and its columns ("INSERT INTO t (a, b)"); `tail` says what a conflict does.
std::unique_ptr<TBatchInsert> MakeBatchInsert(
    const QSqlDatabase& db, const QString& head, int columns, const QString& tail);
