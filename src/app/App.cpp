/*
 * Handles the About menu item; App() returns the registered application object as this class.
 */
#include "app/App.h"

#include "ui/AboutWindow.h"

namespace app {

bool App::Event_UnhandledException(RuntimeException&) { return false; }

bool App::HelpAbout_Action() {
    AboutWindow()->Show();
    return true;
}

} // namespace app

// Null when nothing is registered or the registered object is not an app::App.
std::shared_ptr<app::App> App() { return std::dynamic_pointer_cast<app::App>(RuntimeAppObject()); }
