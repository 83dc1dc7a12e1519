// The lookups as a person uses them: type into the window's fields, push the buttons, read the
// labels and lists. Each test starts the program on its own small fixture table.
#include "framework/ComboBox.h"
#include "framework/Database.h"
#include "framework/EditField.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "framework/Text.h"
#include "lookup/GeoIP.h"
#include "support/AppHarness.h"
#include "support/TestHelpers.h"

#include <QCoreApplication>
#include <QTableView>
#include <algorithm>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

namespace {

// The text a list shows when a lookup fills it with no rows; after a hit the tests expect its
// EmptyText to be the empty string instead.
const QString notInDatabase = QStringLiteral("...not in database...");

class Lookup : public ::testing::Test {
protected:
    void SetUp() override { h.start(); }

    ui::Window1& w() { return h.window(); }

    // Runs one statement and reports the engine's message if it errs; as a fatal assertion inside
    // a helper it returns from the helper only, and the test itself goes on.
    void sql(const QString& statement) {
        h.db().SQLExecute(statement);
        ASSERT_FALSE(h.db().Error()) << h.db().ErrorMessage().toStdString();
    }

    // The result texts of the single lookup: EditField2, StaticText4, StaticText5, StaticText6.
    QStringList resultTexts() {
        // The order is the one the tests index: 0 the whole row as one line, 1 the address range,
        // 2 the number range, 3 the country with its code.
        return {w().EditField2().Text(), w().StaticText4().Text(), w().StaticText5().Text(), w().StaticText6().Text()};
    }

    // Types into the field and pushes, as a person would; the tests read the results right after,
    // so the lookup is expected to be done when Push returns.
    void lookupIp(const QString& address) {
        w().EditField1().SetText(address);
        w().PushButton1().Push();
    }
    void lookupRange(const QString& begin, const QString& end) {
        w().EditField3().SetText(begin);
        w().EditField4().SetText(end);
        w().PushButton2().Push();
    }
    // The name goes in as combo text, so names that are not among the combo's entries can be tried
    // too.
    void lookupCountry(const QString& name) {
        w().Combo1().SetText(name);
        w().PushButton4().Push();
    }

