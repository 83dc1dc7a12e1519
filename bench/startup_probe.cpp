// The program's start-up, ended at its event loop's first idle moment after the main window
// was painted: the database is connected and nothing is left to do.
#include "FirstIdle.h"

#include "app/Startup.h"
#include "framework/Runtime.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstIdleAfterPaint end([] { Quit(0); });
    return runTallowmere();
}
