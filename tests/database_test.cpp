// The SQLite database handle, its record sets and insertable records.
#include "framework/Database.h"
#include "framework/Files.h"
#include "framework/Text.h"
#include "support/TempDataFolder.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

namespace {

// Result codes of the SQLite C interface that the handle reports as ErrorCode: generic error,
// cannot open, constraint, misuse, range and not a database.
constexpr int sqliteError = 1;
constexpr int sqliteCantOpen = 14;
constexpr int sqliteConstraint = 19;
constexpr int sqliteMisuse = 21;
constexpr int sqliteRange = 25;
constexpr int sqliteNotADatabase = 26;

// The declared types give id, bn and en integer affinity and the rest text affinity, which the
// affinity test reads back with typeof; id as INTEGER PRIMARY KEY makes a second row with the same
// id fail as a UNIQUE constraint.
const char* const createIps = "CREATE TABLE ips (bi VarChar, bn Integer, c VarChar, cc VarChar, ei VarChar, "
                              "en Integer, id Integer PRIMARY KEY)";

class Database : public ::testing::Test {
protected:
    // A handle on a file of the test's data folder, not yet connected.
    static std::unique_ptr<SQLiteDatabase> handle(const QString& name = QStringLiteral("test.rsd")) {
        // Only the file is set here, so until Connect or CreateDatabaseFile succeeds every
        // operation on this handle reports misuse.
        auto db = std::make_unique<SQLiteDatabase>();
        db->SetDatabaseFile(GetFolderItem(name));
        return db;
    }

    // A new database file with the ips table, connected.
    static std::unique_ptr<SQLiteDatabase> withIps(const QString& name = QStringLiteral("test.rsd")) {
        auto db = handle(name);
        // EXPECT rather than ASSERT is used because gtest's fatal assertions only work in
        // functions returning void.
        EXPECT_TRUE(db->CreateDatabaseFile()) << db->ErrorMessage().toStdString();
        db->SQLExecute(createIps);
        EXPECT_FALSE(db->Error()) << db->ErrorMessage().toStdString();
        return db;
    }

    // What a second connection to the same file sees in ips.
    static QString countSeenByAnother(const QString& name = QStringLiteral("test.rsd")) {
        // A second connection sees only committed rows, so this count tells whether inserts were
        // kept; when it cannot connect, the reason comes back as the text, making the caller's
        // comparison fail with it.
        const auto other = handle(name);
        if (!other->Connect())
            return QStringLiteral("cannot connect: ") + other->ErrorMessage();
        return scalar(*other, QStringLiteral("SELECT count(*) FROM ips"));
    }

    static void setRow(DatabaseRecord& row, int id, const QString& country, const QString& code) {
        row.Column(QStringLiteral("id"), Str(id));
        row.Column(QStringLiteral("bi"), QStringLiteral("1.0.0.0"));
        row.Column(QStringLiteral("ei"), QStringLiteral("1.0.0.255"));
        row.Column(QStringLiteral("bn"), QStringLiteral("16777216"));
        row.Column(QStringLiteral("en"), QStringLiteral("16777471"));
        row.Column(QStringLiteral("cc"), code);
        row.Column(QStringLiteral("c"), country);
    }