    AppHarness h;
};

// ---- Single lookup ----

class SingleLookup : public Lookup {
protected:
    // Numbers written out, not computed by the code under test.
    void SetUp() override {
        Lookup::SetUp();
        sql("insert into ips(bi,bn,c,cc,ei,en,id) values"
            "('1.0.0.0',16777216,'Australia','AU','1.0.0.255',16777471,1),"
            "('1.0.1.0',16777472,'China','CN','1.0.3.255',16778239,2),"
            "('1.2.4.0',16909312,'Japan','JP','1.2.4.255',16909567,3),"
            "('10.0.0.0',167772160,'Reserved','ZZ','10.0.0.255',167772415,4),"
            "('255.255.255.0',4294967040,'Broadcast','BC','255.255.255.255',4294967295,5)");
    }
};

// Each address lies in exactly one block, so the list holds one row and the block label names it.
TEST_F(SingleLookup, FindsTheBlockHoldingTheAddress) {
    const struct {
        const char* address;
        const char* block; // StaticText4
    } cases[] = {
        {"1.0.0.0", "1.0.0.0 to 1.0.0.255"},                     // first address of a block
        {"1.0.0.255", "1.0.0.0 to 1.0.0.255"},                   // last address
        {"1.0.1.0", "1.0.1.0 to 1.0.3.255"},                     // first of the next block
        {"1.0.3.255", "1.0.1.0 to 1.0.3.255"},                   // last of a block spanning several /24s
        {"10.0.0.1.99", "10.0.0.0 to 10.0.0.255"},               // a fifth part is ignored
        {"1.2.3.300", "1.2.4.0 to 1.2.4.255"},                   // 1.2.3.300 is the number of 1.2.4.44
        {"255.255.255.255", "255.255.255.0 to 255.255.255.255"}, // 4294967295 written in full
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        lookupIp(QString::fromLatin1(c.address));
        EXPECT_EQ(w().ListBox1().ListCount(), 1);
        EXPECT_EQ(w().StaticText4().Text(), QString::fromLatin1(c.block));
    }
    EXPECT_EQ(h.dialogs->messages, QStringList());
}

TEST_F(SingleLookup, ResultTextsOfARow) {
    // Rows put in by hand: a number with a fraction shows only its whole part in StaticText5.
    sql("insert into ips(bi,bn,c,cc,ei,en,id) values('20.0.0.0',335544320,'C\xc3\xb4te d''Ivoire','CI','20.0.0.255',"
        "335544575,100)");
    sql("insert into ips(bi,bn,c,cc,ei,en,id) values('30.0.0.0','503316479.5','Dotted','DT','30.0.0.255',"
        "'503316735.75',101)");
    const struct {
        const char* address;
        QStringList texts;
    } cases[] = {
        {"1.0.0.7",
         {"1.0.0.0,1.0.0.255,16777216,16777471,AU,Australia", "1.0.0.0 to 1.0.0.255", "16777216 to 16777471",
          "Australia (AU)"}},
        {"20.0.0.1",
         {QString::fromUtf8("20.0.0.0,20.0.0.255,335544320,335544575,CI,C\xc3\xb4te d'Ivoire"),
          "20.0.0.0 to 20.0.0.255", "335544320 to 335544575", QString::fromUtf8("C\xc3\xb4te d'Ivoire (CI)")}},
        {"30.0.0.1",
         {"30.0.0.0,30.0.0.255,503316479.5,503316735.75,DT,Dotted", "30.0.0.0 to 30.0.0.255", "503316479 to 503316735",
          "Dotted (DT)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        lookupIp(QString::fromLatin1(c.address));
        EXPECT_EQ(resultTexts(), c.texts);
    }
}

TEST_F(SingleLookup, AnAddressInNoBlockEmptiesTheListAndKeepsTheLastFoundTexts) {
    lookupIp("1.0.0.9");
    const QStringList found = resultTexts();
    for (const char* address : {"1.0.4.0", "1.2.3.255", "0.0.0.0", "9.255.255.255", "abc"}) {
        SCOPED_TRACE(address);
        lookupIp(QString::fromLatin1(address));
        EXPECT_EQ(w().ListBox1().ListCount(), 0);
        EXPECT_EQ(w().ListBox1().EmptyText(), notInDatabase);
        EXPECT_EQ(w().EditField2().Text(), QString());
        EXPECT_EQ(w().StaticText4().Text(), found[1]);
        EXPECT_EQ(w().StaticText5().Text(), found[2]);
        EXPECT_EQ(w().StaticText6().Text(), found[3]);
    }
    // A later hit fills the list again, without the empty text.
    lookupIp("1.0.0.9");
    EXPECT_EQ(w().ListBox1().ListCount(), 1);
    EXPECT_EQ(w().ListBox1().EmptyText(), QString());
}

TEST_F(SingleLookup, OverlappingBlocksListBothAndShowTheFirst) {
    sql("insert into ips(bi,bn,c,cc,ei,en,id) values('1.0.0.0',16777216,'Overlap','OV','1.0.0.127',16777343,6)");
    lookupIp("1.0.0.5");
    const Listbox& lb = w().ListBox1();
    ASSERT_EQ(lb.ListCount(), 2);
    QStringList countries = {lb.Cell(0, 2), lb.Cell(1, 2)};
    countries.sort();
    EXPECT_EQ(countries, QStringList({"Australia", "Overlap"}));
    EXPECT_EQ(w().StaticText6().Text(), lb.Cell(0, 2) + " (" + lb.Cell(0, 3) + ")");
    EXPECT_EQ(w().StaticText4().Text(), lb.Cell(0, 0) + " to " + lb.Cell(0, 4));
}

// Renaming the table makes the next query fail with the engine's own text; exactly one message
// shows, and the list and labels keep what the earlier hit put there.
TEST_F(SingleLookup, AFailedQueryShowsTheEngineMessageOnceAndChangesNothing) {
    lookupIp("1.0.1.1");
    const QStringList before = rows(w().ListBox1());
    const QStringList texts = resultTexts();
    sql("ALTER TABLE ips RENAME TO gone");
    lookupIp("1.0.0.1");
    EXPECT_EQ(h.dialogs->messages, QStringList({"no such table: ips"}));
    EXPECT_EQ(rows(w().ListBox1()), before);
    EXPECT_EQ(w().StaticText4().Text(), texts[1]);
    EXPECT_EQ(w().StaticText5().Text(), texts[2]);
    EXPECT_EQ(w().StaticText6().Text(), texts[3]);
}

// querycomplete is called on a list of one row whose seven cells are all empty, so each text holds
// only what joins the cells: five commas, two ' to ' and ' ()'.
TEST_F(SingleLookup, AnAllEmptyRowGivesOnlyTheSeparators) {
    Listbox& lb = w().ListBox1();
    lb.DeleteAllRows();
    lb.AddRow(QString());
    for (int c = 1; c < 7; ++c)
        lb.SetCell(0, c, QString());
    w().querycomplete();
    EXPECT_EQ(resultTexts(), QStringList({",,,,,", " to ", " to ", " ()"}));
}

// ---- Range lookup ----

class RangeLookup : public Lookup {
protected:
    void SetUp() override {
        Lookup::SetUp();
        // Eight blocks of 256 addresses, with ids in the order given; the same country appears in
        // blocks that are not next to each other, so a count can exceed one.
        h.addBlocks({
            {"1.0.0.0", "1.0.0.255", "Australia", "AU"}, // id 1
            {"1.0.1.0", "1.0.1.255", "China", "CN"},     // 2
            {"1.0.2.0", "1.0.2.255", "Australia", "AU"}, // 3
            {"1.0.3.0", "1.0.3.255", "australia", "au"}, // 4: differs only in case
            {"1.0.4.0", "1.0.4.255", "Japan", "JP"},     // 5
            {"1.0.5.0", "1.0.5.255", "China", "CN"},     // 6
            // no block from 1.0.6.0 to 1.0.9.255
            {"1.0.10.0", "1.0.10.255", "Japan", "JP"}, // 7
            // no block from 1.0.11.0 to 1.0.19.255
            {"1.0.20.0", "1.0.20.255", "Brazil", "BR"}, // 8
            // no block from 1.0.21.0 on
        });
    }

    // The time label is set to stale first, so the query-time check proves the lookup wrote it
    // afresh. Rows and ListCount are both compared, and the empty text must match whether rows
    // were found.
    void expectRange(const QString& begin, const QString& end, const QStringList& expected) {
        w().qtime().SetText("stale");
        lookupRange(begin, end);
        EXPECT_EQ(rows(w().ListBox3()), expected);
        EXPECT_EQ(w().ListBox3().ListCount(), expected.size());
        EXPECT_EQ(w().ListBox3().EmptyText(), expected.isEmpty() ? notInDatabase : QString());
        EXPECT_TRUE(isQueryTime(w().qtime().Text())) << w().qtime().Text().toStdString();
    }
};

TEST_F(RangeLookup, CountsTheBlocksOfEachCountry) {
    const struct {
        const char* begin;
        const char* end;
        QStringList rows;
    } cases[] = {
        {"1.0.1.5", "1.0.1.5", {"China|1"}},   // one address
        {"1.0.1.9", "1.0.1.200", {"China|1"}}, // one block, in either order
        {"1.0.1.200", "1.0.1.9", {"China|1"}},
        // Blocks at both ends count whole; names in ascending order, case kept apart.
        {"1.0.0.200", "1.0.5.3", {"Australia|2", "China|2", "Japan|1", "australia|1"}},
        // A begin after the end counts nothing, and the bounds are not swapped.
        {"1.0.5.0", "1.0.1.0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " to " + c.end);
        expectRange(QString::fromLatin1(c.begin), QString::fromLatin1(c.end), c.rows);
    }
    EXPECT_EQ(h.dialogs->messages, QStringList());
}

TEST_F(RangeLookup, AnAddressInNoBlockCountsTheBlocksThatOverlapTheRange) {
    const QStringList everyBlock = {"Australia|2", "Brazil|1", "China|2", "Japan|2", "australia|1"};
    const struct {
        const char* begin;
        const char* end;
        QStringList rows;
    } cases[] = {
        {"1.0.7.0", "1.0.20.5", {"Brazil|1", "Japan|1"}},                             // begin in a gap
        {"0.0.0.1", "1.0.1.7", {"Australia|1", "China|1"}},                           // begin before the first
        {"1.0.4.9", "1.0.8.0", {"China|1", "Japan|1"}},                               // end in a gap
        {"1.0.5.255", "1.0.9.255", {"China|1"}},                                      // end on a gap's last address
        {"1.0.10.3", "255.255.255.255", {"Brazil|1", "Japan|1"}},                     // end after the last
        {"1.0.7.0", "1.0.15.0", {"Japan|1"}},                                         // both in gaps
        {"0.0.0.0", "1.0.7.0", {"Australia|2", "China|2", "Japan|1", "australia|1"}}, // before the first, in a gap
        {"0.0.0.0", "255.255.255.255", everyBlock},                                   // around every block
        {"1.0.6.0", "1.0.9.255", {}},                                                 // wholly inside a gap
        {"1.0.8.8", "1.0.8.8", {}},                                                   // one address in a gap
        {"1.0.9.0", "1.0.7.0", {}},                                                   // reversed inside a gap
        {"0.0.0.0", "0.255.255.255", {}},                                             // before the first block
        {"1.0.21.0", "255.255.255.255", {}},                                          // after the last block
        {"1.0.7.0", "1.0.5.0", {}},                                                   // begin in a gap above the end
        {"1.0.10.0", "1.0.8.0", {}},                                                  // end in a gap below the begin
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " to " + c.end);
        expectRange(QString::fromLatin1(c.begin), QString::fromLatin1(c.end), c.rows);
    }
    sql("delete from ips");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("empty table: ") + c.begin + " to " + c.end);
        expectRange(QString::fromLatin1(c.begin), QString::fromLatin1(c.end), {});
    }
    EXPECT_EQ(h.dialogs->messages, QStringList());
}

TEST_F(RangeLookup, AnAddressThatIsNoFiniteNumberLiesInNoBlock) {
    // Val reads an overflowing part as infinity; parts of both signs of it make NaN. Infinity lies
    // beyond every block on its side; NaN lies nowhere, so a range with it counts nothing.
    const QString digits(5000, u'9');
    const struct {
        QString address;
        QStringList asBegin; // from it to 1.0.10.7
        QStringList asEnd;   // from 1.0.10.7 to it
    } cases[] = {
        {"1e999.0.0.0", {}, {"Brazil|1", "Japan|1"}},
        {"1.0.0.1e999", {}, {"Brazil|1", "Japan|1"}},
        {digits, {}, {"Brazil|1", "Japan|1"}},
        {"1." + digits + ".0.0", {}, {"Brazil|1", "Japan|1"}},
        {"-1e400.0.0.0", {"Australia|2", "China|2", "Japan|2", "australia|1"}, {}},
        {"-" + digits, {"Australia|2", "China|2", "Japan|2", "australia|1"}, {}},
        {"1e999.-1e999.0.0", {}, {}},
        {"-" + digits + "." + digits, {}, {}},
    };
    // A hit first, so each bad address can be shown to empty the list while keeping the block
    // label.
    lookupIp("1.0.0.1");
    const QStringList found = resultTexts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.left(40).toStdString());
        lookupIp(c.address);
        EXPECT_EQ(w().ListBox1().ListCount(), 0);
        EXPECT_EQ(w().ListBox1().EmptyText(), notInDatabase);
        EXPECT_EQ(w().StaticText4().Text(), found[1]);
        expectRange(c.address, "1.0.10.7", c.asBegin);
        expectRange("1.0.10.7", c.address, c.asEnd);
    }
    EXPECT_EQ(h.dialogs->messages, QStringList());
}

