// One session through the real widgets, as a person clicks and types: import, single lookup,
// country blocks, range lookup and sorting by a heading.
#include "support/AppHarness.h"
#include "support/TestHelpers.h"

#include "framework/ComboBox.h"
#include "framework/EditField.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "framework/TabPanel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

quint64 addressNumber(const QString& ip) {
    quint64 n = 0;
    for (const QString& part : ip.split(u'.'))
        n = n * 256 + part.toULongLong();
    return n;
}

// A vendor file in address order: 8 countries, United States with 10 blocks, China 4.
QByteArray vendorCsv() {
    // Twenty-four rows as begin address, end address, country code and country name. Counting them
    // gives Australia 2, China 4, Japan 2, Thailand 1, Korea, Republic of 2, Côte d'Ivoire 2,
    // United States 10 and the Democratic People's Republic 1. Those are the totals the range
    // lookup expects further down.
    const struct {
        const char *bi, *ei, *cc, *c;
    } blocks[] = {
        {"1.0.0.0", "1.0.0.255", "AU", "Australia"},
        {"1.0.1.0", "1.0.3.255", "CN", "China"},
        {"1.0.4.0", "1.0.7.255", "AU", "Australia"},
        {"1.0.8.0", "1.0.15.255", "CN", "China"},
        {"1.0.16.0", "1.0.31.255", "JP", "Japan"},
        {"1.0.32.0", "1.0.63.255", "CN", "China"},
        {"1.0.64.0", "1.0.127.255", "JP", "Japan"},
        {"1.0.128.0", "1.0.255.255", "TH", "Thailand"},
        {"1.11.0.0", "1.11.255.255", "KR", "Korea, Republic of"},
        {"2.16.0.0", "2.16.5.255", "CI", "Côte d'Ivoire"},
        {"3.0.0.0", "3.255.255.255", "US", "United States"},
        {"4.0.0.0", "4.255.255.255", "US", "United States"},
        {"6.0.0.0", "6.255.255.255", "US", "United States"},
        {"7.0.0.0", "7.255.255.255", "US", "United States"},
        {"8.0.0.0", "8.255.255.255", "US", "United States"},
        {"9.0.0.0", "9.255.255.255", "US", "United States"},
        {"11.0.0.0", "11.255.255.255", "US", "United States"},
        {"12.0.0.0", "12.255.255.255", "US", "United States"},
        {"13.0.0.0", "13.255.255.255", "US", "United States"},
        {"15.0.0.0", "15.255.255.255", "US", "United States"},
        {"41.66.0.0", "41.66.127.255", "CI", "Côte d'Ivoire"},
        {"175.45.176.0", "175.45.179.255", "KP", "Korea, Democratic People's Republic of"},
        {"175.192.0.0", "175.255.255.255", "KR", "Korea, Republic of"},
        {"222.255.0.0", "222.255.255.255", "CN", "China"},
    };
    // Each line holds six quoted fields: begin, end, their two address numbers, code and name. The
    // quotes keep a name such as "Korea, Republic of" in one field despite its comma.
    QByteArray csv;
    for (const auto& b : blocks) {
        // Addresses are plain ASCII and are read as Latin-1. Names are read as UTF-8 so that "Côte
        // d'Ivoire" keeps its ô.
        const QString bi = QString::fromLatin1(b.bi), ei = QString::fromLatin1(b.ei);
        csv += QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"%5\",\"%6\"\n")
                   .arg(bi, ei, QString::number(addressNumber(bi)), QString::number(addressNumber(ei)),
                        QString::fromLatin1(b.cc), QString::fromUtf8(b.c))
                   .toUtf8();
    }
    return csv;
}

// What the view shows once the event loop has handed it the rows.
QStringList shownRowsSettled(const Listbox& list) {
    // Runs any pending events first, so the rows read next are the ones the view has actually been
    // handed.
    QCoreApplication::processEvents();
    return shownRows(list);
}