    TempDataFolder data;
};

TEST_F(Database, ConnectOpensOnlyAnExistingDatabase) {
    // The text is repeated to make a non-empty file whose start is not a database header, which
    // the engine rejects as not a database rather than treating it as a new empty one.
    data.write(QStringLiteral("text.rsd"), QByteArray("This is a text file, not a database.\n").repeated(40));
    withIps(QStringLiteral("good.rsd"))->Close();
    const struct {
        const char* name;
        bool connects;
        int code;
        const char* message;
    } cases[] = {
        {"missing.rsd", false, sqliteCantOpen, "unable to open database file"},
        {"text.rsd", false, sqliteNotADatabase, "file is not a database"},
        {"good.rsd", true, 0, ""},
    };
    for (const auto& c : cases) {
        const auto db = handle(c.name);
        EXPECT_EQ(db->Connect(), c.connects) << c.name;
        EXPECT_EQ(db->Error(), !c.connects) << c.name;
        EXPECT_EQ(db->ErrorCode(), c.code) << c.name;
        EXPECT_EQ(db->ErrorMessage(), c.message) << c.name;
        db->SQLSelect(QStringLiteral("SELECT 1"));
        // A select after the connect attempt reports misuse for the failed cases, showing that no
        // half-open connection is left behind, and succeeds with code 0 for the good file.
        EXPECT_EQ(db->ErrorCode(), c.connects ? 0 : sqliteMisuse)
            << c.name << ": a failed connect leaves no connection";
    }
    // Connect did not create the missing file.
    EXPECT_FALSE(QFileInfo::exists(data.file(QStringLiteral("missing.rsd"))));
}

TEST_F(Database, CreateDatabaseFileFailsWhereNoFileCanBe) {
    data.write(QStringLiteral("plain"), "x");
    QDir(data.path()).mkdir(QStringLiteral("folder.rsd"));
    QDir(data.path()).mkdir(QStringLiteral("locked"));
    // The folder keeps read and search rights but loses write rights, so no new file can be made
    // inside it.
    QFile::setPermissions(data.file(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                                   QFile::ExeGroup | QFile::ReadOther |
                                                                   QFile::ExeOther);
    const bool root = geteuid() == 0; // root writes into any folder whatever its mode
    const struct {
        const char* name;
        bool skip;
    } cases[] = {
        {"plain/new.rsd", false},
        {"folder.rsd", false},
        {"locked/new.rsd", root},
    };
    for (const auto& c : cases) {
        if (c.skip)
            continue;
        const auto db = handle(c.name);
        EXPECT_FALSE(db->CreateDatabaseFile()) << c.name;
        EXPECT_EQ(db->ErrorCode(), sqliteCantOpen) << c.name;
        EXPECT_EQ(db->ErrorMessage(), "unable to open database file") << c.name;
    }
    // Write rights are given back so the temporary folder and its contents can be removed
    // afterwards.
    QFile::setPermissions(data.file(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(Database, CreateDatabaseFileMakesTheFileAndKeepsAnExistingOne) {
    const auto db = handle();
    ASSERT_TRUE(db->CreateDatabaseFile());
    EXPECT_FALSE(db->Error());
    EXPECT_TRUE(QFileInfo::exists(data.file(QStringLiteral("test.rsd"))));
    EXPECT_TRUE(handle()->Connect()) << "another connection finds a database";

    db->SQLExecute(createIps);
    db->Close();
    // CreateDatabaseFile on an existing file opens it without emptying it: the ips table made
    // before is still found, with no rows.
    ASSERT_TRUE(db->CreateDatabaseFile());
    EXPECT_EQ(countSeenByAnother(), "0");
}

TEST_F(Database, SQLExecuteTakesEffectAtOnce) {
    {
        const auto db = withIps();
        db->SQLExecute(QStringLiteral("INSERT INTO ips (id, c) VALUES (1, 'Australia')"));
        EXPECT_FALSE(db->Error());
        EXPECT_EQ(countSeenByAnother(), "1");
    } // destroyed without Close or Commit
    // The row survives the handle's destruction without Commit, so SQLExecute does not leave its
    // statement in an open transaction.
    EXPECT_EQ(countSeenByAnother(), "1");
}

TEST_F(Database, InsertedRowsLastOnlyWhenCommitted) {
    const struct {
        const char* name;
        std::function<void(SQLiteDatabase&)> end;
        const char* kept;
    } cases[] = {
        {"commit", [](SQLiteDatabase& db) { db.Commit(); }, "2"},
        {"rollback", [](SQLiteDatabase& db) { db.Rollback(); }, "0"},
        {"close", [](SQLiteDatabase& db) { db.Close(); }, "0"},
        {"destroyed without close", [](SQLiteDatabase&) {}, "0"},
    };
    // InsertRecord keeps its rows in a transaction until Commit; Rollback, Close and destroying
    // the handle all drop both rows. Each case works on its own file so one case's rows cannot
    // reach the count of the next.
    for (const auto& c : cases) {
        const QString file = QString::fromLatin1(c.name) + QStringLiteral(".rsd");
        {
            const auto db = withIps(file);
            DatabaseRecord row;
            for (int id = 1; id <= 2; ++id) {
                setRow(row, id, QStringLiteral("Australia"), QStringLiteral("AU"));
                db->InsertRecord(QStringLiteral("ips"), row);
                EXPECT_FALSE(db->Error()) << c.name << ": " << db->ErrorMessage().toStdString();
            }
            EXPECT_EQ(countSeenByAnother(file), "0") << c.name << ": not yet committed";
            c.end(*db);
            EXPECT_FALSE(db->Error()) << c.name;
        }
        EXPECT_EQ(countSeenByAnother(file), c.kept) << c.name;
    }
}

TEST_F(Database, InsertRecordStoresTextWithTheColumnsAffinity) {
    const auto db = withIps();
    DatabaseRecord row;
    setRow(row, 1, QStringLiteral("C\u00F4te d'Ivoire"), QStringLiteral("CI"));
    // 4294967295 is 2^32 − 1, beyond a 32-bit int, yet it is stored and read back as an integer.
    row.Column(QStringLiteral("en"), QStringLiteral("4294967295"));
    row.Column(QStringLiteral("ei"), QString());
    db->InsertRecord(QStringLiteral("ips"), row);
    db->Commit();
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT typeof(id) || ' ' || typeof(bn) || ' ' || typeof(en) || ' ' || "
                                         "typeof(bi) || ' ' || typeof(ei) FROM ips")),
              "integer integer integer text text")
        << "an empty value is the empty text, not NULL";
    // The row is found only if Str writes the double 4294967295.0 as digits that compare equal to
    // the stored integer.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT id FROM ips WHERE en = ") + Str(4294967295.0)), "1");
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT en FROM ips")), "4294967295");
    // Bound parameters carry the accented name both ways, matching what InsertRecord stored.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT cc FROM ips WHERE c = ?"), {QStringLiteral("C\u00F4te d'Ivoire")}),
              "CI");
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT c FROM ips WHERE cc = ?"), {QStringLiteral("CI")}),
              "C\u00F4te d'Ivoire");
}

