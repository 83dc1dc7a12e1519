#pragma once
// The runtime: start-up and shut-down of the toolkit, the event loop, the quit request,
// the dispatch boundary for handlers and the background-task hook.

#include <QString>
#include <functional>
#include <stdexcept>

// An exception that escaped a handler, as the application object sees it.
class RuntimeException : public std::runtime_error {
public:
    RuntimeException(QString className, const QString& message)
        : std::runtime_error(message.toStdString()), m_className(std::move(className)), m_message(message) {}
    QString ClassName() const { return m_className; }
    QString Message() const { return m_message; }

private:
    QString m_className;
    QString m_message;
};

// Readies the toolkit (a QApplication, unless one exists) and forgets any earlier run.
void RuntimeInit();
// Readies the database engine, before any database handle is made.
void InitPluginEntrypoints();
// Raises Open on the application object, runs the event loop until the quit, then closes the
// open windows and raises Close. Returns at once after Open when the quit was requested already.
void RuntimeRun();
// Releases the application object and the windows; gives the exit status.
int RuntimeShutdown();

// Requests the end of the application; returns to the caller. The first request sets the status.
void Quit(int code = 0);
bool QuitRequested();

// Runs a handler: an exception never unwinds into the toolkit. It reaches the application's
// UnhandledException event and, when declined, the framework's own handling.
void RuntimeDispatch(const std::function<void()>& handler);
// True while a handler is running.
bool InsideHandler();
// Runs the action once no handler is running any more (at once when none is).
void RunAfterHandlers(std::function<void()> action);

// The framework's handling of an exception nothing caught: a message, then the quit.
void UnhandledException(const RuntimeException& exception);
// The exception's class as written in the source ("std::bad_alloc"), for messages.
QString ExceptionClassName(const std::exception& exception);

// Called from long loops: lets windows repaint and timers run now and then, but delivers no
// user input until the loop is over. Cheap enough to call once per cell.
void BackgroundTaskHook();
// Waits that long inside a long task (for another program's lock), the window painted as the
// hook keeps it.
void BackgroundTaskWait(int milliseconds);
