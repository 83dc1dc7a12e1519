// The main window's handlers, the menu bar and its commands, acting on a running program.
#include "support/AppHarness.h"
#include "support/TestHelpers.h"

#include "framework/ComboBox.h"
#include "framework/EditField.h"
#include "framework/Listbox.h"
#include "framework/MenuItem.h"
#include "framework/PushButton.h"
#include "framework/Runtime.h"
#include "framework/StaticText.h"
#include "framework/TabPanel.h"
#include "ui/AboutWindow.h"
#include "ui/MenuBar1.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The empty text a result list shows when a lookup finds no rows.
const QString kNotInDatabase = QStringLiteral("...not in database...");
// The text the failing query in the combo test shows, once the blocks table has been dropped.
const QString kNoSuchTable = QStringLiteral("Database Error: 1\n\nno such table: ips");

// Names sort by the user's language; a test names one for its span.
struct ScopedLocale {
    // Members are built before the constructor body runs, so this captures the default locale
    // before setDefault replaces it. The destructor then puts it back.
    const QLocale kept; // the default before
    explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(kept); }
};

// Each test gets a fresh harness, started in SetUp before the test body runs.
class Handlers : public ::testing::Test {
protected:
    void SetUp() override { h.start(); }

    ui::Window1& w() { return h.window(); }

    // Blocks in address order; 0.0.0.0 lies in none of them.
    void addCountryBlocks() {
        h.addBlocks({
            {"1.0.0.0", "1.0.0.255", "Australia", "AU"},
            {"2.0.0.0", "2.0.0.255", "France", "FR"},
            {"3.0.0.0", "3.255.255.255", "United States", "US"},
            {"4.0.0.0", "4.0.0.255", "Australia", "AU"},
            {"5.0.0.0", "5.0.0.255", "Côte d'Ivoire", "CI"},
            {"222.0.0.0", "222.255.255.255", "China", "CN"},
        });
    }

