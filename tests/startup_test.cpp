// Start-up and the end of the run: the database file's four outcomes, the whole program with
// its event loop, and the quit paths.
#include "support/AppHarness.h"
#include "support/TestHelpers.h"

#include "app/Startup.h"
#include "framework/MenuItem.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"

#include <QFile>
#include <QProcess>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Opens a database file with the bare engine and runs one query for a single text. Read-write
// opens it as the next run does, rolling back what an interrupted run left.
QString queryFile(const QString& path, const char* sql, int flags = SQLITE_OPEN_READONLY) {
    sqlite3* db = nullptr;
    QString result = "(cannot open)";
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        else
            result = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

// A vendor file of that many one-address blocks.
QByteArray vendorCsv(int lines) {
    QByteArray csv;
    for (int i = 0; i < lines; ++i)
        csv += QStringLiteral("\"%1\",\"%1\",\"%2\",\"%2\",\"AU\",\"Australia\"\n")
                   .arg(QString::number(i))
                   .arg(i)
                   .toLatin1();
    return csv;
}

QString versionShown(AppHarness& h) { return h.window().StaticText18().Text(); }
bool updateEnabled(AppHarness& h) { return h.window().PushButton3().Enabled(); }

TEST(StartupOutcomes, NewFileGetsItsTableAndOffersTheImport) {
    AppHarness h;
    h.start();
    EXPECT_TRUE(h.dialogs->messages.isEmpty());
    EXPECT_TRUE(updateEnabled(h));
    EXPECT_EQ(versionShown(h), QString::fromLatin1(sqlite3_libversion()));
    EXPECT_FALSE(QuitRequested());
    EXPECT_TRUE(App()->AutoQuit());
    EXPECT_EQ(h.stop(), 0);
    // Written without any commit: the table is in the file.
    EXPECT_EQ(queryFile(h.databasePath(), "select count(*) from ips"), "0");
}

TEST(StartupOutcomes, AnExistingFileOffersTheImportOnlyWhileItHoldsNoRows) {
    // What an earlier run left: a run killed between making the file and its table leaves it
    // empty; one killed during its import, or one that imported nothing, an empty table.
    const struct {
        const char* name;
        int rowsBefore; // -1: a file of 0 bytes
        bool offered;
    } cases[] = {
        {"a file of 0 bytes", -1, true},
        {"an empty table", 0, true},
        {"a filled table", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppHarness first;
        first.start();
        if (c.rowsBefore > 0)
            first.addBlocks({{"1.0.0.0", "1.0.0.255", "Australia", "AU"}, {"1.0.1.0", "1.0.1.255", "China", "CN"}});
        first.stop();
        AppHarness second; // a new data folder: the first run's file copied into it
        if (c.rowsBefore < 0)
            second.folder.write("countryIPdb.rsd", QByteArray());
        else
            QFile::copy(first.databasePath(), second.databasePath());
        second.start();
        EXPECT_TRUE(second.dialogs->messages.isEmpty());
        EXPECT_EQ(updateEnabled(second), c.offered);
        EXPECT_EQ(versionShown(second), QString::fromLatin1(sqlite3_libversion()));
        if (!c.offered)
            continue;
        // The offer is the whole import.
        second.dialogs->nextOpenFile(second.folder.write("vendor.csv", vendorCsv(500)));
        second.window().PushButton3().Push();
        EXPECT_EQ(second.dialogs->messages.size(), 1); // the update note alone
        EXPECT_FALSE(updateEnabled(second));
        EXPECT_EQ(second.stop(), 0);
        EXPECT_EQ(queryFile(second.databasePath(), "select count(*) || ' ' || max(id) from ips"), "500 500");
        EXPECT_EQ(queryFile(second.databasePath(), "select count(*) from sqlite_master where name = 'country'"), "1");
    }
}

TEST(StartupOutcomes, FileWithoutTheTableOpensNormally) {
    AppHarness h;
    {
        sqlite3* db = nullptr;
        sqlite3_open(h.databasePath().toUtf8().constData(), &db);
        sqlite3_exec(db, "create table other(x)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    h.start();
    EXPECT_TRUE(h.dialogs->messages.isEmpty());
    EXPECT_FALSE(updateEnabled(h));
    EXPECT_FALSE(QuitRequested());
}

TEST(StartupOutcomes, FileThatIsNotADatabaseIsReportedAndLeftAlone) {
    AppHarness h;
    const QByteArray bytes = QByteArray("this is not a database, just some text\n").repeated(200);
    h.folder.write("countryIPdb.rsd", bytes);
    h.start();
    ASSERT_EQ(h.dialogs->messages.size(), 1);
    EXPECT_EQ(h.dialogs->messages[0], "Database Error: 26\n\nfile is not a database");
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(versionShown(h), "");
    EXPECT_FALSE(updateEnabled(h));
    EXPECT_EQ(h.stop(), 0);
    QFile f(h.databasePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

TEST(StartupOutcomes, FolderThatCannotBeWrittenGivesTheCreationMessage) {
    AppHarness h;
    // A data "folder" that is a plain file: nothing can be created below it, even by root.
    const QString notAFolder = h.folder.write("plain-file", "x");
    SetApplicationDataFolder(notAFolder);
    h.start();
    ASSERT_EQ(h.dialogs->messages.size(), 1);
    EXPECT_EQ(h.dialogs->messages[0], "Database Error\n\nThere was an error when creating the database.");
    EXPECT_TRUE(QuitRequested());
    EXPECT_FALSE(updateEnabled(h));
    EXPECT_EQ(versionShown(h), "");
    EXPECT_EQ(h.stop(), 0);
}

// The whole program in-process, its event loop included; the action runs once the loop does.
class WholeProgram : public ::testing::Test {
protected:
    int runWith(std::function<void()> action) {
        QTimer::singleShot(0, std::move(action));
        return runTallowmere();
    }
    QString databasePath() const { return folder.file("countryIPdb.rsd"); }
    TempDataFolder folder;
    ScopedDialogs dialogs;
};

TEST_F(WholeProgram, ClosingTheMainWindowEndsWithStatusZeroAndAValidFile) {
    const int status = runWith([] { Window1()->Close(); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(queryFile(databasePath(), "pragma integrity_check"), "ok");
    EXPECT_EQ(queryFile(databasePath(), "select count(*) from ips"), "0");
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(WholeProgram, QuitMenuItemEndsWithStatusZero) {
    const int status = runWith([] { Window1()->FileQuit()->Trigger(); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(queryFile(databasePath(), "pragma integrity_check"), "ok");
}

TEST_F(WholeProgram, TerminationSignalQuitsThroughTheCloseEvent) {
    const int status = runWith([] { std::raise(SIGTERM); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(queryFile(databasePath(), "pragma integrity_check"), "ok");
}

TEST_F(WholeProgram, ClosingTheWindowDuringAnImportKeepsEveryRow) {
    QByteArray csv;
    const int lines = 30000;
    for (int i = 0; i < lines; ++i)
        csv += QStringLiteral("\"%1\",\"%1\",\"%2\",\"%2\",\"AU\",\"Australia\"\n")
                   .arg(QString::number(i))
                   .arg(i)
                   .toLatin1();
    dialogs->nextOpenFile(folder.write("vendor.csv", csv));
    const int status = runWith([] {
        // Fires inside the import, when the window is repainted; the close waits for the import.
        QTimer::singleShot(0, [] { Window1()->Close(); });
        Window1()->PushButton3().Push();
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(queryFile(databasePath(), "select count(*) from ips"), QString::number(lines));
    EXPECT_EQ(queryFile(databasePath(), "select count(*) from sqlite_master where name = 'country'"), "1");
}

TEST_F(WholeProgram, FailedOpenEndsWithoutWaitingForTheUser) {
    folder.write("countryIPdb.rsd", QByteArray(4096, 'x'));
    // Nothing is scheduled: a loop that ran would never end.
    EXPECT_EQ(runTallowmere(), 0);
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages[0].startsWith("Database Error: 26"));
}

TEST_F(WholeProgram, ExceptionInAHandlerIsCaughtAtTheBoundaryAndEndsTheRun) {
    const int status = runWith([] {
        auto& button = Window1()->PushButton1();
        button.InstallInstanceEventHandler("Action", ActionHandler([] { throw std::runtime_error("broken handler"); }));
        button.Push();
    });
    EXPECT_NE(status, 0);
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages[0].contains("broken handler"));
    EXPECT_EQ(queryFile(databasePath(), "pragma integrity_check"), "ok");
}

TEST_F(WholeProgram, HangupOrTerminationDuringAnImportQuitsAfterItsCommit) {
    // SIGHUP comes when the terminal that started the program closes.
    for (int signal : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(signal);
        TempDataFolder runFolder;
        // Long enough that the window is repainted, and the signal delivered, inside the import.
        const int lines = 100000;
        dialogs->nextOpenFile(runFolder.write("vendor.csv", vendorCsv(lines)));
        bool raisedDuringImport = false;
        const int status = runWith([&] {
            QTimer::singleShot(0, [&] {
                raisedDuringImport = InsideHandler();
                std::raise(signal);
            });
            Window1()->PushButton3().Push();
        });
        EXPECT_TRUE(raisedDuringImport);
        EXPECT_EQ(status, 0);
        const QString path = runFolder.file("countryIPdb.rsd");
        EXPECT_EQ(queryFile(path, "pragma integrity_check"), "ok");
        EXPECT_EQ(queryFile(path, "select count(*) from ips"), QString::number(lines));
        EXPECT_EQ(queryFile(path, "select count(*) from sqlite_master where name = 'country'"), "1");
    }
}

TEST_F(WholeProgram, TerminationWhileAnImportWaitsForAnotherProgramEndsWithinTheWait) {
    dialogs->nextOpenFile(folder.write("vendor.csv", vendorCsv(20000)));
    constexpr int timeout = 500;
    sqlite3* reader = nullptr;
    bool raisedDuringImport = false;
    const auto start = std::chrono::steady_clock::now();
    const int status = runWith([&] {
        App()->countryIPdb->setBusyTimeout(timeout);
        // A small cache: the import soon needs the file to itself, which the reader keeps it from.
        App()->countryIPdb->SQLExecute("PRAGMA cache_size = 10");
        sqlite3_open(databasePath().toUtf8().constData(), &reader);
        sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM ips;", nullptr, nullptr, nullptr);
        QTimer::singleShot(0, [&] {
            raisedDuringImport = InsideHandler();
            std::raise(SIGTERM);
        });
        Window1()->PushButton3().Push();
    });
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    sqlite3_close(reader); // ends its read transaction
    EXPECT_TRUE(raisedDuringImport);
    EXPECT_EQ(status, 0);
    EXPECT_LT(took.count(), 10 * timeout);
    EXPECT_EQ(queryFile(databasePath(), "pragma integrity_check"), "ok");
    EXPECT_EQ(queryFile(databasePath(), "select count(*) from ips"), "0");
}

// The toolkit ends the process with exit() from inside the event loop when the display connection
// breaks: static objects are then destroyed while the loop's frames never return. The program runs
// in a child process that does the same.
TEST(ExitFromInsideTheLoop, EndsWithThatStatusAndLeavesTheFileAsAnInterruptedRun) {
    for (bool duringImport : {false, true}) {
        SCOPED_TRACE(duringImport ? "during an import" : "while waiting for the user");
        TempDataFolder folder;
        QStringList arguments{folder.path()};
        if (duringImport)
            arguments << folder.write("vendor.csv", vendorCsv(100000));
        QProcess child;
        child.start(QStringLiteral(EXIT_CHILD), arguments);
        ASSERT_TRUE(child.waitForFinished(60000));
        const std::string errors = child.readAllStandardError().toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << errors;
        EXPECT_EQ(child.exitCode(), 3) << errors;
        // Opened as the next run opens it: whole, and an import is absent rather than partial.
        const QString path = folder.file("countryIPdb.rsd");
        EXPECT_EQ(queryFile(path, "pragma integrity_check", SQLITE_OPEN_READWRITE), "ok");
        EXPECT_EQ(queryFile(path, "select count(*) from ips", SQLITE_OPEN_READWRITE), "0");
    }
}

} // namespace