TEST_F(Database, FailedOperationsKeepTheEnginesCodeAndMessage) {
    const auto db = withIps();
    DatabaseRecord row;
    setRow(row, 1, QStringLiteral("Australia"), QStringLiteral("AU"));
    const QStringList tooMany = {QStringLiteral("a"), QStringLiteral("b")};
    const struct {
        const char* name;
        std::function<void()> act;
        int code;
        const char* message;
    } cases[] = {
        {"first insert", [&] { db->InsertRecord(QStringLiteral("ips"), row); }, 0, ""},
        {"duplicate key", [&] { db->InsertRecord(QStringLiteral("ips"), row); }, sqliteConstraint,
         "UNIQUE constraint failed: ips.id"},
        {"missing table", [&] { db->InsertRecord(QStringLiteral("nowhere"), row); }, sqliteError,
         "no such table: nowhere"},
        {"bad select", [&] { db->SQLSelect(QStringLiteral("SELEKT 1")); }, sqliteError,
         "near \"SELEKT\": syntax error"},
        {"good select clears", [&] { db->SQLSelect(QStringLiteral("SELECT 1")); }, 0, ""},
        {"too many values", [&] { db->SQLSelect(QStringLiteral("SELECT ?"), tooMany); }, sqliteRange,
         "column index out of range"},
        {"bad statement", [&] { db->SQLExecute(QStringLiteral("DROP TABLE nowhere")); }, sqliteError,
         "no such table: nowhere"},
        {"commit after a failed insert", [&] { db->Commit(); }, 0, ""},
        {"commit with nothing open", [&] { db->Commit(); }, 0, ""},
        {"rollback with nothing open", [&] { db->Rollback(); }, 0, ""},
    };
    // The cases run in order on one handle and depend on each other: the duplicate reuses id 1
    // from the first insert, the good select shows that success clears the last error, two values
    // for one placeholder give the range error, and Commit after the failed insert succeeds and
    // keeps the first row.
    for (const auto& c : cases) {
        c.act();
        EXPECT_EQ(db->Error(), c.code != 0) << c.name;
        EXPECT_EQ(db->ErrorCode(), c.code) << c.name;
        EXPECT_EQ(db->ErrorMessage(), c.message) << c.name;
    }
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM ips")), "1") << "the failed insert undid only itself";
}

TEST_F(Database, AFailedSelectGivesAnEmptySet) {
    const auto db = withIps();
    const auto rows = db->SQLSelect(QStringLiteral("SELECT * FROM nowhere"));
    ASSERT_NE(rows, nullptr);
    // A failed select still returns a set, not null, while the error is left on the handle.
    EXPECT_TRUE(db->Error());
    EXPECT_EQ(rows->FieldCount(), 0);
    EXPECT_EQ(rows->RecordCount(), 0);
    EXPECT_TRUE(rows->Eof());
    // Reading a field of an empty set gives the empty text instead of failing.
    EXPECT_EQ(rows->IdxField(1).StringValue(), "");
    rows->MoveNext();
    EXPECT_TRUE(rows->Eof());
}