    // Types into the focused widget key by key; letters outside ASCII come as their text.
    static void type(const QString& text) {
        // ASCII goes through keyClick as a character. Any other character goes as a key event with
        // Key_unknown and the character as its text, so that "ô" still reaches the field.
        for (QChar ch : text)
            if (ch.unicode() < 128)
                QTest::keyClick(QApplication::focusWidget(), char(ch.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
    }

    // Moves the keyboard focus into the field, as a click does.
    void focus(QWidget* widget, Qt::FocusReason reason = Qt::MouseFocusReason) {
        // The focus reason matters, because the combo's handler reacts to some reasons and not to
        // others. The assert stops the test if the focus did not land, for instance when the
        // window is not active.
        widget->setFocus(reason);
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }

    AppHarness h;
};

TEST_F(Handlers, LookupRangeTakesTheEndFieldFirstAndPassesTextsUnchanged) {
    addCountryBlocks();
    const Listbox& list = w().ListBox3();

    // The fields as the window opens: every block from 0.0.0.0 up to 222.255.255.255.
    w().PushButton2().Push();
    EXPECT_EQ(rows(list), (QStringList{"Australia|2", "China|1", "Côte d'Ivoire|1", "France|1", "United States|1"}));

    const struct {
        const char* end;   // EditField4
        const char* begin; // EditField3
        QStringList expected;
    } cases[] = {
        {"0.0.0.0", "222.255.255.255", {}}, // the opening values swapped: the range runs backwards
        {"3.0.0.1", "2.0.0.7", {"France|1", "United States|1"}},
        {"2.0.0.7", "3.0.0.1", {}},
        {"", "", {}},
        {"", "1.0.0.1", {}},
        {"not an address", "either", {}},
    };
    // Each case sets both fields, then clears the time field. That way the query-time check can
    // only pass if this push wrote a new time.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.end) + " / " + c.begin);
        w().EditField4().SetText(QString::fromUtf8(c.end));
        w().EditField3().SetText(QString::fromUtf8(c.begin));
        w().qtime().SetText(QString());
        w().PushButton2().Push();

        EXPECT_EQ(rows(list), c.expected);
        // The "not in database" text is set only when a lookup finds nothing, and it is cleared
        // when rows come back.
        EXPECT_EQ(list.EmptyText(), c.expected.isEmpty() ? kNotInDatabase : QString());
        EXPECT_TRUE(isQueryTime(w().qtime().Text())) << w().qtime().Text().toStdString();
        // The handler leaves both fields as typed: it neither trims nor rewrites invalid text.
        EXPECT_EQ(w().EditField4().Text(), QString::fromUtf8(c.end));
        EXPECT_EQ(w().EditField3().Text(), QString::fromUtf8(c.begin));
    }
    // Even text that is not an address raises no message box.
    EXPECT_EQ(h.dialogs->messages, QStringList());
}

TEST_F(Handlers, LookupBlocksPassesTheComboTextAsItIsEvenEmpty) {
    addCountryBlocks();
    // A block with an empty name, which the empty combo text finds in the first case.
    h.addBlocks({{"9.0.0.0", "9.0.0.255", "", ""}}); // a block without a country name
    const struct {
        const char* text;
        const char* count;
        QStringList expected;
    } cases[] = {
        {"", "1", {"9.0.0.0|9.0.0.255"}},
        {"Australia", "2", {"1.0.0.0|1.0.0.255", "4.0.0.0|4.0.0.255"}},
        {"Côte d'Ivoire", "1", {"5.0.0.0|5.0.0.255"}},
        {"australia", "0", {}},
        {" Australia", "0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        w().Combo1().SetText(QString::fromUtf8(c.text));
        w().PushButton4().Push();
        // EditField6 shows how many blocks were found.
        EXPECT_EQ(w().EditField6().Text(), QString::fromLatin1(c.count));
        EXPECT_EQ(rows(w().ListBox4()), c.expected);
        EXPECT_EQ(w().ListBox4().EmptyText(), c.expected.isEmpty() ? kNotInDatabase : QString());
    }
    EXPECT_EQ(h.dialogs->messages, QStringList());
}

TEST_F(Handlers, UpdateDbShowsItsNoteBeforeTheFileDialogThenImports) {
    const QString csv =
        h.folder.write(QStringLiteral("blocks.csv"),
                       "\"1.0.0.0\",\"1.0.0.255\",\"16777216\",\"16777471\",\"AU\",\"Australia\"\n"
                       "\"1.0.1.0\",\"1.0.3.255\",\"16777472\",\"16778239\",\"KR\",\"Korea, Republic of\"\n");
    h.dialogs->nextOpenFile(csv);
    std::vector<size_t> dialogsBeforeMessage;
    // Records how many open-file dialogs had run when each message appeared. A 0 therefore proves
    // that the note came before the dialog.
    h.dialogs->onMessage = [&](const QString&) { dialogsBeforeMessage.push_back(h.dialogs->openFileFilters.size()); };
    ASSERT_TRUE(w().PushButton3().Enabled());

    w().PushButton3().Push();

    ASSERT_EQ(h.dialogs->messages.size(), 1);
    EXPECT_TRUE(h.dialogs->messages[0].startsWith(u"You can select the latest vendor CSV data from "))
        << h.dialogs->messages[0].toStdString();
    EXPECT_EQ(dialogsBeforeMessage, std::vector<size_t>{0});
    EXPECT_EQ(h.dialogs->openFileFilters.size(), 1u);
    // Reading the names in id order checks that rows are stored in the order of the file.
    auto rs = h.db().SQLSelect(QStringLiteral("select group_concat(c, '/') from (select c from ips order by id)"));
    EXPECT_EQ(rs->IdxField(1).StringValue(), QStringLiteral("Australia/Korea, Republic of"));
    EXPECT_FALSE(w().PushButton3().Enabled());
}

// With no blocks stored, focusing the box finds no names. No error is shown, and the typed text
// stays as it was.
TEST_F(Handlers, ComboGotFocusOnAnEmptyDatabaseKeepsTheTextAndNoList) {
    ComboBox& box = w().Combo1();
    box.SetText(QStringLiteral("Fra"));
    // Calls the handler directly, without any real focus change.
    w().Combo1_GotFocus();
    EXPECT_EQ(box.ListCount(), 0);
    EXPECT_EQ(box.Text(), QStringLiteral("Fra"));
    EXPECT_EQ(h.dialogs->messages, QStringList());
}

TEST_F(Handlers, ComboGotFocusListsEachCountryOnceAndKeepsTypedText) {
    addCountryBlocks();
    const QStringList countries = {"Australia", "China", "Côte d'Ivoire", "France", "United States"};
    ComboBox& box = w().Combo1();
    // Each text, including the empty one and one that is no country, must survive the refill.
    for (const QString typed : {"Atlantis", "", "Fr", "China"}) {
        SCOPED_TRACE(typed.toStdString());
        box.SetText(typed);
        // Two calls in a row check that a refill replaces the list rather than adding to it.
        w().Combo1_GotFocus();
        w().Combo1_GotFocus();
        EXPECT_EQ(entries(box), countries);
        EXPECT_EQ(box.Text(), typed);
    }

    // The same through the real widget: the user clicks into the box, then tabs into it, which
    // selects the text put back.
    ASSERT_TRUE(h.activate());
    // The box is on the second tab; it must be shown before it can take the focus.
    w().TabPanel1().SetValue(1);
    box.SetText(QStringLiteral("Atlantis"));
    for (Qt::FocusReason reason : {Qt::MouseFocusReason, Qt::TabFocusReason}) {
        // Moving the focus out first makes the next focus a real move into the box.
        focus(w().EditField1().widget());
        focus(box.widget(), reason);
        EXPECT_EQ(entries(box), countries);
        EXPECT_EQ(box.Text(), QStringLiteral("Atlantis"));
    }
    // Only the last round came in by Tab, which selects the whole text in the box's line edit.
    EXPECT_EQ(box.comboBox()->lineEdit()->selectedText(), QStringLiteral("Atlantis"));
    EXPECT_EQ(h.dialogs->messages, QStringList());
}

// Only the last two reasons leave the list unfilled: the focus coming back with the window and the
// focus coming back from a popup.
TEST_F(Handlers, ComboGotFocusFiresOnlyWhenTheUserMovesIn) {
    addCountryBlocks();
    ASSERT_TRUE(h.activate());
    w().TabPanel1().SetValue(1);
    ComboBox& box = w().Combo1();
    const struct {
        Qt::FocusReason reason;
        bool fills;
    } cases[] = {
        {Qt::MouseFocusReason, true},    {Qt::TabFocusReason, true},   {Qt::BacktabFocusReason, true},
        {Qt::ShortcutFocusReason, true}, {Qt::OtherFocusReason, true}, {Qt::ActiveWindowFocusReason, false},
        {Qt::PopupFocusReason, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.reason));
        focus(w().EditField1().widget());
        // Empties the list, so that a count of 5 can only come from this focus change.
        box.DeleteAllRows();
        focus(box.widget(), c.reason);
        EXPECT_EQ(box.ListCount(), c.fills ? 5 : 0);
    }
}

// Hiding the focused control hands the focus to another widget. If it reached the box, the list
// would fill and the count would not stay 0.
TEST_F(Handlers, SwitchingTabsNeverMovesTheFocusIntoTheBox) {
    // A focused control that its tab hides hands the focus on along the keyboard order; the box
    // must not be the one that takes it.
    addCountryBlocks();
    ASSERT_TRUE(h.activate());
    ComboBox& box = w().Combo1();
    auto* tabs = qobject_cast<QTabWidget*>(w().TabPanel1().widget());
    Control* const firstTab[] = {&w().EditField3(), &w().EditField4(), &w().PushButton2(), &w().ListBox3()};
    for (Control* control : firstTab) {
        SCOPED_TRACE(control->Name().toStdString());
        // Resets to the first tab so that each control starts from the same state.
        tabs->setCurrentIndex(0);
        focus(control->widget());
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        ASSERT_TRUE(box.widget()->isVisible());
        EXPECT_NE(QApplication::focusWidget(), box.widget());
        EXPECT_EQ(box.ListCount(), 0);
    }
}

TEST_F(Handlers, ComboGotFocusWithAFailingQueryShowsTheEngineMessageOncePerFocus) {
    addCountryBlocks();
    ComboBox& box = w().Combo1();
    w().Combo1_GotFocus();
    // Five names fill the list before the table is dropped, so the later count of 0 shows the list
    // was emptied.
    ASSERT_EQ(box.ListCount(), 5);
    h.db().SQLExecute(QStringLiteral("drop table ips"));
    box.SetText(QStringLiteral("France"));

    w().Combo1_GotFocus();
    // Exactly one message per focus, with the engine's text.
    EXPECT_EQ(h.dialogs->messages, QStringList{kNoSuchTable});
    EXPECT_EQ(box.ListCount(), 0);
    EXPECT_EQ(box.Text(), QStringLiteral("France"));

    // Through the real widget, with the message box taking the focus away as a modal box does:
    // the focus that comes back with the window must not ask again.
    ASSERT_TRUE(h.activate());
    w().TabPanel1().SetValue(1);
    focus(w().EditField1().widget());
    QWidget messageBox;
    // Imitates a modal box: another window takes the activation, then the main window gets it
    // back. That return puts the focus back into the box, and it must not raise a second message.
    h.dialogs->onMessage = [&](const QString&) {
        messageBox.show();
        messageBox.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&messageBox));
        messageBox.hide();
        w().widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w().widget()));
        ASSERT_EQ(QApplication::focusWidget(), box.widget());
    };
    // One message already came from the direct call, so round n expects n messages in all.
    for (int round = 2; round <= 3; ++round) {
        focus(w().EditField1().widget());
        focus(box.widget(), Qt::TabFocusReason);
        // Lets any focus event that is still queued run before counting the messages.
        QCoreApplication::processEvents();
        EXPECT_EQ(h.dialogs->messages.size(), round);
        EXPECT_EQ(h.dialogs->messages.last(), kNoSuchTable);
        EXPECT_EQ(box.ListCount(), 0);
    }
}

