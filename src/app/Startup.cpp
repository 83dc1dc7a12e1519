/*
 * Runs the program from entry to exit. It names and versions the toolkit application and starts
 * the runtime, then builds the file types, the application object with its menu bar and handlers,
 * and the default window. After the event loop it releases module objects and shuts the runtime
 * down. The handlers are bound through App(), so the object must already be registered.
 */
#include "app/Startup.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "ui/MenuBar1.h"
#include "ui/Window1.h"

#include <QCoreApplication>

void InitFileTypes() { FileTypes::Initialize(); }

void NewAppInstance() {
    auto app = std::make_shared<app::App>();
    app->SetMenuBar(MenuBar1());
    RuntimeRegisterAppObject(app);
}

void ApplicationAddMenuHandlers() {
    App()->AddMenuHandler(QStringLiteral("HelpAbout"), [] { return App()->HelpAbout_Action(); });
}

void MakeDefaultView() { Window1(); }

void StartUpSteps() {
    InitPluginEntrypoints();
    InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();
    MakeDefaultView();
}

void ReleaseModuleObjects() {
    FileTypes::pText.reset();
    FileTypes::pAny.reset();
    ui::ReleaseMenuBar1();
}

void Main() {
    try {
        StartUpSteps();
        RuntimeRun();
    } catch (const std::exception& e) {
        // An exception escaping start-up or the event loop is reported by class name and message,
        // and release and shut-down still follow.
        UnhandledException(RuntimeException(ExceptionClassName(e), QString::fromUtf8(e.what())));
    }
}

int runTallowmere() {
    // Named before the toolkit starts, so all it makes has the name; the data folder takes it too.
    QCoreApplication::setApplicationName(QStringLiteral("Tallowmere"));
    QCoreApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(TALLOWMERE_MAJOR).arg(TALLOWMERE_MINOR).arg(TALLOWMERE_BUG));
    RuntimeInit();
    Main();
    ReleaseModuleObjects();
    return RuntimeShutdown();
}
