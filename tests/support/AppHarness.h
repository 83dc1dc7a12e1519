#pragma once
// The program started in-process as its start-up does, up to and including the Open event,
// without running the event loop: tests then act on the main window as a person would.

#include "support/ScriptedDialogs.h"
#include "support/TempDataFolder.h"

#include "app/App.h"
#include "ui/Window1.h"

#include <QString>
#include <vector>

class AppHarness {
public:
    // Starts in a fresh data folder; a database file may be written there first (folder.write).
    AppHarness();
    ~AppHarness();

    // Runs the start-up steps and the Open event.
    void start();
    // Closes the application as the quit does: the Close event, then the shut-down.
    int stop();

    ui::Window1& window() { return *::Window1(); }
    // Shows the main window and makes it the active one, so focus changes and keys reach it as
    // they reach a person's window; false when it did not become active.
    bool activate();
    SQLiteDatabase& db() { return *App()->countryIPdb; }
    QString databasePath() const { return folder.file(QStringLiteral("countryIPdb.rsd")); }

    // Adds rows to ips: bi, ei, country name, country code; numbers from the dotted texts,
    // id from the position (from 1 after the rows already there).
    struct Block {
        QString bi, ei, c, cc;
    };
    void addBlocks(const std::vector<Block>& blocks);

    TempDataFolder folder;
    ScopedDialogs dialogs;

private:
    bool m_started = false;
    bool m_stopped = false;
};
