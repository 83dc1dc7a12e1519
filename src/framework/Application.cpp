/*
 * Provides the base application object. Its version numbers are read from the toolkit's version
 * string, and menu item names map to handlers. A process-wide slot holds the registered object,
 * which a later registration replaces and which is null before any registration.
 */
#include "framework/Application.h"

#include "framework/MenuItem.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Never destroyed: see the runtime's state. The shut-down releases the object.
std::shared_ptr<Application>& appObject() {
    static auto* app = new std::shared_ptr<Application>;
    return *app;
}

int versionPart(int index) {
    const QStringList parts = QCoreApplication::applicationVersion().split(u'.');
    // A missing or non-numeric part counts as 0; version "2.1" gives BugVersion 0.
    return index < parts.size() ? parts[index].toInt() : 0;
}

} // namespace

Application::~Application() = default;

bool Application::Event_UnhandledException(RuntimeException&) { return false; }

int Application::MajorVersion() const { return versionPart(0); }
int Application::MinorVersion() const { return versionPart(1); }
int Application::BugVersion() const { return versionPart(2); }

void Application::AddMenuHandler(const QString& itemName, std::function<bool()> handler) {
    m_menuHandlers.insert_or_assign(itemName, std::move(handler));
}

bool Application::HandleMenuItem(const QString& itemName) {
    auto it = m_menuHandlers.find(itemName);
    if (it == m_menuHandlers.end())
        return false;
    // The handler is copied before the call, so it stays alive if it rebinds its own item name.
    auto handler = it->second;
    return handler();
}

bool Application::HasMenuHandler(const QString& itemName) const { return m_menuHandlers.count(itemName) > 0; }

void RuntimeRegisterAppObject(std::shared_ptr<Application> app) { appObject() = std::move(app); }

std::shared_ptr<Application> RuntimeAppObject() { return appObject(); }