TEST_F(RangeLookup, AFailedCountQueryShowsOneMessageAndKeepsListAndTime) {
    // In the second case ips becomes a view whose c is abs of the smallest 64-bit integer, which
    // has no positive value, so SQLite raises integer overflow only when c is computed.
    const struct {
        const char* name;
        QStringList breakTable;
        QStringList mendTable;
        const char* message;
    } cases[] = {
        // Every query fails.
        {"no table", {"ALTER TABLE ips RENAME TO gone"}, {"ALTER TABLE gone RENAME TO ips"}, "no such table: ips"},
        // The row queries succeed; only reading c in the count fails.
        {"count fails",
         {"ALTER TABLE ips RENAME TO data",
          "CREATE VIEW ips AS SELECT bi, bn, abs(-9223372036854775807 - 1 + 0 * id) AS c, cc, ei, en, id FROM data"},
         {"DROP VIEW ips", "ALTER TABLE data RENAME TO ips"},
         "integer overflow"},
    };
    // Both cases share one harness, so each breaks the table, looks up, then mends it for the next
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so each expects exactly one message.
        h.dialogs->messages.clear();
        // A working range first gives the rows that the failed lookup must leave in place.
        lookupRange("1.0.0.0", "1.0.1.0");
        const QStringList before = rows(w().ListBox3());
        ASSERT_EQ(before, QStringList({"Australia|1", "China|1"}));
        // A time text no lookup writes, to show that the failed one leaves the label alone.
        w().qtime().SetText("Query time: 12.5 secs");
        for (const QString& statement : c.breakTable)
            sql(statement);

        lookupRange("1.0.0.0", "1.0.5.0");
        EXPECT_EQ(h.dialogs->messages, QStringList({QString::fromLatin1(c.message)}));
        EXPECT_EQ(rows(w().ListBox3()), before);
        EXPECT_EQ(w().qtime().Text(), "Query time: 12.5 secs");
        for (const QString& statement : c.mendTable)
            sql(statement);
    }
}

