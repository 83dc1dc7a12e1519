// The baseline start-up: a bare Qt Widgets program showing one empty window of the main
// window's size, ended as the program's probe is.
#include "FirstIdle.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(493, 557);
    window.show();
    FirstIdleAfterPaint end([] { QCoreApplication::quit(); });
    return app.exec();
}
