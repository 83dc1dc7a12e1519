#pragma once
// The prepared INSERT statements of one database connection: what makes a bulk import fast.
// Each statement is prepared once and then bound, run and reset row after row; digits go into
// integer columns as numbers, and texts go in as UTF-8 from one buffer that every row reuses.

#include "framework/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

struct sqlite3;

class InsertStatements {
public:
    // Makes the INSERT of these columns into the table the current statement, prepared on its
    // first use. Gives the engine's result: SQLITE_OK, or why the statement cannot be prepared.
    int prepare(sqlite3* db, const QString& table, const QStringList& names);
    // Runs the current statement with the values, in the order of its columns, and resets it.
    // Gives SQLITE_DONE, or the engine's result that stopped it.
    int insert(const QStringList& values);
    // Finalizes every statement; called before the connection closes.
    void clear();

private:
    // A prepared INSERT, and for each of its values whether the column has integer affinity.
    struct Statement {
        StatementHandle statement;
        std::vector<bool> integerColumn;
        int schemaVersion = -1; // the statement's re-preparations when integerColumn was read
    };
    void readIntegerColumns(sqlite3* db, Statement& insert, const QString& table, const QStringList& names);

    // Keyed by the INSERT text; the last one used is remembered so an import looks up nothing per row.
    std::map<QString, Statement> m_statements;
    QString m_lastTable;
    QStringList m_lastNames;
    Statement* m_current = nullptr;
    // The values of the row being inserted as UTF-8, the engine's own encoding; reused row after row.
    QByteArray m_text;
};
