// The main window as laid out: one instance, every control with its class, place, text and flags.
#include "support/AppHarness.h"
#include "support/TestHelpers.h"

#include "framework/Canvas.h"
#include "framework/ComboBox.h"
#include "framework/EditField.h"
#include "framework/GroupBox.h"
#include "framework/ListModel.h"
#include "framework/Listbox.h"
#include "framework/MenuItem.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "framework/TabPanel.h"

#include "ui/AboutWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace {

// A control of none of these classes gives "?", which no row of kControls expects.
QString classOf(Control& c) {
    if (dynamic_cast<GroupBox*>(&c))
        return "GroupBox";
    if (dynamic_cast<EditField*>(&c))
        return "EditField";
    if (dynamic_cast<PushButton*>(&c))
        return "PushButton";
    if (dynamic_cast<StaticText*>(&c))
        return "StaticText";
    if (dynamic_cast<Listbox*>(&c))
        return "Listbox";
    if (dynamic_cast<ComboBox*>(&c))
        return "ComboBox";
    if (dynamic_cast<TabPanel*>(&c))
        return "TabPanel";
    return "?";
}

// The text a control shows: caption, text, or headings joined by tabs.
QString textOf(Control& c) {
    if (auto* g = dynamic_cast<GroupBox*>(&c))
        return g->Caption();
    if (auto* e = dynamic_cast<EditField*>(&c))
        return e->Text();
    if (auto* b = dynamic_cast<PushButton*>(&c))
        return b->Caption();
    if (auto* s = dynamic_cast<StaticText*>(&c))
        return s->Text();
    if (auto* l = dynamic_cast<Listbox*>(&c)) {
        QStringList headings;
        // Headings are read up to the first empty one. ListBox1 has five columns but no headings,
        // so its text is empty.
        for (int i = 0; i < l->ColumnCount() && !l->Heading(i).isEmpty(); ++i)
            headings << l->Heading(i);
        return headings.join('\t');
    }
    // The first two page captions, joined by CR, give "IP Range Lookup\rCountry Block Lookup".
    if (auto* t = dynamic_cast<TabPanel*>(&c))
        return t->TabText(0) + '\r' + t->TabText(1);
    if (auto* x = dynamic_cast<ComboBox*>(&c))
        return x->Text();
    return {};
}

// One row per control in the order the window makes them. The tab is the control's TabPanelIndex:
// 0 for controls shown on every page, and 1 and 2 for the panel's first and second page.
struct Expected {
    const char* name;
    const char* cls;
    int left, top, width, height, tab;
    QString text;
};

const QString kNote = "If you want to update the country-data database you must delete/rename the old "
                      "countryIPdb.rsd, restart the software and then this button will be enabled.";

