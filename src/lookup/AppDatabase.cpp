// The database's life in one run: open or create it at start-up, close it at the quit,
// and the messages for its failures.
#include "app/App.h"
#include "framework/Dialogs.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "framework/Text.h"
#include "ui/Window1.h"

namespace app {

void App::Event_Open() {
    countryIPdb = std::make_shared<SQLiteDatabase>();
    countryIPdb->SetDatabaseFile(GetFolderItem(QStringLiteral("countryIPdb.rsd"), 0));
    if (countryIPdb->DatabaseFile()->Exists()) {
        if (!countryIPdb->Connect()) {
            DisplayDatabaseError(false);
            Quit(0);
            return;
        }
        OfferUnfilledDatabase();
    } else {
        CreateDatabaseFile();
    }
    auto rs = countryIPdb->SQLSelect(QStringLiteral("select sqlite_version()"));
    // After a failed creation there is no version to show; the label keeps its empty text.
    if (!countryIPdb->Error())
        ::Window1()->StaticText18().SetText(rs->IdxField(1).StringValue());
    rs->Close();
    SetAutoQuit(true);
}

void App::CreateDatabaseFile() {
    if (!countryIPdb->CreateDatabaseFile()) {
        MsgBox("Database Error" + EndOfLine() + EndOfLine() + "There was an error when creating the database.");
        Quit(0);
        return;
    }
    CreateTable();
}

void App::CreateTable() {
    countryIPdb->SQLExecute(QStringLiteral(
        "CREATE TABLE ips(bi VarChar, bn Integer, c VarChar, cc VarChar, ei VarChar, en Integer, id Integer, "
        "PRIMARY KEY(id))"));
    ::Window1()->PushButton3().SetEnabled(true);
}

void App::OfferUnfilledDatabase() {
    // Killed between creating the file and its table, the first run left no table at all; an
    // import never leaves part of its rows, so an empty table is one that was never filled.
    // Anything else in the file is not ours to touch.
    auto schema = countryIPdb->SQLSelect(QStringLiteral("select count(*) from sqlite_master"));
    if (!countryIPdb->Error() && schema->IdxField(1).StringValue() == u"0") {
        CreateTable();
        return;
    }
    auto filled = countryIPdb->SQLSelect(QStringLiteral("select exists(select 1 from ips)"));
    if (!countryIPdb->Error() && filled->IdxField(1).StringValue() == u"0")
        ::Window1()->PushButton3().SetEnabled(true);
}

void App::DisplayDatabaseError(bool dorollback) {
    MsgBox("Database Error: " + Str(countryIPdb->ErrorCode()) + EndOfLine() + EndOfLine() +
           countryIPdb->ErrorMessage());
    if (dorollback)
        countryIPdb->Rollback();
}

void App::Event_Close() {
    if (countryIPdb)
        countryIPdb->Close();
}

} // namespace app
