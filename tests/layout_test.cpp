// Layout values: every name in the windows' tables is acted on or listed as having no effect,
// a name that is neither is reported, and the window limits given as values are kept.
#include "support/AppHarness.h"

#include "framework/EditField.h"
#include "framework/Listbox.h"
#include "framework/MenuItem.h"
#include "framework/Properties.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "framework/Window.h"
#include "ui/AboutWindow.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QStringList>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Collects what the name check reports while it lives; the check is on whatever the build.
class ReportedNames {
public:
    // Turns the check on whatever it was, remembering the old setting, and points s_reported at
    // this object's list before installing collect, so a warning that arrives as soon as the
    // handler is in already has a list to go to.
    ReportedNames() : m_wasOn(LayoutNameCheck()) {
        SetLayoutNameCheck(true);
        s_reported = &m_reported;
        m_previous = qInstallMessageHandler(collect);
    }
    // Undoes the constructor in reverse: the previous handler goes back before s_reported is
    // cleared. Only one instance may live at a time, since a second would take over s_reported and
    // clear it when it ends.
    ~ReportedNames() {
        qInstallMessageHandler(m_previous);
        s_reported = nullptr;
        SetLayoutNameCheck(m_wasOn);
    }
    const QStringList& list() const { return m_reported; }

private:
    // Keeps only warnings that mention a missing property, and only while an instance lives; every
    // other message is dropped here rather than handed to the previous handler.
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg && message.contains(u"no property") && s_reported)
            s_reported->append(message);
    }
    static inline QStringList* s_reported = nullptr;
    QStringList m_reported;
    QtMessageHandler m_previous = nullptr;
    bool m_wasOn;
};

// A window that can be resized, with its limits given as layout values.
class SizedWindow : public Window {
public:
    QString ClassName() const override { return QStringLiteral("SizedWindow"); }
    // The size 300 by 200 lies between the limits 150 by 120 and 640 by 480, so the limits test
    // can expect all three pairs exactly as given.
    void Layout() override {
        SetProperties(*this, {{"Width", 300},
                              {"Height", 200},
                              {"MinWidth", 150},
                              {"MinHeight", 120},
                              {"MaxWidth", 640},
                              {"MaxHeight", 480},
                              {"Resizeable", true},
                              {"Visible", false}});
    }
};

// The collector is made before the harness starts, so it sees the names set while the main window
// is built and while HelpAbout builds the about window; the assertion makes an empty list mean
// that window really was laid out.
TEST(Layout, BuildingBothWindowsReportsNoName) {
    ReportedNames reported;
    AppHarness h;
    h.start();
    h.window().HelpAbout()->Trigger();
    ASSERT_NE(GetImplicitWindow(QStringLiteral("AboutWindow")), nullptr);
    EXPECT_TRUE(reported.list().isEmpty()) << reported.list().join(u'\n').toStdString();
}

TEST(Layout, ANameNothingActsOnIsReportedUnlessListedAsHavingNoEffect) {
    AppHarness h;
    h.start();
    ui::Window1& w = h.window();
    const struct {
        PropertyTarget& target;
        const char* name;
        bool reported;
    } cases[] = {
        {w.ListBox3(), "ScrollbarVertical", true}, // the edit field's spelling
        {w.ListBox3(), "ScrollBarVertical", false},
        {w.EditField1(), "ScrollBarVertical", true}, // the list's spelling
        {w.EditField1(), "ScrollbarVertical", false},
        {w.EditField1(), "LockLeft", false},
        {w.PushButton1(), "Cancel", false},
        {w.StaticText1(), "Cancel", true},
        {w, "MinWidht", true},
        {w, "MacProcID", false},
        {w, "Frame", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportedNames reported;
        // Windows are given the number 64 and controls true, so each case sets a value of a kind
        // its target can take.
        const Value value = c.target.layoutClass() == QLatin1StringView("Window") ? Value(64) : Value(true);
        c.target.SetProperty(QLatin1StringView(c.name), value);
        // Asserting the count first keeps the index into the list below in range.
        ASSERT_EQ(reported.list().size(), c.reported ? 1 : 0) << reported.list().join(u'\n').toStdString();
        if (c.reported) {
            EXPECT_TRUE(reported.list()[0].contains(QLatin1StringView(c.name))) << reported.list()[0].toStdString();
        }
    }
}

TEST(Layout, TheWindowLimitsAreThoseGiven) {
    AppHarness h;
    h.start();
    auto window = ImplicitWindow<SizedWindow>(QStringLiteral("SizedWindow"));
    EXPECT_EQ(window->widget()->minimumSize(), QSize(150, 120));
    EXPECT_EQ(window->widget()->maximumSize(), QSize(640, 480));
    EXPECT_EQ(window->widget()->size(), QSize(300, 200));
    window->Close();
}

// Both lists are expected to come out of layout with the same settings and with no column sorted.
TEST(Layout, ListValuesAsLaidOut) {
    AppHarness h;
    h.start();
    for (Listbox* list : {&h.window().ListBox3(), &h.window().ListBox4()}) {
        SCOPED_TRACE(list->Name().toStdString());
        QTableView* view = list->view();
        EXPECT_EQ(view->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed); // ColumnsResizable False
        EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded); // shown, hidden when not needed
        EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_EQ(list->SortedColumn(), -1);
    }
}

} // namespace
