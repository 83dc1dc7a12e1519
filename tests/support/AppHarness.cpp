#include "support/AppHarness.h"

#include "app/Startup.h"
#include "framework/Canvas.h"
#include "framework/ComboBox.h"
#include "framework/EditField.h"
#include "framework/GroupBox.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/Runtime.h"
#include "framework/StaticText.h"
#include "framework/TabPanel.h"
#include "framework/Text.h"
#include "lookup/GeoIP.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>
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
    if (auto made = std::dynamic_pointer_cast<ui::Window1>(GetImplicitWindow(QStringLiteral("Window1.Window1"))))
        expectAccessorsFindTheirControls(*made);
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

namespace {

using Accessors = std::vector<std::pair<const char*, std::function<Control&()>>>;

// Every accessor reaches the control registered under its own name, and every control has one.
void expectEachFindsItsControl(const Window& window, const Accessors& accessors) {
    ASSERT_EQ(accessors.size(), window.controls().size());
    for (const auto& [name, accessor] : accessors) {
        SCOPED_TRACE(name);
        EXPECT_EQ(&accessor(), window.RuntimeWindowControlByName(name));
    }
}

} // namespace

void expectAccessorsFindTheirControls(const ui::Window1& window) {
    const Accessors accessors = {
        {"GroupBox1", [&]() -> Control& { return window.GroupBox1(); }},
        {"EditField1", [&]() -> Control& { return window.EditField1(); }},
        {"PushButton1", [&]() -> Control& { return window.PushButton1(); }},
        {"EditField2", [&]() -> Control& { return window.EditField2(); }},
        {"StaticText1", [&]() -> Control& { return window.StaticText1(); }},
        {"StaticText2", [&]() -> Control& { return window.StaticText2(); }},
        {"StaticText3", [&]() -> Control& { return window.StaticText3(); }},
        {"StaticText4", [&]() -> Control& { return window.StaticText4(); }},
        {"StaticText5", [&]() -> Control& { return window.StaticText5(); }},
        {"StaticText6", [&]() -> Control& { return window.StaticText6(); }},
        {"StaticText7", [&]() -> Control& { return window.StaticText7(); }},
        {"ListBox1", [&]() -> Control& { return window.ListBox1(); }},
        {"PushButton3", [&]() -> Control& { return window.PushButton3(); }},
        {"StaticText13", [&]() -> Control& { return window.StaticText13(); }},
        {"TabPanel1", [&]() -> Control& { return window.TabPanel1(); }},
        {"StaticText11", [&]() -> Control& { return window.StaticText11(); }},
        {"ListBox3", [&]() -> Control& { return window.ListBox3(); }},
        {"qtime", [&]() -> Control& { return window.qtime(); }},
        {"PushButton2", [&]() -> Control& { return window.PushButton2(); }},
        {"EditField4", [&]() -> Control& { return window.EditField4(); }},
        {"StaticText9", [&]() -> Control& { return window.StaticText9(); }},
        {"StaticText10", [&]() -> Control& { return window.StaticText10(); }},
        {"EditField3", [&]() -> Control& { return window.EditField3(); }},
        {"StaticText8", [&]() -> Control& { return window.StaticText8(); }},
        {"StaticText12", [&]() -> Control& { return window.StaticText12(); }},
        {"PushButton4", [&]() -> Control& { return window.PushButton4(); }},
        {"EditField6", [&]() -> Control& { return window.EditField6(); }},
        {"StaticText14", [&]() -> Control& { return window.StaticText14(); }},
        {"Combo1", [&]() -> Control& { return window.Combo1(); }},
        {"StaticText15", [&]() -> Control& { return window.StaticText15(); }},
        {"StaticText16", [&]() -> Control& { return window.StaticText16(); }},
        {"ListBox4", [&]() -> Control& { return window.ListBox4(); }},
        {"qtime1", [&]() -> Control& { return window.qtime1(); }},
        {"StaticText17", [&]() -> Control& { return window.StaticText17(); }},
        {"StaticText18", [&]() -> Control& { return window.StaticText18(); }},
    };
    expectEachFindsItsControl(window, accessors);
}

void expectAccessorsFindTheirControls(const ui::AboutWindow& about) {
    const Accessors accessors = {
        {"StatAppName", [&]() -> Control& { return about.StatAppName(); }},
        {"StatAppVersion", [&]() -> Control& { return about.StatAppVersion(); }},
        {"StatAppCopyright", [&]() -> Control& { return about.StatAppCopyright(); }},
        {"Canvas1", [&]() -> Control& { return about.Canvas1(); }},
        {"StaticText1", [&]() -> Control& { return about.StaticText1(); }},
    };
    expectEachFindsItsControl(about, accessors);
}
