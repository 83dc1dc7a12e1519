#pragma once
// The application object: its events, menu bar, menu handlers and version numbers.

#include "framework/Runtime.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

class MenuItem;

class Application : public std::enable_shared_from_this<Application> {
public:
    virtual ~Application();

    // Events; the runtime raises Open once before any user action, Close at the quit.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    // True when the handler dealt with the exception; False leaves it to the framework.
    virtual bool Event_UnhandledException(RuntimeException& error);

    std::shared_ptr<MenuItem> MenuBar() const { return m_menuBar; }
    void SetMenuBar(std::shared_ptr<MenuItem> bar) { m_menuBar = std::move(bar); }

    // Quit when the last window closes.
    bool AutoQuit() const { return m_autoQuit; }
    void SetAutoQuit(bool value) { m_autoQuit = value; }

    // From the toolkit's application version, "major.minor.bug".
    int MajorVersion() const;
    int MinorVersion() const;
    int BugVersion() const;

    // Binds a handler to the menu item of that name for the whole application.
    void AddMenuHandler(const QString& itemName, std::function<bool()> handler);
    // Runs the handler bound to the item name; false when none is bound or it declined.
    bool HandleMenuItem(const QString& itemName);
    bool HasMenuHandler(const QString& itemName) const;

private:
    std::shared_ptr<MenuItem> m_menuBar;
    bool m_autoQuit = false;
    std::map<QString, std::function<bool()>> m_menuHandlers;
};

// Makes the object the application object: the runtime raises its events from now on.
void RuntimeRegisterAppObject(std::shared_ptr<Application> app);
std::shared_ptr<Application> RuntimeAppObject();