TEST_F(Handlers, TypedCountryReachesTheLookupLetterForLetter) {
    addCountryBlocks();
    ASSERT_TRUE(h.activate());
    w().TabPanel1().SetValue(1);
    ComboBox& box = w().Combo1();
    const struct {
        const char* typed;
        const char* looked; // the box's text when "Lookup Blocks" runs
        const char* count;
    } cases[] = {
        {"united states", "united states", "0"},
        {"United States", "United States", "1"},
        {"australia", "australia", "0"},
        {"uni", "uni", "0"},
        // Completion still offers the stored name that begins with the typed letters.
        {"Uni", "United States", "1"},
        {"Côte d'Ivoire", "Côte d'Ivoire", "1"},
        {"Atlantis", "Atlantis", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clickAt(box.widget());
        ASSERT_EQ(QApplication::focusWidget(), box.widget());
        ASSERT_EQ(box.ListCount(), 5);
        // Ctrl+A selects the old text, so the typing replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        type(QString::fromUtf8(c.typed));
        QString looked;
        // The installed handler captures the box's text at the moment the action runs. It then
        // calls the window's own handler, so the count still comes from the real lookup.
        w().PushButton4().InstallInstanceEventHandler(QStringLiteral("Action"), ActionHandler([&] {
                                                          looked = box.Text();
                                                          w().PushButton4_Action();
                                                      }));
        clickAt(w().PushButton4().widget());
        EXPECT_EQ(looked, QString::fromUtf8(c.looked));
        EXPECT_EQ(box.Text(), QString::fromUtf8(c.looked));
        EXPECT_EQ(w().EditField6().Text(), QString::fromLatin1(c.count));
    }
    EXPECT_EQ(h.dialogs->messages, QStringList());
}

TEST_F(Handlers, CountryDropDownOpensAtTheNameInTheBox) {
    addCountryBlocks();
    ASSERT_TRUE(h.activate());
    w().TabPanel1().SetValue(1);
    ComboBox& box = w().Combo1();
    const struct {
        const char* typed;
        const char* marked; // the row marked when the list opens; empty for none
    } cases[] = {
        {"France", "France"}, {"Fr", "France"}, {"China", "China"}, {"china", ""}, {"Atlantis", ""}, {"", ""},
    };
    for (bool refilled : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (refilled ? ", refilled" : ", as typed"));
            clickAt(box.widget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            type(QString::fromUtf8(c.typed));
            if (refilled) {
                // Away and back: the list is filled anew around the text in the box.
                clickAt(w().PushButton4().widget());
                clickAt(box.widget());
                ASSERT_EQ(box.ListCount(), 5);
            }
            // Kept so that the check after Escape can show the text was left as it was.
            const QString text = box.Text();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
            QAbstractItemView* popup = box.comboBox()->view();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
            QStringList marked;
            for (const QModelIndex& index : popup->selectionModel()->selectedIndexes())
                marked << index.data().toString();
            const QString expected = QString::fromUtf8(c.marked);
            EXPECT_EQ(marked, expected.isEmpty() ? QStringList() : QStringList{expected});
            EXPECT_EQ(box.ListIndex(), expected.isEmpty() ? -1 : box.comboBox()->findText(expected));
            // Escape closes the list without choosing, so the typed text must remain.
            QTest::keyClick(popup, Qt::Key_Escape);
            EXPECT_FALSE(popup->isVisible());
            EXPECT_EQ(box.Text(), text);
        }
    }
}

