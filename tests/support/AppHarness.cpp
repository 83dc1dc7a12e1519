/*
 * Runs the program inside the test process. start does the runtime set-up, fixes the application
 * version, runs the start-up steps, fires the Open event and only then marks the harness started.
 * stop closes each open window, fires Close, releases the module objects and returns the runtime's
 * shut-down result. The destructor calls stop only for a harness that was started and not yet
 * stopped, so a test may call stop itself to check its result. addBlocks reads and writes through
 * the country database that App() holds.
 */
#include "support/AppHarness.h"

#include "app/Startup.h"
#include "framework/Runtime.h"
#include "framework/Text.h"
#include "lookup/GeoIP.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTest>
#include <stdexcept>
#include <vector>

AppHarness::AppHarness() = default;

AppHarness::~AppHarness() {
    if (m_started && !m_stopped)
        stop();
}

void AppHarness::start() {
    RuntimeInit();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    StartUpSteps();
    App()->Event_Open();
    m_started = true;
}

int AppHarness::stop() {
    m_stopped = true;
    for (const auto& w : OpenWindows())
        w->Close();
    App()->Event_Close();
    ReleaseModuleObjects();
    return RuntimeShutdown();
}

bool AppHarness::activate() {
    QMainWindow* frame = window().widget();
    frame->show();
    frame->activateWindow();
    return QTest::qWaitForWindowActive(frame);
}

void AppHarness::addBlocks(const std::vector<Block>& blocks) {
    auto rs = db().SQLSelect(QStringLiteral("select count(*) from ips"));
    // The new ids continue from the row count. With 3 rows already in ips, the first block gets id
    // 4 and the next gets 5.
    int id = int(Val(rs->IdxField(1).StringValue()));
    for (const Block& b : blocks) {
        ++id;
        db().SQLSelect(
            QStringLiteral("insert into ips(bi,bn,c,cc,ei,en,id) values(?,?,?,?,?,?,?)"),
            {b.bi, Str(GeoIP::addressNumber(b.bi)), b.c, b.cc, b.ei, Str(GeoIP::addressNumber(b.ei)), Str(id)});
        if (db().Error())
            throw std::runtime_error(db().ErrorMessage().toStdString());
    }
}
