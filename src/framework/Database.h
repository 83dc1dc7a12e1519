#pragma once
// The SQLite-backed database object, its record sets, fields and insertable records.
// All values pass as text.

#include "framework/Files.h"
#include "framework/TextBuffer.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class InsertStatements;

struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

class DatabaseField {
public:
    explicit DatabaseField(QString value) : m_value(std::move(value)) {}
    QString StringValue() const { return m_value; }

private:
    QString m_value;
};

// The memory of a query's rows: the texts of all fields one after the other, and where each
// field ends in them.
struct RecordStorage {
    TextBuffer text;
    std::vector<qsizetype> ends;

    size_t capacityBytes() const { return text.capacity() * sizeof(char16_t) + ends.capacity() * sizeof(qsizetype); }
};

// The rows of one query, read forwards. All rows are read when the query runs, so
// RecordCount is right wherever the reading stands. NULL reads as the empty text.
// The texts of all fields lie in one buffer: reading a large result makes no object per field.
class RecordSet {
public:
    RecordSet() = default;
    RecordSet(int fieldCount, const std::vector<QString>& cells);
    // Closing gives the storage's memory to home, while home lives, for the next query to fill.
    RecordSet(int fieldCount, RecordStorage rows, std::weak_ptr<RecordStorage> home);
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;
    ~RecordSet() { Close(); }

    bool Eof() const { return m_row >= m_recordCount; }
    void MoveNext();
    int FieldCount() const { return m_fieldCount; }
    // Field index counts from 1; an index outside the row, or no current row, gives the empty text.
    DatabaseField IdxField(int index) const { return DatabaseField(fieldText(index).toString()); }
    // The same text in place, without a copy: valid until the set is closed.
    QStringView fieldText(int index) const;
    int RecordCount() const { return m_recordCount; }
    void Close();

private:
    int m_fieldCount = 0;
    int m_recordCount = 0;
    RecordStorage m_rows;
    std::weak_ptr<RecordStorage> m_home;
    int m_row = 0;
};

// A row to insert: Column(name, value) sets a column and replaces an earlier value, so one
// record serves every row of an import.
class DatabaseRecord {
public:
    void Column(const QString& name, QString value);
    // Swaps the column's text with value, which then holds the text it replaced (the empty text
    // for a new column): a caller that refills the same texts row after row reuses their memory.
    void ExchangeColumn(const QString& name, QString& value);
    QString Column(const QString& name) const;

    const QStringList& names() const { return m_names; }
    const QStringList& values() const { return m_values; }

private:
    qsizetype indexOf(const QString& name);

    QStringList m_names;
    QStringList m_values;
    qsizetype m_next = 0; // where the next Column call probably goes
};

class SQLiteDatabase {
public:
    SQLiteDatabase();
    ~SQLiteDatabase();
    SQLiteDatabase(const SQLiteDatabase&) = delete;
    SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

    std::shared_ptr<FolderItem> DatabaseFile() const { return m_file; }
    void SetDatabaseFile(std::shared_ptr<FolderItem> file) { m_file = std::move(file); }

    // Opens the existing file only; False, with the engine's code and message, for a missing
    // file or one that is not an SQLite database.
    bool Connect();
    // Creates the file as a new, empty database and stays connected to it; an existing file is
    // opened as it is. False, with the engine's code and message, where it cannot be created.
    bool CreateDatabaseFile();

    // Outside a transaction a statement takes effect at once. Statements separated by ';' run in turn.
    void SQLExecute(const QString& sql);
    // Never null: a failed query sets Error and gives an empty set. The values are bound
    // to the statement's parameters in order, as text.
    std::shared_ptr<RecordSet> SQLSelect(const QString& sql, const QStringList& values = {});
    // Opens a transaction when none is open; Commit or Rollback ends it. One prepared
    // statement serves every insert into the same table with the same columns.
    void InsertRecord(const QString& table, const DatabaseRecord& record);
    void Commit();
    void Rollback();
    // Rolls back what is not committed, then closes; closing twice is harmless. Only Commit
    // keeps rows, so a run cut short leaves none of its own behind.
    void Close();

    // How long the handle waits for other connections' locks before an operation fails with
    // "database is locked": for one statement, or in all for a transaction from its first insert
    // to its commit. The window stays painted while it waits. Applies at once and to later
    // connections.
    void setBusyTimeout(int milliseconds);

    bool Error() const { return m_errorCode != 0; }
    int ErrorCode() const { return m_errorCode; }
    QString ErrorMessage() const { return m_errorMessage; }

private:
    bool open(int flags);
    // Starts an operation: clears the error, and outside a transaction the time waited for locks.
    void beginOperation();
    void clearError();
    void setEngineError(int result);
    void setError(int code, const QString& message);
    bool inTransaction() const;
    void execute(const char* sql);
    bool requireConnection();
    static int waitForLock(void* self, int attempts);
    // An operation that ran while a lock wait gave up fails, also where the engine carried on.
    void reportLockGivenUp();

    std::shared_ptr<FolderItem> m_file;
    SqliteHandle m_db;
    // InsertRecord's prepared statements; declared after the connection, so they are finalized
    // before it closes.
    std::unique_ptr<InsertStatements> m_inserts;
    // The memory of the largest closed record set, kept for the next query: a lookup refills
    // pages it touched before rather than fresh ones, which cost a page fault each.
    std::shared_ptr<RecordStorage> m_spareRows = std::make_shared<RecordStorage>();
    int m_errorCode = 0;
    QString m_errorMessage;
    // Long enough for a backup or a shell that reads the file for a moment.
    int m_busyTimeout = 5000;
    qint64 m_waited = 0; // milliseconds waited for locks in this statement or transaction
    bool m_waitGivenUp = false;
    // InsertRecord opened the transaction that is open, or that the engine ended on its own.
    bool m_ownTransaction = false;
};
