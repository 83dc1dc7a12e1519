#include "framework/Database.h"

#include "framework/InsertStatements.h"
#include "framework/Runtime.h"
#include "framework/Text.h"

#include <QElapsedTimer>
#include <QStringDecoder>
#include <algorithm>
#include <iterator>
#include <sqlite3.h>
#include <utility>

namespace {

// Appends a stored text. Most values (addresses, numbers, codes) are plain ASCII, which is
// widened as it is; anything else goes through the decoder.
void appendValue(TextBuffer& text, QStringDecoder& utf8, const char* value, qsizetype size) {
    char16_t* const out = text.room(size_t(size)); // UTF-8 never takes fewer bytes than UTF-16 takes units
    if (widenAscii(out, value, size)) {
        text.added(size_t(size));
        return;
    }
    QChar* const start = reinterpret_cast<QChar*>(out);
    text.added(size_t(utf8.appendToBuffer(start, QByteArrayView(value, size)) - start));
}

int bindText(sqlite3_stmt* statement, int index, const QString& value) {
    // SQLITE_STATIC: the text outlives the statement.
    return sqlite3_bind_text16(statement, index, value.utf16(), static_cast<int>(value.size() * sizeof(char16_t)),
                               SQLITE_STATIC);
}

} // namespace

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

RecordSet::RecordSet(int fieldCount, const std::vector<QString>& cells)
    : m_fieldCount(fieldCount), m_recordCount(fieldCount > 0 ? int(cells.size()) / fieldCount : 0) {
    m_rows.ends.reserve(cells.size());
    for (const QString& cell : cells) {
        m_rows.text.append(cell);
        m_rows.ends.push_back(qsizetype(m_rows.text.size()));
    }
}

RecordSet::RecordSet(int fieldCount, RecordStorage rows, std::weak_ptr<RecordStorage> home)
    : m_fieldCount(fieldCount), m_recordCount(fieldCount > 0 ? int(rows.ends.size()) / fieldCount : 0),
      m_rows(std::move(rows)), m_home(std::move(home)) {}

void RecordSet::MoveNext() {
    if (!Eof())
        ++m_row;
}

QStringView RecordSet::fieldText(int index) const {
    if (index < 1 || index > m_fieldCount || Eof())
        return {};
    const size_t cell = static_cast<std::size_t>(m_row) * m_fieldCount + (index - 1);
    const qsizetype start = cell > 0 ? m_rows.ends[cell - 1] : 0;
    return m_rows.text.view(size_t(start), size_t(m_rows.ends[cell] - start));
}

void RecordSet::Close() {
    // Of this set's memory and what home holds, the larger stays: what is kept never exceeds the
    // largest result read.
    if (const auto home = m_home.lock(); home && m_rows.capacityBytes() > home->capacityBytes())
        std::swap(*home, m_rows);
    m_rows = RecordStorage();
    m_home.reset();
    m_fieldCount = 0;
    m_recordCount = 0;
    m_row = 0;
}

qsizetype DatabaseRecord::indexOf(const QString& name) {
    // An import sets the same columns in the same order row after row, by the same literal
    // names: the next column is tried first, and the same characters need no comparing.
    qsizetype at = -1;
    if (m_next < m_names.size()) {
        const QString& next = m_names.at(m_next);
        if ((next.constData() == name.constData() && next.size() == name.size()) || next == name)
            at = m_next;
    }
    if (at < 0)
        at = m_names.indexOf(name);
    m_next = at + 1;
    return at;
}

void DatabaseRecord::Column(const QString& name, QString value) { ExchangeColumn(name, value); }

void DatabaseRecord::ExchangeColumn(const QString& name, QString& value) {
    const qsizetype at = indexOf(name);
    if (at >= 0) {
        m_values[at].swap(value);
        return;
    }
    m_names.append(name);
    m_values.append(std::move(value));
    value = QString();
}

