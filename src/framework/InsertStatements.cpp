#include "framework/InsertStatements.h"

#include <QStringEncoder>
#include <sqlite3.h>

namespace {

// Puts a statement back to its start and lets go of the bound texts, whichever way the use ends.
struct StatementReset {
    void operator()(sqlite3_stmt* statement) const {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};
using ResetOnExit = std::unique_ptr<sqlite3_stmt, StatementReset>;

QString quoteIdentifier(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Writes the text as UTF-8 at out and gives the end. Plain ASCII, the usual value, is copied
// as it is: for a short value an encoder's set-up costs more than the copy.
char* appendUtf8(char* out, const QString& text) {
    const char16_t* const chars = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    char16_t any = 0;
    for (qsizetype i = 0; i < size; ++i) {
        any |= chars[i];
        out[i] = static_cast<char>(chars[i]);
    }
    if (any < 0x80)
        return out + size;
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    return encoder.appendToBuffer(out, text);
}

// The text's value when it is an integer written the one way the engine writes it back: "0",
// or digits without a leading zero after an optional "-"; at most 18 digits, so it fits.
bool plainInteger(const QString& text, qint64& value) {
    const QChar* digits = text.constData();
    qsizetype count = text.size();
    const bool negative = count > 0 && digits[0] == u'-';
    if (negative) {
        ++digits;
        --count;
    }
    if (count < 1 || count > 18 || (digits[0] == u'0' && (count > 1 || negative)))
        return false;
    qint64 magnitude = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t c = digits[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c - u'0');
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

int InsertStatements::prepare(sqlite3* db, const QString& table, const QStringList& names) {
    // An import inserts with the same record every time: its column list is the same shared list.
    if (m_current && names == m_lastNames && table == m_lastTable) {
        if (sqlite3_stmt_status(m_current->statement.get(), SQLITE_STMTSTATUS_REPREPARE, 0) != m_current->schemaVersion)
            readIntegerColumns(db, *m_current, table, names);
        return SQLITE_OK;
    }

    QString sql = QStringLiteral("INSERT INTO ") + quoteIdentifier(table);
    if (names.isEmpty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList quoted;
        for (const QString& name : names)
            quoted.append(quoteIdentifier(name));
        QStringList parameters(names.size(), QStringLiteral("?"));
        sql += QStringLiteral(" (") + quoted.join(u',') + QStringLiteral(") VALUES (") + parameters.join(u',') + u')';
    }
    auto found = m_statements.find(sql);
    if (found == m_statements.end()) {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* raw = nullptr;
        const int result = sqlite3_prepare_v3(db, text.constData(), static_cast<int>(text.size()),
                                              SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        StatementHandle statement(raw);
        if (result != SQLITE_OK)
            return result;
        found = m_statements.emplace(sql, Statement{std::move(statement), {}, -1}).first;
    }
    Statement& insert = found->second;
    if (sqlite3_stmt_status(insert.statement.get(), SQLITE_STMTSTATUS_REPREPARE, 0) != insert.schemaVersion)
        readIntegerColumns(db, insert, table, names);
    m_lastTable = table;
    m_lastNames = names;
    m_current = &insert;
    return SQLITE_OK;
}

void InsertStatements::readIntegerColumns(sqlite3* db, Statement& insert, const QString& table,
                                          const QStringList& names) {
    // Only the columns of an ordinary table (the engine gives views no metadata), whose declared
    // type holds "INT", the engine's own rule for integer affinity.
    insert.integerColumn.clear();
    const QByteArray tableName = table.toUtf8();
    for (const QString& name : names) {
        const char* declared = nullptr;
        const bool found = sqlite3_table_column_metadata(db, nullptr, tableName.constData(), name.toUtf8().constData(),
                                                         &declared, nullptr, nullptr, nullptr, nullptr) == SQLITE_OK;
        insert.integerColumn.push_back(found && declared && QByteArray(declared).toUpper().contains("INT"));
    }
    insert.schemaVersion = sqlite3_stmt_status(insert.statement.get(), SQLITE_STMTSTATUS_REPREPARE, 0);
}

int InsertStatements::insert(const QStringList& values) {
    sqlite3_stmt* const statement = m_current->statement.get();
    const ResetOnExit reset(statement);
    // UTF-8 takes at most 3 bytes per UTF-16 unit. The buffer is not touched again before the
    // bindings are cleared, so the engine need not copy the texts.
    qsizetype space = 0;
    for (const QString& value : values)
        space += 3 * value.size();
    if (m_text.size() < space)
        m_text.resize(space);
    char* out = m_text.data();
    for (int i = 0; i < values.size(); ++i) {
        // Plain digits into an integer column go in as the number the engine would make of the
        // text anyway: the same row, without the engine converting the text.
        qint64 number = 0;
        int result;
        if (m_current->integerColumn[i] && plainInteger(values.at(i), number)) {
            result = sqlite3_bind_int64(statement, i + 1, number);
        } else {
            char* const start = out;
            out = appendUtf8(out, values.at(i));
            result = sqlite3_bind_text(statement, i + 1, start, static_cast<int>(out - start), SQLITE_STATIC);
        }
        if (result != SQLITE_OK)
            return result;
    }
    return sqlite3_step(statement);
}

void InsertStatements::clear() {
    m_current = nullptr;
    m_lastNames.clear();
    m_lastTable.clear();
    m_statements.clear();
}