// ---- Country lookup ----

class CountryLookup : public Lookup {
protected:
    // Blocks not in address order, two with no name, one name in lower case, one with a letter
    // outside ASCII, and addresses 1.9 and 1.10 that sort differently as text and as numbers.
    void SetUp() override {
        Lookup::SetUp();
        h.addBlocks({
            {"9.0.0.0", "9.0.0.255", "Australia", "AU"},
            {"2.0.0.0", "2.0.0.255", "", ""},
            {"3.0.0.0", "3.0.0.255", QString::fromUtf8("C\xc3\xb4te d'Ivoire"), "CI"},
            {"10.0.0.0", "10.0.0.255", "Australia", "AU"},
            {"4.0.0.0", "4.0.0.255", "australia", "au"},
            {"5.0.0.0", "5.0.0.255", "", ""},
            {"1.10.0.0", "1.10.0.255", "Australia", "AU"},
            {"1.9.0.0", "1.9.0.255", "Australia", "AU"},
            {"200.1.0.0", "200.1.0.255", "Australia", "AU"},
        });
    }
};

// Names match only exactly: case, spaces and accents all count. Texts with quotes find nothing,
// and the count of 9 rows at the end shows the table still holds every block after them. Rows are
// sorted before comparing since their order is not fixed.
TEST_F(CountryLookup, ListsTheBlocksOfExactlyThatName) {
    const struct {
        QString name;
        QStringList rows;
    } cases[] = {
        {"Australia",
         {"9.0.0.0|9.0.0.255", "10.0.0.0|10.0.0.255", "1.10.0.0|1.10.0.255", "1.9.0.0|1.9.0.255",
          "200.1.0.0|200.1.0.255"}},
        {"", {"2.0.0.0|2.0.0.255", "5.0.0.0|5.0.0.255"}},
        {"australia", {"4.0.0.0|4.0.0.255"}},
        {QString::fromUtf8("C\xc3\xb4te d'Ivoire"), {"3.0.0.0|3.0.0.255"}},
        {"AUSTRALIA", {}},
        {"Australia ", {}},
        {" Australia", {}},
        {"Cote d'Ivoire", {}},
        {"Nowhere", {}},
        {"x' OR '1'='1", {}},
        {"x'; DROP TABLE ips; --", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        w().qtime1().SetText("stale");
        lookupCountry(c.name);
        QStringList found = rows(w().ListBox4());
        QStringList expected = c.rows;
        found.sort();
        expected.sort();
        EXPECT_EQ(found, expected);
        EXPECT_EQ(w().EditField6().Text(), Str(w().ListBox4().ListCount()));
        EXPECT_EQ(w().ListBox4().EmptyText(), c.rows.isEmpty() ? notInDatabase : QString());
        EXPECT_TRUE(isQueryTime(w().qtime1().Text())) << w().qtime1().Text().toStdString();
    }
    EXPECT_EQ(h.dialogs->messages, QStringList());
    auto count = h.db().SQLSelect("select count(*) from ips");
    EXPECT_EQ(count->IdxField(1).StringValue(), "9");
}

// Each lookup replaces the list and count rather than adding to them; the empty name lists the two
// nameless blocks.
TEST_F(CountryLookup, ALookupReplacesTheLastOne) {
    lookupCountry("Australia");
    lookupCountry("australia");
    EXPECT_EQ(rows(w().ListBox4()), QStringList({"4.0.0.0|4.0.0.255"}));
    EXPECT_EQ(w().EditField6().Text(), "1");
    lookupCountry("Nowhere");
    EXPECT_EQ(w().ListBox4().ListCount(), 0);
    EXPECT_EQ(w().EditField6().Text(), "0");
    lookupCountry("");
    EXPECT_EQ(w().ListBox4().ListCount(), 2);
    EXPECT_EQ(w().ListBox4().EmptyText(), QString());
    EXPECT_EQ(w().EditField6().Text(), "2");
}

TEST_F(CountryLookup, ASortedListIsSortedAgainAfterARefill) {
    lookupCountry("");
    // One heading click sorts column 0 ascending, and that sort is applied again to the rows of
    // the next lookup; a second click turns it descending.
    w().ListBox4().ClickHeading(0);
    lookupCountry("Australia");
    // Addresses sort by their number, not as text or decimals: 1.9 < 1.10 < 9 < 10 < 200.1.
    const QStringList ascending = {"1.9.0.0|1.9.0.255", "1.10.0.0|1.10.0.255", "9.0.0.0|9.0.0.255",
                                   "10.0.0.0|10.0.0.255", "200.1.0.0|200.1.0.255"};
    EXPECT_EQ(rows(w().ListBox4()), ascending);
    w().ListBox4().ClickHeading(0);
    lookupCountry("Australia");
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(rows(w().ListBox4()), descending);
}

TEST_F(CountryLookup, AFailedQueryShowsTheEngineMessageOnceAndChangesNothing) {
    lookupCountry("australia");
    w().qtime1().SetText("Query time: 12.5 secs");
    sql("ALTER TABLE ips RENAME TO gone");
    lookupCountry("Australia");
    EXPECT_EQ(h.dialogs->messages, QStringList({"no such table: ips"}));
    EXPECT_EQ(rows(w().ListBox4()), QStringList({"4.0.0.0|4.0.0.255"}));
    EXPECT_EQ(w().EditField6().Text(), "1");
    EXPECT_EQ(w().qtime1().Text(), "Query time: 12.5 secs");
}

TEST_F(Lookup, ARepeatedCountryLookupTakesNoFreshMemory) {
    // Every large block of memory mapped anew and given back when freed: a lookup that put its
    // result into new memory would fault on each of its pages, about a thousand for these rows.
    ASSERT_EQ(mallopt(M_MMAP_THRESHOLD, 64 * 1024), 1);
    sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
        "INSERT INTO ips(id, bi, ei, bn, en, cc, c) "
        "SELECT i, '10.' || (i / 256) || '.' || (i % 256) || '.0', '10.' || (i / 256) || '.' || (i % 256) || '.255', "
        "167772160 + i * 256, 167772160 + i * 256 + 255, 'BG', 'Big' FROM n");
    // ru_minflt counts the process's minor page faults so far, those served without reading from
    // disk, such as the first touch of a freshly mapped page.
    auto pageFaults = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    };
    // Run once in the query's order and once after a heading click has sorted column 1.
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted" : "in the query's order");
        if (sorted)
            w().ListBox4().ClickHeading(1);
        // A first lookup fills the list and lets pending events run, so the measured second lookup
        // only replaces what is there.
        lookupCountry("Big");
        QCoreApplication::processEvents();
        const long before = pageFaults();
        lookupCountry("Big");
        const long faults = pageFaults() - before;
        ASSERT_EQ(w().ListBox4().ListCount(), 30000);
        // Fewer than 16 faults, against about a thousand if every result went to new pages.
        EXPECT_LT(faults, 16);
    }
}