QString DatabaseRecord::Column(const QString& name) const {
    const qsizetype at = m_names.indexOf(name);
    return at >= 0 ? m_values.at(at) : QString();
}

SQLiteDatabase::SQLiteDatabase() : m_inserts(std::make_unique<InsertStatements>()) {}

SQLiteDatabase::~SQLiteDatabase() = default;

bool SQLiteDatabase::Connect() { return open(SQLITE_OPEN_READWRITE); }

bool SQLiteDatabase::CreateDatabaseFile() { return open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE); }

bool SQLiteDatabase::open(int flags) {
    Close();
    if (Error())
        return false; // the rollback of the previous connection failed
    if (!m_file) {
        setError(SQLITE_MISUSE, QStringLiteral("No database file is set."));
        return false;
    }
    sqlite3* raw = nullptr;
    // One thread uses a connection: the engine's per-call locking would only cost time.
    int result = sqlite3_open_v2(m_file->NativePath().toUtf8().constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteHandle db(raw);
    // Opening reads nothing yet: this query finds a file that is not a database, and makes a
    // new file exist on disk.
    if (result == SQLITE_OK) {
        sqlite3_busy_handler(raw, &SQLiteDatabase::waitForLock, this);
        m_waited = 0;
        result = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (result != SQLITE_OK) {
        if (raw)
            setError(sqlite3_errcode(raw), QString::fromUtf8(sqlite3_errmsg(raw)));
        else
            setError(result, QString::fromUtf8(sqlite3_errstr(result)));
        return false;
    }
    m_db = std::move(db);
    return true;
}

void SQLiteDatabase::setBusyTimeout(int milliseconds) { m_busyTimeout = milliseconds; }

int SQLiteDatabase::waitForLock(void* self, int attempts) {
    auto& db = *static_cast<SQLiteDatabase*>(self);
    const qint64 left = db.m_busyTimeout - db.m_waited;
    if (left <= 0) {
        // Where the engine only wanted to move pages out of memory it would carry on without
        // the lock and ask again at every row, the cache growing: the operation fails instead.
        db.m_waitGivenUp = true;
        return 0;
    }
    // Short steps first: most locks are held for a moment.
    static constexpr int steps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25};
    const int step = attempts < int(std::size(steps)) ? steps[attempts] : 50;
    QElapsedTimer waited;
    waited.start();
    BackgroundTaskWait(int(std::min<qint64>(step, left)));
    db.m_waited += std::max<qint64>(waited.elapsed(), 1);
    return 1;
}

void SQLiteDatabase::beginOperation() {
    clearError();
    m_waitGivenUp = false;
    // The waits of a transaction share one budget, from its first insert to its commit.
    if (!inTransaction())
        m_waited = 0;
}

void SQLiteDatabase::reportLockGivenUp() {
    if (m_waitGivenUp && !Error())
        setError(SQLITE_BUSY, QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY)));
    m_waitGivenUp = false;
}

void SQLiteDatabase::clearError() {
    m_errorCode = 0;
    m_errorMessage.clear();
}

void SQLiteDatabase::setEngineError(int result) {
    const int code = m_db ? sqlite3_errcode(m_db.get()) : SQLITE_OK;
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
        setError(code, QString::fromUtf8(sqlite3_errmsg(m_db.get())));
    else
        setError(result & 0xff, QString::fromUtf8(sqlite3_errstr(result)));
}

void SQLiteDatabase::setError(int code, const QString& message) {
    m_errorCode = code;
    m_errorMessage = message;
}

bool SQLiteDatabase::requireConnection() {
    if (m_db)
        return true;
    setError(SQLITE_MISUSE, QStringLiteral("The database is not connected."));
    return false;
}

bool SQLiteDatabase::inTransaction() const { return m_db && sqlite3_get_autocommit(m_db.get()) == 0; }