// A single session in which each step depends on the one before it: the lookups need the rows that
// the import stores.
TEST(EndToEnd, ImportThenLookUpAddressCountryAndRangeThroughTheWidgets) {
    AppHarness h;
    h.start();
    ui::Window1& window = h.window();
    // QTest::mouseClick with no position clicks the middle of the control's widget.
    auto click = [](Control& control) { QTest::mouseClick(control.widget(), Qt::LeftButton); };
    ASSERT_TRUE(h.activate());

    // Update DB: the note, the scripted file choice, the import; the button turns off for good.
    h.dialogs->nextOpenFile(h.folder.write(QStringLiteral("vendor.csv"), vendorCsv()));
    ASSERT_TRUE(window.PushButton3().widget()->isEnabled());
    click(window.PushButton3());
    // The single message is the note shown before the file dialog; any error would add another.
    ASSERT_EQ(h.dialogs->messages.size(), 1);
    // One stored row for each of the 24 table rows.
    EXPECT_EQ(h.db().SQLSelect(QStringLiteral("select count(*) from ips"))->IdxField(1).StringValue(), "24");
    EXPECT_FALSE(window.PushButton3().widget()->isEnabled());

    // Single lookup: type the address and press Return for the default button.
    click(window.EditField1());
    QTest::keyClicks(window.EditField1().widget(), QStringLiteral("175.192.3.4"));
    QTest::keyClick(window.EditField1().widget(), Qt::Key_Return);
    // The found row shows as its six fields joined by commas, with the quotes of the CSV gone.
    EXPECT_EQ(window.EditField2().Text(), QStringLiteral("175.192.0.0,175.255.255.255,2948595712,2952790015,KR,Korea, "
                                                         "Republic of"));
    EXPECT_EQ(window.StaticText4().Text(), QStringLiteral("175.192.0.0 to 175.255.255.255"));
    EXPECT_EQ(window.StaticText5().Text(), QStringLiteral("2948595712 to 2952790015"));
    EXPECT_EQ(window.StaticText6().Text(), QStringLiteral("Korea, Republic of (KR)"));

    // The second tab: only its controls show.
    auto* tabs = qobject_cast<QTabWidget*>(window.TabPanel1().widget());
    ASSERT_NE(tabs, nullptr);
    // Clicks the middle of the second tab's rectangle on the tab bar, as a user would.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    // Value is the index of the shown tab, starting at 0.
    EXPECT_EQ(window.TabPanel1().Value(), 1);
    EXPECT_TRUE(window.Combo1().widget()->isVisible());
    EXPECT_TRUE(window.PushButton4().widget()->isVisible());
    EXPECT_FALSE(window.PushButton2().widget()->isVisible());
    EXPECT_FALSE(window.ListBox3().widget()->isVisible());

    // Moving into the box fills its list; choose a country from it.
    ComboBox& combo = window.Combo1();
    QComboBox* box = combo.comboBox();
    // The list starts empty; it is filled only when the user moves into the box.
    ASSERT_EQ(box->count(), 0);
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    // Each country appears once, in name order, although the file lists several of them many
    // times.
    const QStringList countries = {
        "Australia",          "China",    "Côte d'Ivoire", "Japan", "Korea, Democratic People's Republic of",
        "Korea, Republic of", "Thailand", "United States"};
    QStringList listed;
    for (int i = 0; i < box->count(); ++i)
        listed << box->itemText(i);
    EXPECT_EQ(listed, countries);
    // Filling the list leaves the typed text as it was, here empty.
    EXPECT_EQ(combo.Text(), QString());

    const int choice = box->findText(QStringLiteral("Côte d'Ivoire"));
    ASSERT_GE(choice, 0);
    // Alt+Down opens the drop-down from the keyboard.
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier); // opens the list
    QAbstractItemView* popup = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
    // One Down key per row between the row the popup opens at and the chosen one.
    for (int row = popup->currentIndex().row(); row < choice; ++row)
        QTest::keyClick(popup, Qt::Key_Down);
    ASSERT_EQ(popup->currentIndex().row(), choice);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(combo.Text(), QStringLiteral("Côte d'Ivoire"));
    // Choosing an entry does not fill the list again.
    EXPECT_EQ(box->count(), countries.size());

    click(window.PushButton4());
    const Listbox& blocks = window.ListBox4();
    EXPECT_EQ(window.EditField6().Text(), QStringLiteral("2"));
    // Expected rows are written as the cells joined by "|": begin and end address.
    EXPECT_EQ(shownRowsSettled(blocks), (QStringList{"2.16.0.0|2.16.5.255", "41.66.0.0|41.66.127.255"}));
    // The stream operator prints the actual text when the check fails.
    EXPECT_TRUE(isQueryTime(window.qtime1().Text())) << window.qtime1().Text().toStdString();

    // Back to the first tab: the range as the window opened it covers every block.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    EXPECT_TRUE(window.PushButton2().widget()->isVisible());
    EXPECT_FALSE(window.Combo1().widget()->isVisible());
    // The range fields still hold the values the window opened with, so every block falls inside
    // the range.
    click(window.PushButton2());
    const Listbox& range = window.ListBox3();
    // One row per country with its block count, in name order. The counts add up to 24, every
    // imported block.
    const QStringList byCountry = {
        "Australia|2",          "China|4",    "Côte d'Ivoire|2", "Japan|2", "Korea, Democratic People's Republic of|1",
        "Korea, Republic of|2", "Thailand|1", "United States|10"};
    EXPECT_EQ(shownRowsSettled(range), byCountry);
    EXPECT_TRUE(isQueryTime(window.qtime().Text())) << window.qtime().Text().toStdString();

    // The "IP Blocks" heading sorts by number, then reverses; equal counts keep their order.
    QHeaderView* header = range.view()->horizontalHeader();
    ASSERT_TRUE(header->isVisible());
    EXPECT_EQ(range.Heading(1), QStringLiteral("IP Blocks"));
    // The middle of the "IP Blocks" section, in header-viewport coordinates.
    const QPoint heading(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
    // Within each equal count the rows keep the name order they had before: the two 1s, then the
    // four 2s.
    const QStringList ascending = {"Korea, Democratic People's Republic of|1",
                                   "Thailand|1",
                                   "Australia|2",
                                   "Côte d'Ivoire|2",
                                   "Japan|2",
                                   "Korea, Republic of|2",
                                   "China|4",
                                   "United States|10"};
    // Checks the list's own row order and then what the view shows, after events have run.
    EXPECT_EQ(rows(range), ascending);
    EXPECT_EQ(shownRowsSettled(range), ascending);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
    // Not a plain reversal of the ascending list: equal counts keep their earlier relative order,
    // so Australia still comes before Japan.
    const QStringList descending = {"United States|10",
                                    "China|4",
                                    "Australia|2",
                                    "Côte d'Ivoire|2",
                                    "Japan|2",
                                    "Korea, Republic of|2",
                                    "Korea, Democratic People's Republic of|1",
                                    "Thailand|1"};
    EXPECT_EQ(shownRowsSettled(range), descending);
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // Still only the note from the import; no lookup raised a message.
    EXPECT_EQ(h.dialogs->messages.size(), 1);
    // stop returns the program's exit status.
    EXPECT_EQ(h.stop(), 0);
}

} // namespace