TEST_F(Handlers, CountryDropDownIsAsWideAsItsLongestNameWithinTheScreen) {
    // More names than the list shows at once, so it scrolls; the longest is far wider than the box.
    std::vector<AppHarness::Block> blocks;
    const QString longest = QStringLiteral("South Georgia and the South Sandwich Islands");
    for (const QString& name :
         {QStringLiteral("Antigua and Barbuda"), QStringLiteral("Korea, Democratic People's Republic of"), longest})
        blocks.push_back({"", "", name, "XX"});
    // Thirty more names, "Country 00" to "Country 29", padded to two digits so they sort in number
    // order.
    for (int i = 0; i < 30; ++i)
        blocks.push_back({"", "", QStringLiteral("Country %1").arg(i, 2, 10, QLatin1Char('0')), "XX"});
    for (size_t i = 0; i < blocks.size(); ++i)
        blocks[i].bi = blocks[i].ei = QStringLiteral("1.0.%1.0").arg(i);
    h.addBlocks(blocks);
    ASSERT_TRUE(h.activate());
    w().TabPanel1().SetValue(1);
    ComboBox& box = w().Combo1();
    QAbstractItemView* popup = box.comboBox()->view();
    const int screenWidth = box.widget()->screen()->availableGeometry().width();

    auto openList = [&] {
        clickAt(box.widget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        return QTest::qWaitForWindowExposed(popup->window());
    };
    ASSERT_TRUE(openList());
    const int row = box.comboBox()->findText(longest);
    ASSERT_GE(row, 0);
    // The width the longest row needs; the list's viewport must be at least that wide.
    const int needed = popup->sizeHintForIndex(popup->model()->index(row, 0)).width();
    EXPECT_GT(needed, box.widget()->width());
    EXPECT_GE(popup->viewport()->width(), needed);
    EXPECT_LE(popup->window()->width(), screenWidth);
    QTest::keyClick(popup, Qt::Key_Escape);

    // A name wider than the screen: the list stops at the screen's width.
    h.addBlocks({{"2.0.0.0", "2.0.0.0", QString(400, u'W'), "XX"}});
    clickAt(w().PushButton4().widget());
    ASSERT_TRUE(openList());
    EXPECT_GT(popup->window()->width(), needed);
    EXPECT_LE(popup->window()->width(), screenWidth);
    QTest::keyClick(popup, Qt::Key_Escape);
}

TEST_F(Handlers, ReturnInATextFieldPushesLookupIpOnce) {
    ASSERT_TRUE(h.activate());
    int pushes = 0;
    PushButton& lookup = w().PushButton1();
    // The installed handler only counts, so no lookup runs.
    lookup.InstallInstanceEventHandler(QStringLiteral("Action"), ActionHandler([&] { ++pushes; }));
    const struct {
        Control* field;
        int tab;
        Qt::Key key;
        bool enabled;
        int expected;
    } cases[] = {
        {&w().EditField1(), 0, Qt::Key_Return, true, 1},  {&w().EditField1(), 0, Qt::Key_Enter, true, 1},
        {&w().EditField3(), 0, Qt::Key_Return, true, 1},  {&w().Combo1(), 1, Qt::Key_Return, true, 1},
        {&w().EditField1(), 0, Qt::Key_Return, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field->Name().toStdString());
        w().TabPanel1().SetValue(c.tab);
        lookup.SetEnabled(c.enabled);
        focus(c.field->widget());
        // Reset after the focus change, so that only the key press is counted.
        pushes = 0;
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(pushes, c.expected);
    }
}

TEST_F(Handlers, CompareRowsOrdersEachKindOfCellByItsOwnRule) {
    // Names follow the locale; the test names one so that it reads the same on every machine.
    const ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    // result 1: the first cell sorts after the second; -1 otherwise, also for equal values.
    const struct {
        const char* first;
        const char* second;
        int result;
    } cases[] = {
        // Numbers, as numbers.
        {"10", "9", 1},
        {"9", "10", -1},
        {"2.5", "2", 1},
        {"-3", "2", -1},
        {"5", "5", -1},
        {"2", "2.0", -1},
        {"2.0", "2", -1},
        {"007", "7", -1},
        {".5", "0.4", 1},
        // Dotted addresses, by their address number.
        {"67.153.63.200", "67.89.0.0", 1},
        {"67.89.0.0", "67.153.63.200", -1},
        {"1.10.0.0", "1.9.0.0", 1},
        {"255.255.255.255", "0.0.0.0", 1},
        {"10.0.0.1", "10.0.0.1", -1},
        {"010.0.0.1", "10.0.0.1", -1},
        // Names, as a desktop list sorts them.
        {"xyz", "abc", 1},
        {"abc", "xyz", -1},
        {"australia", "Australia", -1},
        {"Australia", "australia", -1},
        {"Zimbabwe", "Åland Islands", 1},
        {"Costa Rica", "Côte d'Ivoire", -1},
        {"Côte d'Ivoire", "Croatia", -1},
        {"Korea, Republic of", "Korea, Democratic People's Republic of", 1},
        {"Block 10", "Block 9", 1},
        // Mixed: empty cells, then numbers, then addresses, then other text.
        {"abc", "1", 1},
        {"1", "abc", -1},
        {"1.2.3.4", "999", 1},
        {"999", "1.2.3.4", -1},
        {"1.2.3.4", "abc", -1},
        {"0", "", 1},
        {"", "0", -1},
        {"", "", -1},
        {"-3", "", 1},
        // Almost numbers or addresses are text.
        {"256.0.0.1", "1.0.0.0", 1},
        {"1.2.3", "9.9.9.9", 1},
        {"1.2.3.4.5", "9.9.9.9", 1},
        {"1.2.3.", "9.9.9.9", 1},
        {"1.2.3.4 ", "9.9.9.9", 1},
        {" 5", "6", 1},
        {"1e3", "2", 1},
        {"1..2", "3", 1},
        {"-", "3", 1},
    };
    // Both lists are run through the same cases, so their handlers must order cells alike.
    const struct {
        Listbox& list;
        bool (ui::Window1::*compareRows)(const Listbox&, int, int, int, int&);
    } lists[] = {{w().ListBox3(), &ui::Window1::ListBox3_CompareRows},
                 {w().ListBox4(), &ui::Window1::ListBox4_CompareRows}};
    for (const auto& l : lists) {
        Listbox& list = l.list;
        for (const auto& c : cases) {
            SCOPED_TRACE(list.Name().toStdString() + ": \"" + c.first + "\" vs \"" + c.second + "\"");
            list.DeleteAllRows();
            // Both rows get the cell in column 1, and the handler compares rows 0 and 1 on that
            // column.
            for (const char* cell : {c.first, c.second}) {
                list.AddRow(QStringLiteral("row"));
                list.SetCell(list.LastIndex(), 1, QString::fromUtf8(cell));
            }
            int result = 0;
            const bool handled = (w().*l.compareRows)(list, 0, 1, 1, result);
            EXPECT_TRUE(handled);
            EXPECT_EQ(result, c.result);
        }
    }

    // The names follow the user's language: Swedish puts Å after Z. The C locale names none, and
    // names then sort in the common order rather than by code.
    const struct {
        QLocale locale;
        int result;
    } locales[] = {{QLocale(QLocale::Swedish, QLocale::Sweden), -1}, {QLocale::c(), 1}};
    Listbox& list = w().ListBox3();
    for (const auto& l : locales) {
        SCOPED_TRACE(l.locale.name().toStdString());
        // Set directly; the ScopedLocale above restores the default when the test ends.
        QLocale::setDefault(l.locale);
        list.DeleteAllRows();
        list.AddRow(QStringLiteral("Zimbabwe"));
        list.AddRow(QStringLiteral("Åland Islands"));
        int result = 0;
        // Column 0, the text given to AddRow.
        w().ListBox3_CompareRows(list, 0, 1, 0, result);
        EXPECT_EQ(result, l.result);
    }
}

TEST_F(Handlers, ClickingAHeadingSortsByThatColumnAndASecondClickReverses) {
    const ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(h.activate());
    using Rows = std::vector<std::pair<const char*, const char*>>;
    // Mixed case and accents check the name order: Åland sorts as an A and comes first in English.
    const Rows countries = {{"United States", "10"}, {"côte d'Ivoire", "2"}, {"Åland Islands", "9"},
                            {"Zimbabwe", "2"},       {"Costa Rica", "100"},  {"australia", "2"}};
    // Blocks of one country; the second to last spans the others, so its end sorts last.
    const Rows blocks = {{"67.89.0.0", "67.89.255.255"},     {"9.0.0.0", "9.255.255.255"},
                         {"67.153.63.200", "67.153.63.255"}, {"1.10.0.0", "1.10.0.255"},
                         {"1.9.0.0", "200.1.0.255"},         {"10.0.0.0", "10.0.0.255"}};
    const struct {
        Listbox& list;
        int tab;
        const Rows& cells;
        int column;
        QStringList ascending;
        QStringList descending; // equal values keep the order they had
    } cases[] = {
        {w().ListBox3(),
         0,
         countries,
         0,
         {"Åland Islands|9", "australia|2", "Costa Rica|100", "côte d'Ivoire|2", "United States|10", "Zimbabwe|2"},
         {"Zimbabwe|2", "United States|10", "côte d'Ivoire|2", "Costa Rica|100", "australia|2", "Åland Islands|9"}},
        {w().ListBox3(),
         0,
         countries,
         1,
         {"côte d'Ivoire|2", "Zimbabwe|2", "australia|2", "Åland Islands|9", "United States|10", "Costa Rica|100"},
         {"Costa Rica|100", "United States|10", "Åland Islands|9", "côte d'Ivoire|2", "Zimbabwe|2", "australia|2"}},
        {w().ListBox4(),
         1,
         blocks,
         0,
         {"1.9.0.0|200.1.0.255", "1.10.0.0|1.10.0.255", "9.0.0.0|9.255.255.255", "10.0.0.0|10.0.0.255",
          "67.89.0.0|67.89.255.255", "67.153.63.200|67.153.63.255"},
         {"67.153.63.200|67.153.63.255", "67.89.0.0|67.89.255.255", "10.0.0.0|10.0.0.255", "9.0.0.0|9.255.255.255",
          "1.10.0.0|1.10.0.255", "1.9.0.0|200.1.0.255"}},
        {w().ListBox4(),
         1,
         blocks,
         1,
         {"1.10.0.0|1.10.0.255", "9.0.0.0|9.255.255.255", "10.0.0.0|10.0.0.255", "67.89.0.0|67.89.255.255",
          "67.153.63.200|67.153.63.255", "1.9.0.0|200.1.0.255"},
         {"1.9.0.0|200.1.0.255", "67.153.63.200|67.153.63.255", "67.89.0.0|67.89.255.255", "10.0.0.0|10.0.0.255",
          "9.0.0.0|9.255.255.255", "1.10.0.0|1.10.0.255"}},
    };
    for (const auto& c : cases) {
        Listbox& list = c.list;
        SCOPED_TRACE((list.Name() + ": " + list.Heading(c.column)).toStdString());
        w().TabPanel1().SetValue(c.tab);
        list.DeleteAllRows();
        // Clears any earlier sort, so the first click sorts ascending and the rows start in
        // insertion order.
        list.SetSortedColumn(-1);
        for (const auto& [first, second] : c.cells) {
            list.AddRow(QString::fromUtf8(first));
            list.SetCell(list.LastIndex(), 1, QString::fromUtf8(second));
        }
        // Lets the header lay out, so that the section positions used below are final.
        QCoreApplication::processEvents();

        QHeaderView* header = list.view()->horizontalHeader();
        ASSERT_TRUE(header->isVisible());
        // The middle of the column's heading, in header-viewport coordinates.
        const QPoint middle(header->sectionViewportPosition(c.column) + header->sectionSize(c.column) / 2,
                            header->height() / 2);
        clickAt(header->viewport(), middle);
        EXPECT_EQ(rows(list), c.ascending);
        EXPECT_EQ(header->sortIndicatorSection(), c.column);
        EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
        clickAt(header->viewport(), middle);
        EXPECT_EQ(rows(list), c.descending);
        EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    }
}

TEST_F(Handlers, MenuBarHoldsTheThreeMenusAsBuilt) {
    auto bar = MenuBar1();
    EXPECT_EQ(App()->MenuBar(), bar);
    EXPECT_EQ(w().MenuBar(), bar);
    // Three menus holding one, six and one items; the six include the separator.
    ASSERT_EQ(bar->Count(), 3);
    EXPECT_EQ(bar->Item(0)->Count(), 1);
    EXPECT_EQ(bar->Item(1)->Count(), 6);
    EXPECT_EQ(bar->Item(2)->Count(), 1);

    const struct {
        const char* name;
        const char* parent;
        const char* text;
        QKeySequence keys;
    } items[] = {
        {"FileMenu", "", "&File", {}},
        {"FileQuit", "FileMenu", "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"EditMenu", "", "&Edit", {}},
        {"EditUndo", "EditMenu", "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"UntitledMenu0", "EditMenu", "-", {}},
        {"EditCut", "EditMenu", "Cut", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"EditCopy", "EditMenu", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"EditPaste", "EditMenu", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"EditClear", "EditMenu", "Clear", {}},
        {"HelpMenu", "", "Help", {}},
        {"HelpAbout", "HelpMenu", "About", {}},
    };
    for (const auto& e : items) {
        const QString name = QString::fromLatin1(e.name);
        SCOPED_TRACE(e.name);
        auto item = bar->Lookup(name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Name(), name);
        EXPECT_EQ(item->Text(), QString::fromLatin1(e.text));
        // Top-level menus are the entries with an empty parent.
        const bool isMenu = *e.parent == 0;
        // Child finds only menus, so it is null for every plain item.
        EXPECT_EQ(bar->Child(name) != nullptr, isMenu);
        if (isMenu) {
            EXPECT_EQ(item->menu()->title(), QString::fromLatin1(e.text));
        } else {
            EXPECT_EQ(bar->Child(QString::fromLatin1(e.parent))->Child(name), item);
            EXPECT_EQ(item->action()->shortcut(), e.keys);
            // Only the item whose text is "-" is a separator.
            EXPECT_EQ(item->action()->isSeparator(), name == u"UntitledMenu0");
        }
    }
    EXPECT_NE(w().HelpAbout(), nullptr);
    EXPECT_NE(w().FileQuit(), nullptr);
    // Neither a second separator nor a Close command exists.
    EXPECT_EQ(w().UntitledMenu1(), nullptr);
    EXPECT_EQ(bar->Lookup(QStringLiteral("UntitledMenu1")), nullptr);
    EXPECT_EQ(bar->Lookup(QStringLiteral("FileClose")), nullptr);

    // The window shows the same three menus.
    QStringList titles;
    for (QAction* a : w().widget()->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "Help"}));
}

TEST_F(Handlers, ChoosingAboutOpensTheOneAboutWindow) {
    auto aboutWindows = [] {
        int n = 0;
        // Counts the open windows whose class is AboutWindow.
        for (const auto& w : OpenWindows())
            n += w->ClassName() == u"AboutWindow";
        return n;
    };
    EXPECT_EQ(aboutWindows(), 0);
    w().HelpAbout()->Trigger();
    EXPECT_EQ(aboutWindows(), 1);
    auto first = GetImplicitWindow(QStringLiteral("AboutWindow"));
    // The second trigger goes through the menu's action. It must bring back the same window rather
    // than open another one.
    w().HelpAbout()->action()->trigger(); // as the menu does
    EXPECT_EQ(aboutWindows(), 1);
    EXPECT_EQ(GetImplicitWindow(QStringLiteral("AboutWindow")), first);
    EXPECT_TRUE(first->widget()->isVisible());
    EXPECT_FALSE(QuitRequested());
}

TEST(Quitting, ClosingTheMainWindowQuitsWithStatusZero) {
    // A fresh harness for each round: once with only the main window open, once with About open as
    // well.
    for (bool aboutOpen : {false, true}) {
        SCOPED_TRACE(aboutOpen);
        AppHarness run;
        run.start();
        if (aboutOpen)
            run.window().HelpAbout()->Trigger();
        ASSERT_EQ(GetImplicitWindow(QStringLiteral("AboutWindow")) != nullptr, aboutOpen);
        ASSERT_FALSE(QuitRequested());
        run.window().Close();
        EXPECT_TRUE(QuitRequested());
        EXPECT_EQ(run.stop(), 0);
    }
}

TEST(Quitting, QuitItemRequestsTheQuitWithStatusZero) {
    enum class Way { Trigger, MenuAction, Keys, KeysInTheAboutWindow };
    for (Way way : {Way::Trigger, Way::MenuAction, Way::Keys, Way::KeysInTheAboutWindow}) {
        SCOPED_TRACE(int(way));
        AppHarness run;
        run.start();
        if (way == Way::Trigger) {
            run.window().FileQuit()->Trigger();
        } else if (way == Way::MenuAction) {
            run.window().FileQuit()->action()->trigger();
        } else if (way == Way::Keys) {
            ASSERT_TRUE(run.activate());
            QTest::keyClick(run.window().EditField1().widget(), Qt::Key_Q, Qt::ControlModifier);
        } else {
            ASSERT_TRUE(run.activate());
            run.window().HelpAbout()->Trigger();
            QWidget* about = GetImplicitWindow(QStringLiteral("AboutWindow"))->widget();
            ASSERT_TRUE(QTest::qWaitForWindowActive(about));
            ASSERT_FALSE(QuitRequested());
            // The key goes to the About window, so the shortcut must also work while that window
            // is active.
            QTest::keyClick(about->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
        }
        EXPECT_TRUE(QuitRequested());
        EXPECT_EQ(run.stop(), 0);
    }
}

TEST_F(Handlers, EditMenuEnablesOnlyWhatCanActOnTheFocusedField) {
    ASSERT_TRUE(h.activate());
    // Text on the clipboard makes Paste possible wherever a field can take it.
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    EditField& typed = w().EditField1();
    EditField& shown = w().EditField2(); // read-only
    typed.SetText(QStringLiteral("abc"));
    shown.SetText(QStringLiteral("abc"));
    const std::shared_ptr<MenuItem> items[] = {w().EditUndo(), w().EditCut(), w().EditCopy(), w().EditPaste(),
                                               w().EditClear()};
    const struct {
        const char* where;
        QWidget* focused;
        bool select;
        QStringList enabled;
    } cases[] = {
        {"no text field", w().PushButton1().widget(), false, {}},
        {"field, no selection", typed.widget(), false, {"EditPaste"}},
        {"field, selection", typed.widget(), true, {"EditCut", "EditCopy", "EditPaste", "EditClear"}},
        {"read-only field, selection", shown.widget(), true, {"EditCopy"}},
    };
    QMenu* menu = w().EditMenu()->menu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        focus(c.focused);
        if (auto* edit = qobject_cast<QLineEdit*>(c.focused))
            c.select ? edit->selectAll() : edit->deselect();
        // Enabling is checked while the menu is open, which is when it matches the focused field.
        menu->popup(w().widget()->mapToGlobal(QPoint(10, 10)));
        QStringList enabled;
        for (const auto& item : items)
            if (item->action()->isEnabled())
                enabled << item->Name();
        menu->hide();
        EXPECT_EQ(enabled, c.enabled);
    }
    // About is always enabled, whatever has the focus.
    w().HelpMenu()->menu()->popup(QPoint(10, 10));
    EXPECT_TRUE(w().HelpAbout()->action()->isEnabled());
    w().HelpMenu()->menu()->hide();
}

TEST_F(Handlers, TheEditMenuSeparatorIsALineWithoutText) {
    ASSERT_TRUE(h.activate());
    QMenu* menu = w().EditMenu()->menu();
    menu->popup(w().widget()->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* separator = w().UntitledMenu0()->action();
    ASSERT_TRUE(separator->isSeparator());
    const QRect area = menu->actionGeometry(separator);
    const QImage shot = menu->grab().toImage();
    menu->hide();
    ASSERT_FALSE(area.isEmpty());

    // A separator is drawn as one or two rows of a line; a text beside it would mark more rows
    // and stop short of the line's full length.
    const QRgb background = shot.pixel(area.left() + 1, area.top());
    int markedRows = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int marked = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            marked += shot.pixel(x, y) != background;
        // Counts a row once if any pixel in it differs from the background.
        markedRows += marked > 0;
    }
    EXPECT_GE(markedRows, 1);
    EXPECT_LE(markedRows, 2);
    EXPECT_EQ(w().UntitledMenu0()->Text(), QStringLiteral("-"));
}

TEST_F(Handlers, EditCommandsActOnTheFocusedTextField) {
    ASSERT_TRUE(h.activate());
    const struct {
        std::shared_ptr<MenuItem> item;
        const char* clipboardBefore;
        const char* text;
        const char* clipboardAfter;
    } cases[] = {
        {w().EditCopy(), "old", "hello world", "hello"},
        {w().EditCut(), "old", " world", "hello"},
        {w().EditPaste(), "XY", "XY world", "XY"},
        {w().EditClear(), "old", " world", "old"},
    };
    QLineEdit* field = w().EditField1().lineEdit();
    QLineEdit* comboField = w().Combo1().comboBox()->lineEdit();
    for (bool inCombo : {false, true}) {
        if (inCombo)
            w().TabPanel1().SetValue(1);
        QWidget* target = inCombo ? w().Combo1().widget() : field;
        QLineEdit* edit = inCombo ? comboField : field;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.item->Name().toStdString() + (inCombo ? " in Combo1" : " in EditField1"));
            focus(target);
            edit->setText(QStringLiteral("hello world"));
            // Selects "hello", the first five characters.
            edit->setSelection(0, 5);
            QApplication::clipboard()->setText(QString::fromLatin1(c.clipboardBefore));
            // Copy leaves the text alone; Cut removes the selection; Paste puts the clipboard text
            // in its place; Clear removes it without touching the clipboard.
            c.item->Trigger();
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
            EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.clipboardAfter));
        }
    }

    // Undo takes back the last change the user made.
    focus(field);
    field->setText(QStringLiteral("hello"));
    // Selects all, so Cut empties the field and Undo has one change to take back.
    field->selectAll();
    w().EditCut()->Trigger();
    ASSERT_EQ(field->text(), QString());
    w().EditUndo()->Trigger();
    EXPECT_EQ(field->text(), QStringLiteral("hello"));
}