void SQLiteDatabase::execute(const char* sql) {
    while (sql && *sql) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        int result = sqlite3_prepare_v2(m_db.get(), sql, -1, &raw, &tail);
        const StatementHandle statement(raw);
        if (result != SQLITE_OK) {
            setEngineError(result);
            return;
        }
        sql = tail;
        if (!statement)
            continue; // only blanks or a comment
        while ((result = sqlite3_step(raw)) == SQLITE_ROW) {
        }
        if (result != SQLITE_DONE) {
            setEngineError(result);
            return;
        }
    }
}

void SQLiteDatabase::SQLExecute(const QString& sql) {
    beginOperation();
    if (requireConnection())
        execute(sql.toUtf8().constData());
    reportLockGivenUp();
}

std::shared_ptr<RecordSet> SQLiteDatabase::SQLSelect(const QString& sql, const QStringList& values) {
    beginOperation();
    if (!requireConnection())
        return std::make_shared<RecordSet>();
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(m_db.get(), text.constData(), static_cast<int>(text.size()), &raw, nullptr);
    const StatementHandle statement(raw);
    if (result != SQLITE_OK) {
        setEngineError(result);
        return std::make_shared<RecordSet>();
    }
    if (!statement)
        return std::make_shared<RecordSet>();
    for (int i = 0; i < values.size(); ++i) {
        result = bindText(raw, i + 1, values.at(i));
        if (result != SQLITE_OK) {
            setEngineError(result);
            return std::make_shared<RecordSet>();
        }
    }

    const int columns = sqlite3_column_count(raw);
    // Not fromUtf8, which drops a U+FEFF at the start of a value: values read back as stored.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // Filled in the memory an earlier result left, cleared first.
    RecordStorage rows = std::exchange(*m_spareRows, RecordStorage());
    rows.text.clear();
    rows.ends.clear();
    while ((result = sqlite3_step(raw)) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
            // Text first, then its length: the order the engine documents for a valid length.
            if (const char* value = reinterpret_cast<const char*>(sqlite3_column_text(raw, column)))
                appendValue(rows.text, utf8, value, sqlite3_column_bytes(raw, column));
            rows.ends.push_back(qsizetype(rows.text.size()));
        }
    }
    if (result == SQLITE_DONE)
        reportLockGivenUp();
    else
        setEngineError(result);
    if (Error()) {
        *m_spareRows = std::move(rows);
        return std::make_shared<RecordSet>();
    }
    return std::make_shared<RecordSet>(columns, std::move(rows), m_spareRows);
}

void SQLiteDatabase::InsertRecord(const QString& table, const DatabaseRecord& record) {
    beginOperation();
    if (!requireConnection())
        return;
    int result = m_inserts->prepare(m_db.get(), table, record.names());
    if (result != SQLITE_OK) {
        setEngineError(result);
        return;
    }
    if (!inTransaction()) {
        execute("BEGIN");
        if (Error())
            return;
        m_ownTransaction = true;
    }
    result = m_inserts->insert(record.values());
    if (result != SQLITE_DONE)
        setEngineError(result);
    reportLockGivenUp();
}

void SQLiteDatabase::Commit() {
    beginOperation();
    if (!requireConnection())
        return;
    // A transaction the engine already rolled back (a full disk, an I/O error) is not committed:
    // the engine then says so, rather than the rows seeming kept.
    if (inTransaction() || m_ownTransaction)
        execute("COMMIT");
    reportLockGivenUp();
    m_ownTransaction = inTransaction();
}

void SQLiteDatabase::Rollback() {
    beginOperation();
    if (requireConnection() && inTransaction())
        execute("ROLLBACK");
    m_ownTransaction = inTransaction();
}

void SQLiteDatabase::Close() {
    clearError();
    m_ownTransaction = false;
    if (!m_db)
        return;
    if (inTransaction())
        execute("ROLLBACK"); // a failure stays in Error; closing rolls back all the same
    m_inserts->clear();
    m_db.reset();
}