TEST_F(Database, RecordSetReadsForwards) {
    const auto db = withIps();
    const auto rows =
        db->SQLSelect(QStringLiteral("SELECT 'a', NULL UNION ALL SELECT 'b', 2 UNION ALL SELECT 'c', 3.5"));
    ASSERT_FALSE(db->Error()) << db->ErrorMessage().toStdString();
    EXPECT_EQ(rows->FieldCount(), 2);
    EXPECT_EQ(rows->RecordCount(), 3);
    // Field indexes start at 1: for this two-field set, index 0 and index 3 both read as the empty
    // text.
    EXPECT_EQ(rows->IdxField(0).StringValue(), "");
    EXPECT_EQ(rows->IdxField(3).StringValue(), "");
    EXPECT_EQ(rows->IdxField(1).StringValue(), "a");
    EXPECT_EQ(rows->IdxField(2).StringValue(), "") << "NULL reads as the empty text";
    rows->MoveNext();
    // RecordCount counts the whole set, not the rows left, so it stays 3 while the cursor moves
    // and drops to 0 only after Close.
    EXPECT_EQ(rows->RecordCount(), 3);
    EXPECT_EQ(rows->IdxField(1).StringValue(), "b");
    EXPECT_EQ(rows->IdxField(2).StringValue(), "2");
    rows->MoveNext();
    EXPECT_EQ(rows->IdxField(2).StringValue(), "3.5");
    EXPECT_FALSE(rows->Eof());
    // Moving past the last row sets Eof, further MoveNext calls stay there, and fields then read
    // empty.
    rows->MoveNext();
    EXPECT_TRUE(rows->Eof());
    EXPECT_EQ(rows->IdxField(1).StringValue(), "");
    rows->MoveNext();
    EXPECT_TRUE(rows->Eof());
    EXPECT_EQ(rows->RecordCount(), 3);
    rows->Close();
    EXPECT_EQ(rows->RecordCount(), 0);
    EXPECT_TRUE(rows->Eof());

    const auto none = db->SQLSelect(QStringLiteral("SELECT * FROM ips"));
    // An empty table still reports its seven columns as fields.
    EXPECT_EQ(none->FieldCount(), 7);
    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_TRUE(none->Eof());
}

TEST_F(Database, RecordSetsReadIntoReusedMemoryHoldOnlyTheirOwnRows) {
    // All rows of a set, field by field, as one text.
    auto texts = [](RecordSet& rs) {
        QStringList all;
        for (; !rs.Eof(); rs.MoveNext())
            for (int i = 1; i <= rs.FieldCount(); ++i)
                all << rs.IdxField(i).StringValue();
        return all.join(u',');
    };
    auto db = withIps();
    const QString numbers =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    // The big set is read while the small one stays open, and after the big one is closed the next
    // set takes its memory; the failed select in between must not disturb either.
    auto big = db->SQLSelect(numbers.arg(5000) + "SELECT 'row ' || i FROM n");
    ASSERT_EQ(big->RecordCount(), 5000);
    auto small = db->SQLSelect(numbers.arg(2) + "SELECT i, 'x' FROM n"); // while the big set is open
    big->Close();
    auto next = db->SQLSelect(numbers.arg(3) + "SELECT 'é' || i FROM n"); // in the big set's memory
    db->SQLSelect(QStringLiteral("SELECT * FROM nowhere"));
    ASSERT_TRUE(db->Error());
    EXPECT_EQ(texts(*small), "1,x,2,x");
    EXPECT_EQ(texts(*next), "é1,é2,é3");
    next.reset();
    // The series runs to 5001 and the WHERE keeps i of 5000 and 5001, so exactly two rows come
    // back, with nothing left over from the earlier 5000-row set.
    EXPECT_EQ(texts(*db->SQLSelect(numbers.arg(5001) + "SELECT 'row ' || i FROM n WHERE i > 4999")),
              "row 5000,row 5001");

    // A set may outlive its handle.
    auto last = db->SQLSelect(QStringLiteral("SELECT 'kept'"));
    db.reset();
    EXPECT_EQ(texts(*last), "kept");
    last->Close();
}

