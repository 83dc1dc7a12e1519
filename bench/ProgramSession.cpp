/*
 * Starts the program in-process and shuts it down again. The constructor installs the bench's
 * dialogs and data folder, keeping the previous ones, and runs start-up through Open. The
 * destructor closes windows, sends Close, and releases and shuts down the runtime. It restores the
 * folder and the dialog provider last, in the reverse order of installation.
 */
#include "ProgramSession.h"

#include "app/App.h"
#include "app/Startup.h"
#include "framework/Files.h"
#include "framework/Runtime.h"
#include "framework/Window.h"

#include <QCoreApplication>

ProgramSession::ProgramSession(const QString& dataFolder)
    : m_dialogs(std::make_shared<BenchDialogs>()), m_previousDialogs(SetDialogProvider(m_dialogs)),
      m_previousFolder(SetApplicationDataFolder(dataFolder)) {
    // The steps of runTallowmere and Main up to the Open event, without entering the event loop.
    RuntimeInit();
    QCoreApplication::setApplicationName(QStringLiteral("Tallowmere"));
    StartUpSteps();
    App()->Event_Open();
}

ProgramSession::~ProgramSession() {
    for (const auto& w : OpenWindows())
        w->Close();
    App()->Event_Close();
    ReleaseModuleObjects();
    RuntimeShutdown();
    SetApplicationDataFolder(m_previousFolder);
    SetDialogProvider(m_previousDialogs);
}
