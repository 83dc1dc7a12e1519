// The import of the vendor's country CSV file: GeoIP::updatedb and the CSV record reader.
#include "app/Startup.h"
#include "framework/Database.h"
#include "framework/EditField.h"
#include "framework/Files.h"
#include "framework/PushButton.h"
#include "framework/Text.h"
#include "lookup/CsvRecord.h"
#include "lookup/GeoIP.h"
#include "support/AppHarness.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QSet>
#include <QStringEncoder>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

// One file failing from some offset on, as on a failing disk or a network mount that went away:
// this program's own read and pwrite stand in for the C library's, and fail for that one file.
struct FailingFile {
    std::atomic<bool> armed{false};
    dev_t device = 0;
    ino_t inode = 0;
    off_t from = 0;

    void arm(const QString& path, off_t offset) {
        struct stat st {};
        if (::stat(path.toLocal8Bit().constData(), &st) != 0)
            qFatal("cannot stat %s", qPrintable(path));
        device = st.st_dev;
        inode = st.st_ino;
        from = offset;
        armed = true;
    }
    bool fails(int fd, off_t offset) const {
        struct stat st {};
        return armed.load() && offset >= from && ::fstat(fd, &st) == 0 && st.st_dev == device && st.st_ino == inode;
    }
};
FailingFile failingRead;  // the vendor file's reads
FailingFile failingWrite; // the database file's page writes

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    if (failingRead.armed.load() && failingRead.fails(fd, ::lseek(fd, 0, SEEK_CUR))) {
        errno = EIO;
        return -1;
    }
    return ::syscall(SYS_read, fd, buffer, count);
}

extern "C" ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    if (failingWrite.fails(fd, offset)) {
        errno = EIO;
        return -1;
    }
    return ::syscall(SYS_pwrite64, fd, buffer, count, offset);
}

extern "C" ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset) {
    return pwrite(fd, buffer, count, off_t(offset));
}

namespace {

using Rows = std::vector<QStringList>;

// Every row of ips in id order as id, bi, ei, bn, en, cc, c.
Rows rowsOf(SQLiteDatabase& db) {
    auto rs = db.SQLSelect(QStringLiteral("select id,bi,ei,bn,en,cc,c from ips order by id"));
    EXPECT_FALSE(db.Error()) << db.ErrorMessage().toStdString();
    Rows rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList row;
        for (int i = 1; i <= 7; ++i)
            row << rs->IdxField(i).StringValue();
        rows.push_back(row);
    }
    return rows;
}

bool hasCountryIndex(SQLiteDatabase& db) {
    return scalar(db, QStringLiteral("select count(*) from sqlite_master where type='index' and name='country'")) ==
           u"1";
}

PushButton& updateButton(AppHarness& h) { return h.window().PushButton3(); }

// Chooses the path in the open-file dialog and pushes Update DB as the user does. Gives the
// messages shown after the update note.
QStringList importByButton(AppHarness& h, const QString& path) {
    const qsizetype earlier = h.dialogs->messages.size();
    h.dialogs->nextOpenFile(path);
    updateButton(h).Push();
    QStringList messages = h.dialogs->messages.mid(earlier);
    EXPECT_FALSE(messages.isEmpty());
    if (!messages.isEmpty()) {
        EXPECT_TRUE(messages.front().contains(u"countryIPdb.rsd")) << "the update note first";
        messages.removeFirst();
    }
    return messages;
}

// A failed run keeps no row and no index and leaves the button for another try, with which the
// same file imports whole.
void expectNothingKeptAndAnotherTryImports(AppHarness& h, const QString& path, const char* rows) {
    EXPECT_EQ(scalar(h.db(), QStringLiteral("select count(*) from ips")), "0");
    EXPECT_FALSE(hasCountryIndex(h.db()));
    EXPECT_TRUE(updateButton(h).Enabled());

    EXPECT_EQ(importByButton(h, path), QStringList());
    EXPECT_EQ(scalar(h.db(), QStringLiteral("select count(*) from ips")), rows);
    EXPECT_FALSE(updateButton(h).Enabled());
}

// The database file opened afresh, as at the next start.
std::unique_ptr<SQLiteDatabase> reopen(const QString& path) {
    auto db = std::make_unique<SQLiteDatabase>();
    db->SetDatabaseFile(std::make_shared<FolderItem>(path));
    EXPECT_TRUE(db->Connect()) << db->ErrorMessage().toStdString();
    return db;
}