TEST_F(Handlers, EditCommandsLeaveFieldsAloneWhenTheyCannotAct) {
    ASSERT_TRUE(h.activate());
    EditField& shown = w().EditField2(); // read-only
    shown.SetText(QStringLiteral("1.0.0.0,1.0.0.255"));
    EditField& typed = w().EditField1();
    typed.SetText(QStringLiteral("abc"));
    const std::shared_ptr<MenuItem> items[] = {w().EditUndo(), w().EditCut(), w().EditCopy(), w().EditPaste(),
                                               w().EditClear()};

    // No text field has the focus.
    focus(w().PushButton1().widget());
    // With a button focused, every command leaves both the text and the clipboard as they were.
    for (const auto& item : items) {
        SCOPED_TRACE(item->Name().toStdString());
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        item->Trigger();
        EXPECT_EQ(typed.Text(), QStringLiteral("abc"));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("clip"));
    }

    // A read-only field takes no change, with or without a selection; copying still works.
    for (bool selected : {false, true}) {
        for (const auto& item : items) {
            SCOPED_TRACE(item->Name().toStdString() + (selected ? " with a selection" : ""));
            focus(shown.widget());
            // Moving the cursor clears any selection left by the previous round.
            shown.lineEdit()->setCursorPosition(0);
            if (selected)
                shown.lineEdit()->setSelection(0, 7);
            QApplication::clipboard()->setText(QStringLiteral("clip"));
            item->Trigger();
            EXPECT_EQ(shown.Text(), QStringLiteral("1.0.0.0,1.0.0.255"));
            const bool copies = selected && item == w().EditCopy();
            EXPECT_EQ(QApplication::clipboard()->text(), copies ? QStringLiteral("1.0.0.0") : QStringLiteral("clip"));
        }
    }

    // Clear with nothing selected removes nothing.
    focus(typed.widget());
    typed.lineEdit()->setCursorPosition(0);
    // With no selection, Clear has nothing to remove.
    w().EditClear()->Trigger();
    EXPECT_EQ(typed.Text(), QStringLiteral("abc"));
}

} // namespace
