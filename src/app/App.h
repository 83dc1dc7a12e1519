#pragma once
// The application object: holds the database handle for the whole run.

#include "framework/Application.h"
#include "framework/Database.h"

#include <memory>

namespace app {

class App : public Application {
public:
    void Event_Close() override;
    void Event_Open() override;
    bool Event_UnhandledException(RuntimeException& error) override;
    bool HelpAbout_Action();
    void DisplayDatabaseError(bool dorollback);

    // The one database handle of the run, from the Open event on.
    std::shared_ptr<SQLiteDatabase> countryIPdb;

private:
    void CreateDatabaseFile();
    // Creates the empty ips table and offers the import.
    void CreateTable();
    // A file that a run cut short left unfilled is offered the import again.
    void OfferUnfilledDatabase();
};

} // namespace app

// The registered application object.
std::shared_ptr<app::App> App();
