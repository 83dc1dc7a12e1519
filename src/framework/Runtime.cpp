#include "framework/Runtime.h"

#include "framework/Application.h"
#include "framework/Dialogs.h"
#include "framework/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <sqlite3.h>
#include <thread>
#include <typeinfo>
#include <unistd.h>
#include <vector>

namespace {

struct RuntimeState {
    std::unique_ptr<QApplication> ownApplication;
    bool loopRunning = false;
    bool quitRequested = false;
    int exitCode = 0;
    int handlerDepth = 0;
    std::vector<std::function<void()>> afterHandlers;
    QElapsedTimer sinceEvents;
    unsigned hookCalls = 0;
};

// Never destroyed, like the other holders of toolkit objects (windows, menus, the application
// object): the toolkit may end the process with exit() from inside the event loop (it does when
// the display connection breaks), and static destruction then runs after the toolkit's own
// statics are gone. The shut-down releases everything in order instead.
RuntimeState& state() {
    static auto* s = new RuntimeState;
    return *s;
}

// SIGTERM, SIGINT and SIGHUP (the terminal that started the program closed) end the program like
// closing its window: through the event loop, so a running import commits first, the Close event
// runs and the database is closed cleanly.
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
}

void watchSignals() {
    static QSocketNotifier* notifier = nullptr;
    if (notifier)
        return;
    if (::pipe(signalPipe) != 0)
        return;
    notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte;
        [[maybe_unused]] ssize_t n = ::read(signalPipe[0], &byte, 1);
        Quit(0);
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

// Runs a handler; an exception reaches the application's UnhandledException event and, when
// declined, the framework's own handling. Nothing unwinds into the toolkit.
void runGuarded(const std::function<void()>& handler) {
    try {
        try {
            handler();
        } catch (RuntimeException& e) {
            auto app = RuntimeAppObject();
            if (!(app && app->Event_UnhandledException(e)))
                UnhandledException(e);
        } catch (const std::exception& e) {
            RuntimeException wrapped(ExceptionClassName(e), QString::fromUtf8(e.what()));
            auto app = RuntimeAppObject();
            if (!(app && app->Event_UnhandledException(wrapped)))
                UnhandledException(wrapped);
        }
    } catch (...) {
        // Not even the exception handling itself may unwind into the toolkit.
        Quit(1);
    }
}

// Actions that waited for the running handler; they run as if the user had just acted.
void runAfterHandlers() {
    auto& s = state();
    while (s.handlerDepth == 0 && !s.afterHandlers.empty()) {
        auto action = std::move(s.afterHandlers.front());
        s.afterHandlers.erase(s.afterHandlers.begin());
        runGuarded(action);
    }
}

} // namespace

void RuntimeInit() {
    auto& s = state();
    if (!QApplication::instance()) {
        // The program reads no command line; the toolkit gets only the name the process was
        // started under (its argv[0]), which names the program to the window system.
        static int argc = 1;
        static char* argv[] = {program_invocation_name, nullptr};
        s.ownApplication = std::make_unique<QApplication>(argc, argv);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    s.loopRunning = false;
    s.quitRequested = false;
    s.exitCode = 0;
    s.handlerDepth = 0;
    s.afterHandlers.clear();
    s.sinceEvents.start();
    watchSignals();
}

void InitPluginEntrypoints() {
    // The engine's allocation statistics take a global lock on every allocation; nothing reads them.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_initialize();
}

void RuntimeRun() {
    auto& s = state();
    if (auto app = RuntimeAppObject())
        RuntimeDispatch([&] { app->Event_Open(); });
    if (!s.quitRequested) {
        s.loopRunning = true;
        QApplication::exec();
        s.loopRunning = false;
    }
    // The quit closes what is still open, then the application closes.
    for (const auto& w : OpenWindows())
        if (!w->IsClosed())
            w->Close();
    if (auto app = RuntimeAppObject())
        RuntimeDispatch([&] { app->Event_Close(); });
}

int RuntimeShutdown() {
    auto& s = state();
    ReleaseWindows();
    RuntimeRegisterAppObject(nullptr);
    ClearFileTypes();
    // Windows released from the event loop go now, before the toolkit does.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int code = s.exitCode;
    s.ownApplication.reset();
    return code;
}

void Quit(int code) {
    auto& s = state();
    if (!s.quitRequested) {
        s.quitRequested = true;
        s.exitCode = code;
    }
    if (s.loopRunning)
        QCoreApplication::exit(s.exitCode);
}

bool QuitRequested() { return state().quitRequested; }

bool InsideHandler() { return state().handlerDepth > 0; }

void RunAfterHandlers(std::function<void()> action) {
    state().afterHandlers.push_back(std::move(action));
    runAfterHandlers();
}

void RuntimeDispatch(const std::function<void()>& handler) {
    auto& s = state();
    ++s.handlerDepth;
    runGuarded(handler);
    --s.handlerDepth;
    runAfterHandlers();
}

void UnhandledException(const RuntimeException& exception) {
    qWarning("Unhandled exception %s: %s", qPrintable(exception.ClassName()), qPrintable(exception.Message()));
    MsgBox(QStringLiteral("An exception of class %1 was not handled. The application must shut down.\n\n%2")
               .arg(exception.ClassName(), exception.Message()));
    Quit(1);
}

QString ExceptionClassName(const std::exception& exception) {
    // Not the compiler's mangled name.
    const char* const mangled = typeid(exception).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                               &std::free);
    return QString::fromLatin1(status == 0 && readable ? readable.get() : mangled);
}

void BackgroundTaskWait(int milliseconds) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    state().sinceEvents.restart();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void BackgroundTaskHook() {
    auto& s = state();
    // Reading the clock once every 64 calls keeps the hook cheap enough for every cell.
    if ((++s.hookCalls & 63) != 0 || s.sinceEvents.elapsed() < 40)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    s.sinceEvents.restart();
}