// Each row is checked against controls() at the same index, so inserting a control means inserting
// its row at the same place.
const std::vector<Expected> kControls = {
    {"GroupBox1", "GroupBox", 7, 101, 477, 166, 0, "Single IP Lookup"},
    {"EditField1", "EditField", 88, 128, 181, 22, 0, ""},
    {"PushButton1", "PushButton", 352, 127, 116, 20, 0, "Lookup IP"},
    {"EditField2", "EditField", 20, 157, 451, 22, 0, ""},
    {"StaticText1", "StaticText", 20, 193, 100, 20, 0, "IP Block Range:"},
    {"StaticText2", "StaticText", 20, 215, 100, 20, 0, "Range Code:"},
    {"StaticText3", "StaticText", 20, 238, 100, 20, 0, "Country  (code):"},
    {"StaticText4", "StaticText", 123, 193, 300, 20, 0, ""},
    {"StaticText5", "StaticText", 123, 215, 300, 20, 0, ""},
    {"StaticText6", "StaticText", 123, 238, 300, 20, 0, ""},
    {"StaticText7", "StaticText", 20, 128, 100, 20, 0, "IP Address:"},
    {"ListBox1", "Listbox", 531, 157, 46, 37, 0, ""},
    {"PushButton3", "PushButton", 367, 27, 107, 22, 0, "Update DB"},
    {"StaticText13", "StaticText", 10, 13, 330, 76, 0, kNote},
    {"TabPanel1", "TabPanel", 10, 276, 474, 267, 0, "IP Range Lookup\rCountry Block Lookup"},
    {"StaticText11", "StaticText", 237, 312, 212, 20, 1, "Countries Within IP Range:"},
    {"ListBox3", "Listbox", 234, 336, 237, 194, 1, "Country\tIP Blocks"},
    {"qtime", "StaticText", 23, 510, 199, 20, 1, "Query time:"},
    {"PushButton2", "PushButton", 76, 412, 132, 20, 1, "Lookup Range"},
    {"EditField4", "EditField", 76, 369, 132, 22, 1, "222.255.255.255"},
    {"StaticText9", "StaticText", 33, 370, 56, 20, 1, "End IP:"},
    {"StaticText10", "StaticText", 130, 347, 53, 20, 1, "TO"},
    {"EditField3", "EditField", 76, 322, 132, 22, 1, "0.0.0.0"},
    {"StaticText8", "StaticText", 23, 323, 56, 20, 1, "Begin IP:"},
    {"StaticText12", "StaticText", 237, 312, 212, 20, 2, "IP Blocks by country:"},
    {"PushButton4", "PushButton", 76, 412, 132, 20, 2, "Lookup Blocks"},
    {"EditField6", "EditField", 145, 369, 63, 22, 2, ""},
    {"StaticText14", "StaticText", 33, 370, 114, 20, 2, "Number of blocks:"},
    {"Combo1", "ComboBox", 76, 322, 132, 22, 2, ""},
    {"StaticText15", "StaticText", 130, 347, 53, 20, 2, "TO"},
    {"StaticText16", "StaticText", 23, 323, 56, 20, 2, "Country:"},
    {"ListBox4", "Listbox", 234, 336, 237, 194, 2, "Beginning\tEnding"},
    {"qtime1", "StaticText", 23, 510, 199, 20, 2, "Query time:"},
    {"StaticText17", "StaticText", 351, 61, 120, 20, 0, "Database Version"},
    // Written by the Open event.
    {"StaticText18", "StaticText", 354, 83, 107, 20, 0, QString::fromLatin1(sqlite3_libversion())},
};

class WindowTest : public ::testing::Test {
protected:
    // Each test runs the real start-up and Open event, so the window holds what the Open event
    // writes, such as StaticText18.
    void SetUp() override { h.start(); }
    AppHarness h;
};

// Two calls to the accessor return the same object, and that window holds exactly as many controls
// as kControls lists.
TEST_F(WindowTest, AccessorGivesTheOneWindowWithItsControlsMadeOnce) {
    auto first = Window1();
    auto second = Window1();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->controls().size(), kControls.size());
}

TEST_F(WindowTest, EveryControlHasItsClassPlaceTextAndTab) {
    ui::Window1& w = h.window();
    for (size_t i = 0; i < kControls.size(); ++i) {
        const Expected& e = kControls[i];
        SCOPED_TRACE(e.name);
        Control* c = w.RuntimeWindowControlByName(e.name);
        ASSERT_NE(c, nullptr);
        // The control found by name must also sit at this row's index in creation order.
        EXPECT_EQ(w.controls()[i].get(), c) << "made out of order";
        EXPECT_EQ(classOf(*c), e.cls);
        // Geometry is checked exactly, so moving or resizing any control means updating its row.
        EXPECT_EQ(c->widget()->geometry(), QRect(e.left, e.top, e.width, e.height));
        EXPECT_EQ(c->TabPanelIndex(), e.tab);
        EXPECT_EQ(textOf(*c), e.text);
    }
}

// A small window whose controls table each case writes.
class SmallWindow : public Window {
public:
    using Table = void (*)(SmallWindow&);
    explicit SmallWindow(Table table) : m_table(table) {}
    QString ClassName() const override { return QStringLiteral("SmallWindow"); }
    // Each case's table runs when the window makes its controls, so one class serves every broken
    // and good layout.
    void CreateControls() override { m_table(*this); }
    void build(std::initializer_list<ControlEntry> rows) { BuildControls(rows); }

    CONTROL_MEMBER(StaticText, Label1);
    CONTROL_MEMBER(PushButton, Button1);

private:
    Table m_table;
};

const ControlClass<StaticText> kLabel = {};
const ControlClass<PushButton> kButton = {};
// kAt places a control at 10,10 with size 80 by 20.
const Place kAt = {.left = 10, .top = 10, .width = 80, .height = 20};