// ---- Fills and sorting ----

using Fill = Lookup;

// Seven fields a record and fourteen cells give two rows, and the second holds h to n in all seven
// columns although the list declares five. An empty set leaves no rows, Cell(0, 0) reads empty,
// and the empty text shows.
TEST_F(Fill, ListBoxTakesEveryFieldAndAnEmptySetLeavesNothing) {
    Listbox& lb = w().ListBox1(); // declares 5 columns
    RecordSet seven(7, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n"});
    GeoIP::PopulateListBox(lb, seven);
    ASSERT_EQ(lb.ListCount(), 2);
    QStringList cells;
    for (int c = 0; c < 7; ++c)
        cells << lb.Cell(1, c);
    EXPECT_EQ(cells, QStringList({"h", "i", "j", "k", "l", "m", "n"}));
    EXPECT_EQ(lb.EmptyText(), QString());

    RecordSet none(7, {});
    GeoIP::PopulateListBox(lb, none);
    EXPECT_EQ(lb.ListCount(), 0);
    EXPECT_EQ(lb.Cell(0, 0), QString());
    EXPECT_EQ(lb.EmptyText(), notInDatabase);
}

// shownRows reads the view's model and rows the list itself; they must agree after a fill, a sort
// and a refill.
TEST_F(Fill, TheViewShowsWhatTheListHolds) {
    Listbox& lb = w().ListBox4();
    const QAbstractItemModel& shown = *lb.view()->model();
    RecordSet three(2, {"9.0.0.0", "9.0.0.255", "10.0.0.0", "10.0.0.255", "2.0.0.0", "2.0.0.255"});
    GeoIP::PopulateListBox(lb, three);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownRows(lb), rows(lb));
    EXPECT_EQ(shownRows(lb).size(), 3);

    lb.ClickHeading(0);
    EXPECT_EQ(shownRows(lb), QStringList({"2.0.0.0|2.0.0.255", "9.0.0.0|9.0.0.255", "10.0.0.0|10.0.0.255"}));

    // A refill that is sorted before the view hears of its rows.
    RecordSet two(2, {"8.0.0.0", "8.0.0.255", "7.0.0.0", "7.0.0.255"});
    // Column 0 is still sorted ascending, so rows given as 8 then 7 show as 7 then 8.
    GeoIP::PopulateListBox(lb, two);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownRows(lb), QStringList({"7.0.0.0|7.0.0.255", "8.0.0.0|8.0.0.255"}));

    RecordSet none(2, {});
    GeoIP::PopulateListBox(lb, none);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.rowCount(), 0);
}