QString fixturePath(const char* name) {
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("fixtures/") + name);
}

// Splits the generator's lines independently of splitCsvRecord: six quoted fields, and its
// names never hold a double quote.
QStringList generatedFields(const QString& line) { return line.mid(1, line.size() - 2).split(QStringLiteral("\",\"")); }

// What a spreadsheet saves as "Unicode text": UTF-16 after a byte order mark.
QByteArray utf16WithMark(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

// Makes the import outgrow the engine's page cache within a few hundred rows: the engine then
// wants the file to itself to write pages out before the commit, as with a real vendor file.
void spillEarly(AppHarness& h) { h.db().SQLExecute(QStringLiteral("PRAGMA cache_size = 10")); }

const QByteArray au = R"("1.0.0.0","1.0.0.255","16777216","16777471","AU","Australia")";
const QStringList auRow{"1.0.0.0", "1.0.0.255", "16777216", "16777471", "AU", "Australia"};
const QStringList emptyRow{"", "", "", "", "", ""};

TEST(Import, EveryLineOfTheFileBecomesTheRowWithItsNumber) {
    const QByteArray longName(200000, 'x'); // longer than the stream's 64 KiB chunk
    const struct {
        const char* name;
        QByteArray bytes;
        Rows rows; // bi, ei, bn, en, cc, c; the id is the line number
    } cases[] = {
        {"header line is data",
         "\"bi\",\"ei\",\"bn\",\"en\",\"cc\",\"c\"\n" + au + "\n",
         {{"bi", "ei", "bn", "en", "cc", "c"}, auRow}},
        {"blank line inside", au + "\n\n" + au + "\n", {auRow, emptyRow, auRow}},
        {"empty file", "", {emptyRow}},
        {"only a line end", "\n", {emptyRow}},
        {"no line end after the last line", au + "\n" + au, {auRow, auRow}},
        {"comma inside quotes",
         R"("1.0.0.0","1.0.0.255","16777216","16777471","KR","Korea, Republic of")",
         {{"1.0.0.0", "1.0.0.255", "16777216", "16777471", "KR", "Korea, Republic of"}}},
        {"doubled quote",
         R"("1.0.0.0","1.0.0.255","16777216","16777471","XX","The ""Isle"" of ""X""")",
         {{"1.0.0.0", "1.0.0.255", "16777216", "16777471", "XX", "The \"Isle\" of \"X\""}}},
        {"more than six fields", au + R"(,"extra","more")", {auRow}},
        {"fewer than six fields",
         R"("1.0.0.0","1.0.0.255","16777216")",
         {{"1.0.0.0", "1.0.0.255", "16777216", "", "", ""}}},
        // Texts keep their blanks; the Integer columns read " 16777216" as the number.
        {"spaces after commas",
         R"("1.0.0.0", "1.0.0.255", "16777216", "16777471", "AU", "Australia")",
         {{"1.0.0.0", " 1.0.0.255", "16777216", "16777471", " AU", " Australia"}}},
        {"unquoted fields", "1.0.0.0,1.0.0.255,16777216,16777471,AU,Australia\n", {auRow}},
        {"unclosed quote runs to the line end",
         QByteArray(R"("1.0.0.0","1.0.0.255","16777216","16777471","AU,Australia)") + "\n" + au,
         {{"1.0.0.0", "1.0.0.255", "16777216", "16777471", "AU,Australia", ""}, auRow}},
        {"CRLF", au + "\r\n" + au + "\r\n", {auRow, auRow}},
        {"CR", au + "\r" + au + "\r", {auRow, auRow}},
        {"Latin-1 name",
         QByteArray(R"("1.0.0.0","1.0.0.255","16777216","16777471","CI","C)") + '\xF4' + R"(te d'Ivoire")",
         {{"1.0.0.0", "1.0.0.255", "16777216", "16777471", "CI", "C\u00F4te d'Ivoire"}}},
        {"UTF-8 names",
         R"("1.0.0.0","1.0.0.255","16777216","16777471","AX","Åland Islands")"
         "\n"
         R"("1.0.1.0","1.0.1.255","16777472","16777727","CW","Curaçao")"
         "\n"
         R"("1.0.2.0","1.0.2.255","16777728","16777983","XX","Four bytes: 😀")",
         {{"1.0.0.0", "1.0.0.255", "16777216", "16777471", "AX", "\u00C5land Islands"},
          {"1.0.1.0", "1.0.1.255", "16777472", "16777727", "CW", "Cura\u00E7ao"},
          {"1.0.2.0", "1.0.2.255", "16777728", "16777983", "XX", "Four bytes: \U0001F600"}}},
        {"NUL byte",
         QByteArray(R"("1.0.0.0","1.0.0.255","16777216","16777471","A)") + '\0' + R"(U","Australia")",
         {{"1.0.0.0", "1.0.0.255", "16777216", "16777471", QStringLiteral("A") + QChar(0) + u'U', "Australia"}}},
        {"byte order marks: only the file's first is dropped",
         "\xEF\xBB\xBF" + au + "\n\xEF\xBB\xBF" + au,
         {auRow, QStringList{QString(QChar(0xFEFF)) + "1.0.0.0"} + auRow.mid(1)}},
        {"UTF-16LE with a mark",
         utf16WithMark(au + "\r\n" +
                           R"("1.0.1.0","1.0.1.255","16777472","16777727","CW","Curaçao")"
                           "\r\n",
                       QStringConverter::Utf16LE),
         {auRow, {"1.0.1.0", "1.0.1.255", "16777472", "16777727", "CW", "Cura\u00E7ao"}}},
        {"UTF-16BE with a mark",
         utf16WithMark(au + "\n" + R"("1.0.2.0","1.0.2.255","16777728","16777983","XX","Four bytes: 😀")",
                       QStringConverter::Utf16BE),
         {auRow, {"1.0.2.0", "1.0.2.255", "16777728", "16777983", "XX", "Four bytes: \U0001F600"}}},
        {"very long line",
         R"("1.0.0.0","1.0.0.255","16777216","16777471","AU",")" + longName + "\"\n" + au,
         {{"1.0.0.0", "1.0.0.255", "16777216", "16777471", "AU", QString::fromLatin1(longName)}, auRow}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppHarness h;
        h.start();
        h.dialogs->nextOpenFile(h.folder.write(QStringLiteral("blocks.csv"), c.bytes));
        GeoIP::updatedb();
        EXPECT_EQ(h.dialogs->messages, QStringList());
        Rows expected;
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            expected.push_back(QStringList{Str(static_cast<int>(i + 1))} + c.rows[i]);
        EXPECT_EQ(rowsOf(h.db()), expected);
        // Empty fields are empty texts, not NULL: count(c) in the range lookup counts them.
        EXPECT_EQ(scalar(h.db(), QStringLiteral("select count(*) from ips where c is null or bi is null")), "0");
    }
}

TEST(Import, ABinaryFileImportsLineByLineOrFailsWithAMessage) {
    QByteArray bytes;
    quint32 seed = 12345;
    for (int i = 0; i < 100000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes.append(static_cast<char>(seed >> 24));
    }
    AppHarness h;
    h.start();
    const QString path = h.folder.write(QStringLiteral("binary.bin"), bytes);
    int lines = 0;
    for (TextInputStream stream(path); !stream.Eof(); stream.ReadLine())
        ++lines;
    h.dialogs->nextOpenFile(path);
    GeoIP::updatedb();
    if (h.dialogs->messages.isEmpty()) {
        EXPECT_EQ(scalar(h.db(), QStringLiteral("select count(*) || ' ' || min(id) || ' ' || max(id) from ips")),
                  QStringLiteral("%1 1 %1").arg(lines));
    } else {
        EXPECT_EQ(h.dialogs->messages.size(), 1);
    }
}

TEST(Import, TheFileReaderKeepsAByteOrderMarkThatStartsALaterLine) {
    // Found by fuzz/text_fuzz: the file's own mark, then U+FEFF and a NUL as text.
    const QChar feff(0xFEFF);
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\0"
                    "1.55",
                    11),
         {QString(feff) + QChar(0) + "1.55"}},
        {"a\n\xEF\xBB\xBF"
         "b\r\n\xEF\xBB\xBF",
         {"a", QString(feff) + "b", QString(feff)}},
    };
    const TempDataFolder folder;
    for (const auto& c : cases) {
        TextInputStream stream(folder.write(QStringLiteral("marks.txt"), c.bytes));
        QStringList lines;
        while (!stream.Eof())
            lines << stream.ReadLine();
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(Import, SplitCsvRecordReadsQuotedAndPlainFields) {
    const struct {
        const char* line;
        int count;
        QStringList expected;
    } cases[] = {
        {"", 3, {"", "", ""}},
        {"a,b,c", 3, {"a", "b", "c"}},
        {"a,b,c,d", 3, {"a", "b", "c"}},
        {"a,b", 3, {"a", "b", ""}},
        {"a,", 3, {"a", "", ""}},
        {",,", 3, {"", "", ""}},
        {",a", 2, {"", "a"}},
        {"\"a,b\",c", 2, {"a,b", "c"}},
        {"\"\",x", 2, {"", "x"}},
        {"\"a\"\"b\"", 1, {"a\"b"}},
        {"\"\"\"a\"\"\"", 1, {"\"a\""}},
        {"\"\"\"\"", 1, {"\""}},
        {"\"open, to the end", 2, {"open, to the end", ""}},
        {"\"ends in a doubled quote\"\"", 1, {"ends in a doubled quote\""}},
        {"\"", 2, {"", ""}},
        {"ab\"c,d\"e,f", 2, {"abc,de", "f"}}, // a quote inside a plain field opens a quoted part
        {"\"a\"b,c", 2, {"ab", "c"}},
        {" \"a\" , b ", 2, {" a ", " b "}},
        {"a,b", 0, {}},
    };
    for (const auto& c : cases) {
        QString fields[4] = {"stale", "stale", "stale", "stale"};
        splitCsvRecord(QString::fromUtf8(c.line), fields, c.count);
        EXPECT_EQ(QStringList(fields, fields + c.count), c.expected) << c.line;
        EXPECT_EQ(fields[c.count], "stale") << c.line << ": nothing past count is written";
    }
}

TEST(Import, GeneratedFileImportsWithEveryNameAndNumberIntact) {
    // tests/fixtures/generated_400.csv: bench/gen_country_csv --lines 400 --seed 1, which reports 78 countries.
    constexpr int generatedCountries = 78;
    QFile file(fixturePath("generated_400.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 400);

    AppHarness h;
    h.start();
    EXPECT_TRUE(updateButton(h).Enabled());
    EXPECT_EQ(importByButton(h, file.fileName()), QStringList());
    EXPECT_TRUE(hasCountryIndex(h.db()));
    EXPECT_FALSE(updateButton(h).Enabled());

    // Numbers are stored as integers, so lookups compare them as numbers.
    EXPECT_EQ(scalar(h.db(), QStringLiteral("select count(*) from ips where typeof(bn) <> 'integer' or "
                                            "typeof(en) <> 'integer' or typeof(id) <> 'integer'")),
              "0");
    const QStringList block100 = generatedFields(lines[99]);
    const QString inside = Str(Val(block100[2]) + 1);
    EXPECT_EQ(scalar(h.db(), "select id from ips where bn <= " + inside + " and en >= " + inside), "100");

    EXPECT_EQ(h.stop(), 0);
    const auto db = reopen(h.databasePath());
    const Rows rows = rowsOf(*db);
    ASSERT_EQ(rows.size(), 400u);
    for (int i = 0; i < 400; ++i)
        EXPECT_EQ(rows[i], QStringList{Str(i + 1)} + generatedFields(lines[i])) << "line " << i + 1;
    EXPECT_EQ(scalar(*db, QStringLiteral("select count(distinct c) from ips")), Str(generatedCountries));
    EXPECT_EQ(scalar(*db, QStringLiteral("select count(distinct c) from ips where c like 'Korea%'")), "2");
    EXPECT_EQ(scalar(*db, QStringLiteral("select count(*) from ips where c = ?"), {"Korea, Republic of"}), "16");
    EXPECT_EQ(
        scalar(*db, QStringLiteral("select count(*) from ips where c = ?"), {"Korea, Democratic People's Republic of"}),
        "5");
    EXPECT_EQ(scalar(*db, QStringLiteral("select count(*) from ips where c = ?"), {"C\u00F4te d'Ivoire"}), "8");
    EXPECT_TRUE(hasCountryIndex(*db));
}

TEST(Import, NumbersAreStoredAsTheEngineStoresTheirText) {
    // The import binds plain integers as numbers; every other text must still end up as the
    // engine's own conversion of the text makes it.
    const QStringList numbers = QStringLiteral("0|7|-7|16777216|4294967295|999999999999999999|1000000000000000000|"
                                               "9223372036854775807|-9223372036854775808|99999999999999999999|"
                                               "-0|007|+5| 5|5 |1e3|1.5|0x10||abc|\u0661")
                                    .split(u'|');
    AppHarness h;
    h.start();
    QByteArray csv;
    for (const QString& n : numbers)
        csv += "\"1.0.0.0\",\"1.0.0.255\",\"" + n.toUtf8() + "\",\"" + n.toUtf8() + "\",\"AU\",\"Australia\"\n";
    h.dialogs->nextOpenFile(h.folder.write(QStringLiteral("numbers.csv"), csv));
    GeoIP::updatedb();
    ASSERT_EQ(h.dialogs->messages, QStringList());

    h.db().SQLExecute(QStringLiteral("CREATE TABLE engine(n Integer)"));
    for (const QString& n : numbers)
        h.db().SQLSelect(QStringLiteral("insert into engine(n) values(?)"), {n});
    const QString imported =
        QStringLiteral("select group_concat(quote(bn) || ':' || typeof(bn) || '/' || quote(en), ' ') "
                       "from (select bn, en from ips order by id)");
    const QString engine = QStringLiteral("select group_concat(quote(n) || ':' || typeof(n) || '/' || quote(n), ' ') "
                                          "from (select n from engine order by rowid)");
    EXPECT_EQ(scalar(h.db(), imported), scalar(h.db(), engine));
}

TEST(Import, ASecondImportIntoAFilledTableAddsNothing) {
    AppHarness h;
    h.start();
    const QString path = h.folder.write(QStringLiteral("blocks.csv"), au + "\n" + au + "\n");
    EXPECT_EQ(importByButton(h, path), QStringList());
    const Rows before = rowsOf(h.db());
    ASSERT_EQ(before.size(), 2u);

    h.dialogs->nextOpenFile(path);
    GeoIP::updatedb();
    EXPECT_EQ(h.dialogs->messages.mid(1), QStringList{"UNIQUE constraint failed: ips.id"});
    EXPECT_EQ(rowsOf(h.db()), before);
}

TEST(Import, ACancelledDialogOnlyMakesTheIndexAndEndsTheUpdate) {
    AppHarness h;
    h.start();
    h.addBlocks({{"1.0.0.0", "1.0.0.255", "Australia", "AU"}});
    h.dialogs->nextCancel();
    updateButton(h).Push();
    EXPECT_EQ(h.dialogs->messages.size(), 1); // the update note alone
    EXPECT_EQ(scalar(h.db(), QStringLiteral("select count(*) from ips")), "1");
    EXPECT_TRUE(hasCountryIndex(h.db()));
    EXPECT_FALSE(updateButton(h).Enabled());
}

TEST(Import, AFileThatCannotBeOpenedIsNamedAndTheButtonStays) {
    AppHarness h;
    h.start();
    QDir(h.folder.path()).mkdir(QStringLiteral("folder.csv"));
    const QString removed = h.folder.write(QStringLiteral("removed.csv"), au);
    QStringList paths{h.folder.file(QStringLiteral("folder.csv")), removed};
    if (geteuid() != 0) { // root reads a file whatever its mode
        const QString unreadable = h.folder.write(QStringLiteral("unreadable.csv"), au);
        QFile::setPermissions(unreadable, QFileDevice::Permissions());
        paths << unreadable;
    }
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        h.dialogs->messages.clear();
        h.dialogs->nextOpenFile(path);
        if (path == removed)
            QFile::remove(removed); // gone between the choice and the opening
        updateButton(h).Push();
        ASSERT_EQ(h.dialogs->messages.size(), 2);
        EXPECT_TRUE(h.dialogs->messages[1].contains(path)) << h.dialogs->messages[1].toStdString();
        EXPECT_EQ(scalar(h.db(), QStringLiteral("select count(*) from ips")), "0");
        EXPECT_FALSE(hasCountryIndex(h.db()));
        EXPECT_TRUE(updateButton(h).Enabled());
    }

    // The button stays for another file, which then imports.
    EXPECT_EQ(importByButton(h, h.folder.write(QStringLiteral("good.csv"), au)), QStringList());
    EXPECT_EQ(rowsOf(h.db()), Rows{QStringList{"1"} + auRow});
    EXPECT_FALSE(updateButton(h).Enabled());
}

// Another connection reading the file: it holds a read transaction (as a backup tool or the
// sqlite3 shell does) from its construction until release().
class Reader {
public:
    explicit Reader(const QString& path) : m_path(path.toUtf8()) {
        sqlite3_open_v2(m_path.constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        exec("BEGIN");
        exec("SELECT count(*) FROM ips");
    }
    ~Reader() {
        release();
        sqlite3_close(m_db);
    }
    void release() {
        if (sqlite3_get_autocommit(m_db) == 0)
            exec("COMMIT");
    }
    // Whether a writer waits for this reader: it then holds the lock that keeps new readers out.
    bool writerWaits() {
        sqlite3* probe = nullptr;
        sqlite3_open_v2(m_path.constData(), &probe, SQLITE_OPEN_READONLY, nullptr);
        const bool busy =
            sqlite3_exec(probe, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_BUSY;
        sqlite3_close(probe);
        return busy;
    }

private:
    void exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_db);
    }

    QByteArray m_path;
    sqlite3* m_db = nullptr;
};

QByteArray blocksCsv(int lines) {
    QByteArray csv;
    for (int i = 0; i < lines; ++i)
        csv += au + "\n";
    return csv;
}

// Another program writing: it holds the write lock from its construction until release().
class Writer {
public:
    explicit Writer(const QString& path) {
        sqlite3_open(path.toUtf8().constData(), &m_db);
        if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            ADD_FAILURE() << sqlite3_errmsg(m_db);
    }
    ~Writer() {
        release();
        sqlite3_close(m_db);
    }
    void release() {
        if (sqlite3_get_autocommit(m_db) == 0)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* m_db = nullptr;
};

TEST(Import, AFailedInsertKeepsNothingAndLeavesTheButtonForAnotherTry) {
    const struct {
        const char* name;
        QString message;
        // Makes the inserts fail; the returned action mends the cause before the second try.
        std::function<std::function<void()>(AppHarness&)> fail;
    } cases[] = {
        {"the disk fills", "database or disk is full",
         [](AppHarness& h) {
             // The file may not grow past the pages it has: as a full disk does, the engine
             // then ends the transaction itself.
             h.db().SQLExecute("PRAGMA max_page_count = " + scalar(h.db(), QStringLiteral("PRAGMA page_count")));
             return [&h] { h.db().SQLExecute(QStringLiteral("PRAGMA max_page_count = 1073741823")); };
         }},
        {"another program holds the write lock", "database is locked",
         [](AppHarness& h) {
             h.db().setBusyTimeout(100);
             auto writer = std::make_shared<Writer>(h.databasePath());
             return [writer] { writer->release(); };
         }},
        {"a row is refused on line 3", "boom",
         [](AppHarness& h) {
             h.db().SQLExecute(QStringLiteral(
                 "CREATE TRIGGER t BEFORE INSERT ON ips WHEN NEW.id = 3 BEGIN SELECT RAISE(ABORT, 'boom'); END"));
             return [&h] { h.db().SQLExecute(QStringLiteral("DROP TRIGGER t")); };
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppHarness h;
        h.start();
        const QString path = h.folder.write(QStringLiteral("blocks.csv"), blocksCsv(3000));
        const auto mend = c.fail(h);
        EXPECT_EQ(importByButton(h, path), QStringList{c.message});
        mend();
        expectNothingKeptAndAnotherTryImports(h, path, "3000");
        EXPECT_TRUE(hasCountryIndex(h.db()));
    }
}

TEST(Import, AnIndexThatEndsTheTransactionKeepsNothing) {
    // A disk error while the index is written: the engine rolls the whole transaction back, so
    // the rows cannot be kept without their index either.
    AppHarness h;
    h.start();
    // Country names long enough that the index takes many pages of its own.
    QByteArray csv;
    for (int i = 0; i < 3000; ++i)
        csv += "\"1.0.0.0\",\"1.0.0.255\",\"16777216\",\"16777471\",\"XX\",\"" + QByteArray::number(i) +
               QByteArray(60, 'n') + "\"\n";
    const QString path = h.folder.write(QStringLiteral("blocks.csv"), csv);
    // The pages the rows take, found by the same import into a copy of the empty database.
    const QString scratch = h.folder.file(QStringLiteral("scratch.rsd"));
    ASSERT_TRUE(QFile::copy(h.databasePath(), scratch));
    int rowPages = 0, allPages = 0;
    {
        SQLiteDatabase db;
        db.SetDatabaseFile(std::make_shared<FolderItem>(scratch));
        ASSERT_TRUE(db.Connect());
        TextInputStream stream(path);
        DatabaseRecord record;
        QString fields[6];
        const char* names[] = {"bi", "ei", "bn", "en", "cc", "c"};
        for (int id = 1; !stream.Eof(); ++id) {
            splitCsvRecord(stream.ReadLine(), fields, 6);
            record.Column(QStringLiteral("id"), Str(id));
            for (int f = 0; f < 6; ++f)
                record.Column(QString::fromLatin1(names[f]), fields[f]);
            db.InsertRecord(QStringLiteral("ips"), record);
        }
        rowPages = scalar(db, QStringLiteral("PRAGMA page_count")).toInt();
        db.SQLExecute(QStringLiteral("CREATE INDEX country ON ips ('c')"));
        allPages = scalar(db, QStringLiteral("PRAGMA page_count")).toInt();
        db.Rollback();
    }
    ASSERT_GT(allPages - rowPages, 20);
    // The index's pages are written out before the commit when the cache is small.
    spillEarly(h);
    const int pageSize = scalar(h.db(), QStringLiteral("PRAGMA page_size")).toInt();
    failingWrite.arm(h.databasePath(), off_t(rowPages + 5) * pageSize);
    const QStringList messages = importByButton(h, path);
    failingWrite.armed = false;
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(u"disk I/O error")) << messages[0].toStdString();
    expectNothingKeptAndAnotherTryImports(h, path, "3000");
    EXPECT_TRUE(hasCountryIndex(h.db()));
}

TEST(Import, AnEarlierFailedLookupDoesNotStopTheImport) {
    AppHarness h;
    h.start();
    h.db().setBusyTimeout(0);
    {
        // Another program writes: the lookup finds the file locked and says so.
        sqlite3* writer = nullptr;
        sqlite3_open(h.databasePath().toUtf8().constData(), &writer);
        ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        h.window().EditField1().SetText(QStringLiteral("1.0.0.1"));
        h.window().PushButton1().Push();
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
    }
    ASSERT_EQ(h.dialogs->messages, QStringList{"database is locked"});
    ASSERT_TRUE(h.db().Error());

    h.dialogs->messages.clear();
    EXPECT_EQ(importByButton(h, h.folder.write(QStringLiteral("blocks.csv"), blocksCsv(2))), QStringList());
    EXPECT_EQ(rowsOf(h.db()), (Rows{QStringList{"1"} + auRow, QStringList{"2"} + auRow}));
    EXPECT_FALSE(updateButton(h).Enabled());
}

TEST(Import, AReaderThatLetsGoInTimeCostsOnlyTheWait) {
    for (bool spills : {false, true}) {
        SCOPED_TRACE(spills ? "while the rows are written" : "at the commit");
        AppHarness h;
        h.start();
        if (spills)
            spillEarly(h);
        std::promise<void> reading;
        std::atomic<bool> waitedFor{false};
        std::thread other([&] {
            Reader reader(h.databasePath());
            reading.set_value();
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!reader.writerWaits() && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            waitedFor = reader.writerWaits();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            reader.release();
        });
        reading.get_future().wait();
        const int lines = spills ? 5000 : 50;
        const QStringList messages = importByButton(h, h.folder.write(QStringLiteral("blocks.csv"), blocksCsv(lines)));
        other.join();
        EXPECT_TRUE(waitedFor) << "the import met the reader";
        EXPECT_EQ(messages, QStringList());
        EXPECT_FALSE(updateButton(h).Enabled());
        EXPECT_EQ(h.stop(), 0);
        const auto db = reopen(h.databasePath());
        EXPECT_EQ(scalar(*db, QStringLiteral("select count(*) || ' ' || max(id) from ips")),
                  QStringLiteral("%1 %1").arg(lines));
        EXPECT_TRUE(hasCountryIndex(*db));
    }
}

TEST(Import, AReaderThatHoldsOnEndsTheRunAfterOneWaitWithTheWindowPainted) {
    AppHarness h;
    h.start();
    ASSERT_TRUE(h.activate());
    constexpr int timeout = 300;
    h.db().setBusyTimeout(timeout);
    spillEarly(h);
    const QString path = h.folder.write(QStringLiteral("blocks.csv"), blocksCsv(20000));

    // Paints of the main window while the import runs, asked for by a timer as a moving
    // window or an uncovered one asks.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    QWidget* content = h.window().widget()->centralWidget();
    content->installEventFilter(&counter);
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, content, [content] { content->update(); });
    repaint.start(20);

    QStringList messages;
    std::chrono::milliseconds took{};
    {
        Reader reader(h.databasePath()); // holds on until the run is over
        const auto start = std::chrono::steady_clock::now();
        messages = importByButton(h, path);
        took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    }
    repaint.stop();
    content->removeEventFilter(&counter);
    EXPECT_EQ(messages, QStringList{"database is locked"});
    // One wait in all, not one per page the engine wanted to write out: far below the many
    // timeouts that would take.
    EXPECT_LT(took.count(), 10 * timeout);
    EXPECT_GE(counter.paints, 3) << "painted during the wait";
    expectNothingKeptAndAnotherTryImports(h, path, "20000");
}

TEST(Import, ACommitThatFailsUndoesTheRunAndKeepsTheButton) {
    AppHarness h;
    h.start();
    h.db().setBusyTimeout(100);
    const QString path = h.folder.write(QStringLiteral("blocks.csv"), blocksCsv(50));
    {
        Reader reader(h.databasePath()); // longer than the handle waits
        EXPECT_EQ(importByButton(h, path), QStringList{"database is locked"});
    }
    // Once the reader is gone, the same file imports.
    expectNothingKeptAndAnotherTryImports(h, path, "50");
}

TEST(Import, AFailedIndexIsReportedAndTheRowsStay) {
    AppHarness h;
    h.start();
    h.db().SQLExecute(QStringLiteral("CREATE TABLE country(x)")); // the index's name is taken
    ASSERT_FALSE(h.db().Error());
    EXPECT_EQ(importByButton(h, h.folder.write(QStringLiteral("blocks.csv"), blocksCsv(3))),
              QStringList{"there is already a table named country"});
    EXPECT_FALSE(updateButton(h).Enabled());
    EXPECT_EQ(h.stop(), 0);
    EXPECT_EQ(scalar(*reopen(h.databasePath()), QStringLiteral("select count(*) from ips")), "3");
}

TEST(Import, AReadErrorInTheMiddleOfTheFileIsNamedAndUndoesTheRun) {
    AppHarness h;
    h.start();
    const QString path = h.folder.write(QStringLiteral("blocks.csv"), blocksCsv(3000)); // about 200 KB
    failingRead.arm(path, 100000); // after the first chunks, so rows were inserted
    const QStringList messages = importByButton(h, path);
    failingRead.armed = false;
    EXPECT_EQ(messages, QStringList{"The file \"" + path + "\" could not be read: Input/output error"});
    expectNothingKeptAndAnotherTryImports(h, path, "3000");
}

TEST(Import, AnExceptionInTheMiddleOfTheImportLeavesNoRows) {
    TempDataFolder folder;
    ScopedDialogs dialogs;
    dialogs->nextOpenFile(folder.write(QStringLiteral("blocks.csv"), blocksCsv(5)));
    // Out of memory while the third line's failure is shown: rows 1 and 2 are in the open transaction.
    dialogs->onMessage = [](const QString& text) {
        if (text == u"boom")
            throw std::bad_alloc();
    };
    QTimer::singleShot(0, [] {
        App()->countryIPdb->SQLExecute(QStringLiteral(
            "CREATE TRIGGER t BEFORE INSERT ON ips WHEN NEW.id = 3 BEGIN SELECT RAISE(ABORT, 'boom'); END"));
        Window1()->PushButton3().Push();
    });
    EXPECT_EQ(runTallowmere(), 1);
    EXPECT_EQ(dialogs->messages.mid(1),
              (QStringList{"boom", "An exception of class std::bad_alloc was not handled. The application must shut "
                                   "down.\n\nstd::bad_alloc"}));
    const auto db = reopen(folder.file(QStringLiteral("countryIPdb.rsd")));
    EXPECT_EQ(scalar(*db, QStringLiteral("select count(*) from ips")), "0");
    EXPECT_FALSE(hasCountryIndex(*db));
}

} // namespace