// BuildControls checks the table against the members. Each row must fill the member of its own
// name, each member must be filled exactly once, and a parent must come from an earlier row. A
// breach throws std::logic_error with a message naming the window class and the offending row or
// member.
TEST_F(WindowTest, MembersHoldTheControlsOfTheirNamesAndATableThatDisagreesStopsTheWindow) {
    const struct {
        const char* what;
        SmallWindow::Table table;
        const char* message;
    } broken[] = {
        {"a row names another member",
         [](SmallWindow& w) {
             w.build({{kLabel, "Label2", w.Label1, kAt, {}}, {kButton, "Button1", w.Button1, kAt, {}}});
         },
         "SmallWindow: the row of Label2 fills the member Label1"},
        {"a member no row fills",
         [](SmallWindow& w) {
             w.build({{kLabel, "Label1", w.Label1, kAt, {}}});
         },
         "SmallWindow: no row of the controls table fills the member Button1"},
        {"two rows fill one member",
         [](SmallWindow& w) {
             w.build({{kLabel, "Label1", w.Label1, kAt, {}},
                      {kButton, "Button1", w.Button1, kAt, {}},
                      {kLabel, "Label1", w.Label1, kAt, {}}});
         },
         "SmallWindow: two rows fill the member Label1"},
        {"a parent made after the control placed in it",
         [](SmallWindow& w) {
             w.build({{kButton, "Button1", w.Button1, {.parent = &w.Label1, .width = 80, .height = 20}, {}},
                      {kLabel, "Label1", w.Label1, kAt, {}}});
         },
         "SmallWindow: the row of Button1 is placed in Label1, which no row before it makes"},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.what);
        // A fresh window for each case keeps one case's partly made controls out of the next.
        auto w = std::make_shared<SmallWindow>(c.table);
        try {
            w->Constructor();
            ADD_FAILURE() << "the window was made";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // A window half made is not kept as the instance of its class.
        EXPECT_EQ(GetImplicitWindow(QStringLiteral("SmallWindow")), nullptr);
    }

    // The good table places Button1 inside Label1, which the row before it makes, and sets
    // Label1's Text from the row's property list.
    auto w = std::make_shared<SmallWindow>([](SmallWindow& w) {
        w.build({{kLabel, "Label1", w.Label1, kAt, {{"Text", "one"}}},
                 {kButton, "Button1", w.Button1, {.parent = &w.Label1, .width = 80, .height = 20}, {}}});
    });
    w->Constructor();
    EXPECT_EQ(&w->Label1(), w->RuntimeWindowControlByName(QStringLiteral("Label1")));
    EXPECT_EQ(&w->Button1(), w->RuntimeWindowControlByName(QStringLiteral("Button1")));
    EXPECT_EQ(w->Label1().Text(), QStringLiteral("one"));
    EXPECT_EQ(w->Button1().InitialParent(), &w->Label1());
}

