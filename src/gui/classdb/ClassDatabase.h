#pragma once
// The teacher's database: every line of every class file merged by id, on SQLite on the
// teacher's own disk or on a PostgreSQL server a school shares; the same statements serve
// both. A class is known by its folder; the records of its learners are shared by all.
#include <QSqlError>
#include <QString>
#include <cstdint>

#include "core/store/ClassView.h"

struct TDatabaseSettings {
    QString Driver = "QSQLITE";  // or "QPSQL"
    QString Name;                // SQLite: the file; PostgreSQL: the database
    QString Host;
    int Port = 0;
    QString User;
    QString Password;
};

// From the "Database" group of the teacher's settings; SQLite in the user's data folder by default.
TDatabaseSettings ReadDatabaseSettings();

class TClassDatabase {
public:
    explicit TClassDatabase(const TDatabaseSettings& settings);
    ~TClassDatabase();
    TClassDatabase(const TClassDatabase&) = delete;
    TClassDatabase& operator=(const TClassDatabase&) = delete;

    // Whether the connection is open and the tables are there; else why not.
    bool IsOpen() const { return Open; }
    QString LastError() const { return Error; }

    // Reads every class file of the folder on from where its last merge stopped, in one
    // transaction. False, with LastError, when the database refused.
    bool Merge(const QString& classFolder);
    // The class of the folder as of `now` (seconds since 1970).
    TClassView View(const QString& classFolder, std::int64_t now);

private:
    bool CreateTables();
    // Keeps the error's text; false.
    bool Failed(const QSqlError& error);

    QString Connection;
    bool Open = false;
    QString Error;
};