// Filling twice leaves each field once, so a fill replaces the entries; each field of a record
// becomes an entry of its own.
TEST_F(Fill, ComboBoxTakesEveryFieldOfEveryRecordOnce) {
    for (int fill = 0; fill < 2; ++fill) {
        RecordSet pairs(2, {"a1", "a2", "b1", "b2"});
        GeoIP::PopulateComboBox(w().Combo1(), pairs);
    }
    EXPECT_EQ(entries(w().Combo1()), QStringList({"a1", "a2", "b1", "b2"}));
}

// By value 2.5 < 9 < 10 < 100; as text the order would be 10, 100, 2.5, 9. The second click
// reverses it.
TEST_F(Fill, HeadingClicksSortByNumberAndReverse) {
    Listbox& lb = w().ListBox3();
    RecordSet counts(2, {"A", "9", "B", "10", "C", "100", "D", "2.5"});
    GeoIP::PopulateListBox(lb, counts);
    lb.ClickHeading(1);
    EXPECT_EQ(rows(lb), QStringList({"D|2.5", "A|9", "B|10", "C|100"}));
    lb.ClickHeading(1);
    EXPECT_EQ(rows(lb), QStringList({"C|100", "B|10", "A|9", "D|2.5"}));
}

TEST_F(Fill, SortingEqualValuesKeepsEveryRowInItsOrder) {
    // CompareRows answers -1 both ways for equal values; the sort must end with every row, and
    // rows of equal value keep the order they came in (the range list's names stay ascending).
    const struct {
        const char* name;
        int distinctValues;
    } cases[] = {{"all equal", 1}, {"a mix", 7}};
    // Names 0 to 999 are unique and come in ascending order; values are i times 37 modulo the
    // case's count, so in the mix i = 1 has value 37 % 7 = 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Listbox& lb = w().ListBox4();
        std::vector<QString> cells;
        for (int i = 0; i < 1000; ++i) {
            cells.push_back(Str(i));
            cells.push_back(Str((i * 37) % c.distinctValues));
        }
        RecordSet rs(2, cells);
        GeoIP::PopulateListBox(lb, rs);
        // Clearing the sorted column makes the click sort ascending in both cases, though the
        // first case left ListBox4 sorted on column 1.
        lb.SetSortedColumn(-1);
        lb.ClickHeading(1);
        ASSERT_EQ(lb.ListCount(), 1000);
        QStringList names;
        int misplaced = 0;
        for (int r = 0; r < 1000; ++r) {
            names << lb.Cell(r, 0);
            if (r == 0)
                continue;
            const double before = Val(lb.Cell(r - 1, 1)), value = Val(lb.Cell(r, 1));
            // A row is misplaced if its value drops, or if it ties the row above but its name is
            // smaller, which would mean equal values lost their incoming order.
            if (before > value || (before == value && Val(lb.Cell(r - 1, 0)) > Val(lb.Cell(r, 0))))
                ++misplaced;
        }
        EXPECT_EQ(misplaced, 0);
        // No name may be lost or repeated: after removing duplicates all 1000 remain.
        names.removeDuplicates();
        EXPECT_EQ(names.size(), 1000);
    }
}

} // namespace