TEST_F(WindowTest, WindowIsFixedAtItsSizeAndTitled) {
    ui::Window1& w = h.window();
    EXPECT_EQ(w.Title(), "Tallowmere");
    EXPECT_EQ(w.content()->size(), QSize(493, 557));
    // Equal minimum and maximum sizes fix the window. Its title bar offers close and minimise but
    // no maximise.
    EXPECT_EQ(w.widget()->minimumSize(), w.widget()->maximumSize());
    const Qt::WindowFlags flags = w.widget()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(WindowTest, FlagsAndStylesAsLaidOut) {
    ui::Window1& w = h.window();
    EXPECT_TRUE(w.PushButton1().Default());
    EXPECT_FALSE(w.PushButton2().Default());
    EXPECT_TRUE(w.EditField2().ReadOnly());
    EXPECT_TRUE(w.EditField6().ReadOnly());
    EXPECT_FALSE(w.EditField1().ReadOnly());
    EXPECT_EQ(w.ListBox1().ColumnCount(), 5);
    EXPECT_EQ(w.ListBox3().ColumnCount(), 2);
    EXPECT_EQ(w.ListBox1().widget()->toolTip(), "for single IP lookup");
    EXPECT_TRUE(w.StaticText13().label()->wordWrap());
    EXPECT_TRUE(w.GroupBox1().widget()->font().bold());
    for (StaticText* to : {&w.StaticText10(), &w.StaticText15()}) {
        QLabel* label = to->label();
        EXPECT_TRUE(label->font().bold()) << qPrintable(to->Name());
        // Both "TO" labels, one on each page, must share the bold font and this blue text colour.
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x38, 0x75, 0xD7)) << qPrintable(to->Name());
    }
    // The panel opens on its first page, 0.
    EXPECT_EQ(w.TabPanel1().Value(), 0);
    EXPECT_EQ(w.StaticText18().label()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

// Every control is asked about all five event names. A handler added anywhere else, or for another
// of these events on a listed control, fails the check.
TEST_F(WindowTest, OnlySevenControlsHandleEvents) {
    const std::map<QString, QString> bound = {
        {"PushButton1", "Action"}, {"PushButton3", "Action"}, {"ListBox3", "CompareRows"}, {"PushButton2", "Action"},
        {"PushButton4", "Action"}, {"Combo1", "GotFocus"},    {"ListBox4", "CompareRows"},
    };
    for (const auto& c : h.window().controls()) {
        auto it = bound.find(c->Name());
        for (const char* event : {"Action", "CompareRows", "GotFocus", "Open", "Change"})
            EXPECT_EQ(c->HasHandler(event), it != bound.end() && it->second == event) << qPrintable(c->Name()) << event;
    }
}

TEST_F(WindowTest, ControlsShowOnlyOnTheirOwnTab) {
    ui::Window1& w = h.window();
    // isVisible is true only for a widget whose window is shown, so the window is shown first.
    w.widget()->show();
    auto shown = [](const Control& c) { return c.widget()->isVisible(); };
    EXPECT_TRUE(shown(w.StaticText10()));
    EXPECT_TRUE(shown(w.ListBox3()));
    EXPECT_FALSE(shown(w.StaticText15()));
    EXPECT_FALSE(shown(w.Combo1()));
    EXPECT_TRUE(shown(w.GroupBox1()));

    // Page 1 shows the controls whose TabPanelIndex is 2, so a page number is one less than the
    // index. Controls with index 0, such as GroupBox1 and EditField1, show on both pages.
    w.TabPanel1().SetValue(1);
    EXPECT_FALSE(shown(w.StaticText10()));
    EXPECT_FALSE(shown(w.ListBox3()));
    EXPECT_TRUE(shown(w.StaticText15()));
    EXPECT_TRUE(shown(w.Combo1()));
    EXPECT_TRUE(shown(w.EditField1()));
}

TEST_F(WindowTest, HiddenListLiesBeyondTheWindowYetKeepsEveryCell) {
    ui::Window1& w = h.window();
    Listbox& list = w.ListBox1();
    // ListBox1 starts at left 531, beyond the content width of 493, and takes no focus.
    EXPECT_GE(list.widget()->geometry().left(), w.content()->width());
    EXPECT_EQ(list.widget()->focusPolicy(), Qt::NoFocus);
    list.AddRow("");
    // Seven cells are written although the list has five columns, and all seven read back. A cell
    // past them, or a row past the last, reads as empty.
    for (int c = 0; c < 7; ++c)
        list.SetCell(list.LastIndex(), c, QString::number(c));
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(list.Cell(0, c), QString::number(c));
    EXPECT_EQ(list.Cell(0, 7), "");
    EXPECT_EQ(list.Cell(1, 0), "");
}

TEST_F(WindowTest, ReturnInTheAddressFieldPressesLookupIp) {
    h.addBlocks({{"1.0.0.0", "1.0.0.255", "Australia", "AU"}});
    ui::Window1& w = h.window();
    QLineEdit* edit = w.EditField1().lineEdit();
    edit->setText("1.0.0.7");
    // Emitting returnPressed directly stands for the key press reaching the field.
    emit edit->returnPressed();
    EXPECT_EQ(w.StaticText6().Text(), "Australia (AU)");
}

// The control that holds the keyboard focus: the nearest control widget at or above it.
QString focusedControl(const Window& w) {
    // Walking up the parents maps focus held by an inner widget, such as the line edit of an
    // editable combo box, to the control that owns it.
    for (QWidget* at = QApplication::focusWidget(); at; at = at->parentWidget())
        for (const auto& c : w.controls())
            if (c->widget() == at)
                return c->Name();
    return QStringLiteral("(none)");
}

TEST_F(WindowTest, TabWalksEveryControlOnceInLayoutOrderAndArrowsStayInTheList) {
    // QApplication::focusWidget is null unless a window is active, and every key click here is
    // sent to it.
    ASSERT_TRUE(h.activate());
    ui::Window1& w = h.window();
    w.ListBox3().AddRow("Australia");
    w.ListBox3().AddRow("China");
    w.ListBox4().AddRow("1.0.0.0");
    w.ListBox4().AddRow("1.0.1.0");
    QCoreApplication::processEvents(); // the rows reach the views
    // By TabIndex: the group's controls, the tab panel and what shows on its tab, then Update DB.
    const QStringList common{"EditField1", "PushButton1", "EditField2", "TabPanel1"};
    const struct {
        int tab;
        QStringList order;
        const char* list;
    } tabs[] = {
        {0, common + QStringList{"ListBox3", "EditField3", "EditField4", "PushButton2", "PushButton3"}, "ListBox3"},
        {1, common + QStringList{"EditField6", "Combo1", "PushButton4", "ListBox4", "PushButton3"}, "ListBox4"},
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        // The page decides which page's controls join the Tab chain. EditField1 shows on both
        // pages and starts it.
        w.TabPanel1().SetValue(t.tab);
        w.EditField1().widget()->setFocus(Qt::OtherFocusReason);
        QStringList forward, back;
        for (qsizetype i = 0; i < t.order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << focusedControl(w);
        }
        // Back records the focus before each Backtab and prepends it, so an exact reverse walk
        // gives the same list as the forward one and ends on EditField1.
        for (qsizetype i = 0; i < t.order.size(); ++i) {
            back.prepend(focusedControl(w));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        }
        // Once round: forward from EditField1 ends on it, and back again.
        EXPECT_EQ(forward, t.order.mid(1) + QStringList{"EditField1"});
        EXPECT_EQ(back, t.order.mid(1) + QStringList{"EditField1"});
        EXPECT_EQ(focusedControl(w), "EditField1");

        // In the list, the arrows move the current row and keep the focus.
        auto& list = dynamic_cast<Listbox&>(*w.RuntimeWindowControlByName(QString::fromLatin1(t.list)));
        list.widget()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(list.view()->currentIndex().row(), 1);
        EXPECT_EQ(focusedControl(w), QString::fromLatin1(t.list));
    }
}

// Labels overlap fields in the layout. StaticText7, spanning x 20 to 119, overlaps EditField1,
// which starts at x 88, in a box 32 wide and 20 high at 88,128. A click there must reach the field
// and let typing land in it.
TEST_F(WindowTest, AClickWhereALabelOverlapsAFieldFocusesTheFieldAndTypingLandsThere) {
    ui::Window1& w = h.window();
    ASSERT_TRUE(h.activate());

    // Every label that overlaps a field on the same tab, found from the layout itself; the click
    // goes to the middle of the overlap, through the window as the platform delivers it.
    int overlaps = 0;
    for (const auto& field : w.controls()) {
        if (!dynamic_cast<EditField*>(field.get()) && !dynamic_cast<ComboBox*>(field.get()))
            continue;
        for (const auto& label : w.controls()) {
            if (!dynamic_cast<StaticText*>(label.get()) || label->TabPanelIndex() != field->TabPanelIndex())
                continue;
            const QRect overlap = field->widget()->geometry() & label->widget()->geometry();
            if (overlap.isEmpty())
                continue;
            ++overlaps;
            SCOPED_TRACE((label->Name() + " over " + field->Name()).toStdString());
            // A page is the field's TabPanelIndex minus one; fields with index 0 show on every
            // page, so page 0 is used for them.
            w.TabPanel1().SetValue(std::max(0, field->TabPanelIndex() - 1));
            auto* text = dynamic_cast<EditField*>(field.get());
            // An editable ComboBox holds its text in an inner QLineEdit, reached through the
            // QComboBox.
            QLineEdit* edit = text ? text->lineEdit() : qobject_cast<QComboBox*>(field->widget())->lineEdit();
            ASSERT_NE(edit, nullptr);
            // EditField6 is read-only and overlaps "Number of blocks:" only at x 145 and 146. It
            // must still take the focus, while typing leaves it empty.
            const bool readOnly = edit->isReadOnly();
            // The focus is first parked on EditField2, which no label overlaps, so the check sees
            // a change made by the click.
            w.EditField2().widget()->setFocus(Qt::OtherFocusReason);
            edit->clear();

            // Control geometry is given in the content's coordinates, and clickAt maps the point
            // from there to the top-level window.
            clickAt(w.content(), overlap.center());
            QWidget* focused = QApplication::focusWidget();
            EXPECT_TRUE(focused == edit || focused == field->widget())
                << qPrintable(focused ? focused->objectName() : "none");
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10.1.2.3"));
            EXPECT_EQ(edit->text(), readOnly ? QString() : QStringLiteral("10.1.2.3"));
        }
    }
    // "IP Address:", "Begin IP:", "End IP:", "Country:", "Number of blocks:".
    EXPECT_EQ(overlaps, 5);
}

TEST_F(WindowTest, NoLabelTakesTheMouseInEitherWindow) {
    // Triggering the menu item makes the about window, which is then found by its class name.
    h.window().HelpAbout()->Trigger();
    auto about = std::static_pointer_cast<ui::AboutWindow>(GetImplicitWindow(QStringLiteral("AboutWindow")));
    ASSERT_NE(about, nullptr);
    for (Window* window : {static_cast<Window*>(&h.window()), static_cast<Window*>(about.get())}) {
        window->widget()->show();
        for (const auto& c : window->controls()) {
            // Labels on the hidden page are skipped, since childAt passes over hidden widgets.
            if (!dynamic_cast<StaticText*>(c.get()) || !c->widget()->isVisible())
                continue;
            SCOPED_TRACE(c->Name().toStdString());
            // childAt also passes over widgets that are transparent for mouse events. A label that
            // lets the mouse through therefore yields whatever lies beneath it, or nothing, but
            // never itself.
            QWidget* hit = window->content()->childAt(c->widget()->geometry().center());
            EXPECT_NE(hit, c->widget());
        }
    }
}

// The header is grabbed as pictures and compared pixel by pixel within column 1. The arrow is what
// sorting adds to an empty heading, and the text is what the heading adds to the sorted header;
// the two boxes must not meet.
TEST_F(WindowTest, TheSortArrowLeavesEveryLetterOfANarrowHeadingClear) {
    ui::Window1& w = h.window();
    w.widget()->show();
    Listbox& list = w.ListBox3();
    for (int i = 0; i < 40; ++i) // enough rows for the scroll bar, which narrows the columns
        list.AddRow(QString::number(i));
    QCoreApplication::processEvents();
    QHeaderView* header = list.view()->horizontalHeader();
    const QStringList headings = {list.Heading(0), list.Heading(1)};

    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        const int column = 1; // "IP Blocks", 30% of the list
        const QRect section(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
        auto shot = [&](bool withText) {
            // Only the second heading is blanked, so the rest of the picture stays the same and a
            // difference comes from that heading's letters alone.
            list.model().setHeadings(withText ? headings : QStringList{headings[0], QString()});
            return header->grab().toImage();
        };
        // The pixels that differ between two pictures, within the section.
        auto differ = [&](const QImage& a, const QImage& b) {
            QRect box;
            for (int y = section.top(); y <= section.bottom(); ++y)
                for (int x = section.left(); x <= section.right(); ++x)
                    if (a.pixel(x, y) != b.pixel(x, y))
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        // Column -1 clears the sorting, so bare and plainText show the header without an arrow.
        list.SetSortedColumn(-1);
        const QImage bare = shot(false), plainText = shot(true);
        list.ClickHeading(column);
        if (descending) // a second click on the sorted heading reverses
            list.ClickHeading(column);
        EXPECT_EQ(list.SortDescending(), descending);
        const QImage arrowOnly = shot(false), arrowAndText = shot(true);

        const QRect arrow = differ(arrowOnly, bare), text = differ(arrowAndText, arrowOnly);
        ASSERT_FALSE(arrow.isEmpty());
        ASSERT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.intersects(arrow))
            << "text " << text.x() << "+" << text.width() << ", arrow " << arrow.x() << "+" << arrow.width();
        // All of the text shows, clear of the section's borders.
        const QRect unsorted = differ(plainText, bare);
        // The sorted text must match the unsorted text in width and height, so no letter was cut
        // or elided to make room for the arrow.
        EXPECT_EQ(text.width(), unsorted.width());
        EXPECT_EQ(text.height(), unsorted.height());
        // Keeping more than one pixel from each edge keeps the letters off the section's border
        // lines.
        EXPECT_GT(text.left(), section.left() + 1);
        EXPECT_LT(text.right(), section.right() - 1);
    }
}

} // namespace