TEST_F(Database, AHandleWithoutAConnectionReportsMisuse) {
    const auto db = handle();
    DatabaseRecord row;
    row.Column(QStringLiteral("id"), QStringLiteral("1"));
    const std::function<void()> operations[] = {
        [&] { db->SQLExecute(QStringLiteral("SELECT 1")); },
        [&] { EXPECT_TRUE(db->SQLSelect(QStringLiteral("SELECT 1"))->Eof()); },
        [&] { db->InsertRecord(QStringLiteral("ips"), row); },
        [&] { db->Commit(); },
        [&] { db->Rollback(); },
    };
    // Each operation on the unconnected handle sets the misuse code with a non-empty message.
    for (const auto& operation : operations) {
        operation();
        EXPECT_EQ(db->ErrorCode(), sqliteMisuse);
        EXPECT_FALSE(db->ErrorMessage().isEmpty());
    }
    // Closing twice does not fail, and Close clears the error left by the last operation.
    db->Close();
    db->Close();
    EXPECT_FALSE(db->Error());

    SQLiteDatabase noFile;
    // With no file set at all, Connect fails with misuse rather than with cannot open.
    EXPECT_FALSE(noFile.Connect());
    EXPECT_EQ(noFile.ErrorCode(), sqliteMisuse);
}

TEST_F(Database, ColumnReplacesAnEarlierValue) {
    DatabaseRecord row;
    row.Column(QStringLiteral("a"), QStringLiteral("1"));
    row.Column(QStringLiteral("b"), QStringLiteral("2"));
    row.Column(QStringLiteral("a"), QStringLiteral("3"));
    // Replacing a value keeps the column in its first place, so the order stays a, b.
    EXPECT_EQ(row.names(), QStringList({"a", "b"}));
    EXPECT_EQ(row.values(), QStringList({"3", "2"}));
    EXPECT_EQ(row.Column(QStringLiteral("a")), "3");
    EXPECT_EQ(row.Column(QStringLiteral("z")), "");
    QString a = QStringLiteral("4"), c = QStringLiteral("5");
    // ExchangeColumn stores the new value and hands back the old one; a name not yet present is
    // appended and hands back the empty text.
    row.ExchangeColumn(QStringLiteral("a"), a);
    row.ExchangeColumn(QStringLiteral("c"), c);
    EXPECT_EQ(a, "3");
    EXPECT_EQ(c, "");
    EXPECT_EQ(row.values(), QStringList({"4", "2", "5"}));
}

TEST_F(Database, InsertRecordServesEveryTableAndColumnList) {
    const auto db = handle();
    ASSERT_TRUE(db->CreateDatabaseFile());
    // The second table and its columns have a space and doubled double quotes in their names, so
    // InsertRecord must quote names; the value "it's" also needs its apostrophe handled.
    db->SQLExecute(QStringLiteral("CREATE TABLE one (a, b); CREATE TABLE \"we\"\"ird\" (\"x y\", \"q\"\"\")"));
    ASSERT_FALSE(db->Error()) << db->ErrorMessage().toStdString();

    DatabaseRecord first;
    first.Column(QStringLiteral("a"), QStringLiteral("1"));
    DatabaseRecord weird;
    weird.Column(QStringLiteral("x y"), QStringLiteral("it's"));
    weird.Column(QStringLiteral("q\""), QStringLiteral("\"quoted\""));
    const struct {
        const char* table;
        DatabaseRecord* record;
        const char* column;
        const char* value;
    } steps[] = {
        {"one", &first, "a", "1"}, {"we\"ird", &weird, "x y", "it's"},
        {"one", &first, "b", "2"}, // the same record, now with a second column
        {"one", &first, "a", "3"}, {"we\"ird", &weird, "x y", "again"},
    };
    // The same record is inserted again after each change, so InsertRecord must follow a record
    // whose column list grows between calls.
    for (const auto& step : steps) {
        step.record->Column(QString::fromUtf8(step.column), QString::fromUtf8(step.value));
        db->InsertRecord(QString::fromUtf8(step.table), *step.record);
        EXPECT_FALSE(db->Error()) << step.table << ": " << db->ErrorMessage().toStdString();
    }
    db->Commit();
    // The first row has only a, so b is NULL and shows as "-"; the record then keeps b = 2 when a
    // becomes 3, giving "1/- 1/2 3/2".
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT group_concat(a || '/' || ifnull(b, '-'), ' ') FROM one")),
              "1/- 1/2 3/2");
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT group_concat(\"x y\" || '/' || \"q\"\"\", ' ') FROM \"we\"\"ird\"")),
              "it's/\"quoted\" again/\"quoted\"");
}

} // namespace
