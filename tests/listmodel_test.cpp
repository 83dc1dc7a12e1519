// The list model as Qt's own model checker sees it through every kind of change, and a sort as
// the view shows it: the selected row and the scroll place survive it.
#include "framework/Database.h"
#include "framework/ListModel.h"
#include "framework/Listbox.h"
#include "framework/TabPanel.h"
#include "lookup/GeoIP.h"
#include "support/AppHarness.h"
#include "support/TestHelpers.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the model checker reports; in its warning mode it reports through the message handler.
class CheckerReports {
public:
    CheckerReports() { m_previous = qInstallMessageHandler(&CheckerReports::record); }
    ~CheckerReports() { qInstallMessageHandler(m_previous); }
    static QStringList& reports() {
        static QStringList all;
        return all;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg && QByteArrayView(context.category) == "qt.modeltest")
            reports() << message;
    }
    QtMessageHandler m_previous = nullptr;
};

// Rows of two addresses, from the record set as a query gives them.
RecordSet addressRows(int count) {
    std::vector<QString> cells;
    for (int i = 0; i < count; ++i) {
        const int n = (i * 11 + 3) % count; // every number once, out of order
        cells.push_back(QStringLiteral("10.0.%1.0").arg(n));
        cells.push_back(QStringLiteral("10.0.%1.255").arg(n));
    }
    return RecordSet(2, cells);
}

QString rowText(const Listbox& lb, int row) { return lb.Cell(row, 0) + u'|' + lb.Cell(row, 1); }

class ListModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.start();
        CheckerReports::reports().clear();
    }

    // Clicks the point of the widget through the window, as a person does.
    void clickAt(QWidget* widget, QPoint at) {
        QMainWindow* w = h.window().widget();
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, widget->mapTo(w, at));
    }

    AppHarness h;
};

TEST_F(ListModelTest, EveryChangeKeepsTheModelConsistent) {
    CheckerReports reports;
    for (Listbox* lb : {&h.window().ListBox1(), &h.window().ListBox4()}) {
        SCOPED_TRACE(lb->Name().toStdString());
        QAbstractItemModelTester checker(&lb->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        RecordSet fifty = addressRows(50);
        GeoIP::PopulateListBox(*lb, fifty); // rows the view has not been told of yet
        lb->ClickHeading(0);                // sorted before they reach the view
        QCoreApplication::processEvents();
        lb->SetCell(3, 1, QStringLiteral("a longer text than the cell held"));
        lb->SetCell(4, 0, QString());
        lb->SetCell(5, 6, QStringLiteral("beyond the columns"));
        lb->ClickHeading(1);
        lb->AddRow(QStringLiteral("added"));
        QCoreApplication::processEvents();
        lb->SetProperty(QLatin1StringView("ColumnCount"), 4);
        lb->SetProperty(QLatin1StringView("ColumnCount"), 2);
        lb->SetProperty(QLatin1StringView("InitialValue"), QStringLiteral("First\tSecond"));
        RecordSet none(2, {});
        GeoIP::PopulateListBox(*lb, none);
        QCoreApplication::processEvents();
        EXPECT_EQ(lb->ListCount(), 0);
    }
    EXPECT_EQ(CheckerReports::reports(), QStringList());
}

TEST_F(ListModelTest, CellsKeepTheirTextsThroughOverwritesAndSorts) {
    Listbox& lb = h.window().ListBox4();
    RecordSet rows = addressRows(6);
    GeoIP::PopulateListBox(lb, rows);
    // Shorter, longer and empty texts over earlier ones, many times over: each cell reads back
    // what was written last, also after a sort moved the rows.
    for (int round = 0; round < 3000; ++round)
        lb.SetCell(round % 6, 1, QString(round % 41, QChar(u'a' + round % 26)));
    lb.SetCell(2, 3, QStringLiteral("Curaçao"));
    lb.ClickHeading(0);
    QStringList cells;
    for (int r = 0; r < lb.ListCount(); ++r)
        cells << rowText(lb, r) + u'|' + lb.Cell(r, 3);
    EXPECT_EQ(cells, QStringList({"10.0.0.0|hhhh|", "10.0.1.0|ggg|Curaçao", "10.0.2.0|ff|", "10.0.3.0|e|",
                                  "10.0.4.0|jjjjjj|", "10.0.5.0|iiiii|"}));
}

TEST_F(ListModelTest, EveryTextOfEveryLengthReadsBackAsStored) {
    // Plain ASCII is widened in blocks, the last overlapping the one before; a letter outside
    // ASCII anywhere, also only in that last block, sends the value through the decoder.
    std::vector<QString> texts;
    for (int length = 0; length <= 40; ++length)
        for (const int accent : {-1, 0, length / 2, length - 1}) {
            QString text;
            for (int i = 0; i < length; ++i)
                text += i == accent ? QChar(u'é') : QChar(u'a' + i % 26);
            texts.push_back(text);
        }
    QString script = QStringLiteral("BEGIN; CREATE TABLE t(v);");
    for (const QString& text : texts)
        script += "INSERT INTO t VALUES ('" + text + "');";
    h.db().SQLExecute(script + "COMMIT");
    auto rs = h.db().SQLSelect(QStringLiteral("SELECT v, v || '.' FROM t ORDER BY rowid"));
    ASSERT_FALSE(h.db().Error()) << h.db().ErrorMessage().toStdString();
    ASSERT_EQ(rs->RecordCount(), int(texts.size()));
    Listbox& lb = h.window().ListBox4();
    GeoIP::PopulateListBox(lb, *rs);
    ASSERT_EQ(lb.ListCount(), int(texts.size()));
    int wrong = 0;
    for (int r = 0; r < lb.ListCount(); ++r)
        if (lb.Cell(r, 0) != texts[size_t(r)] || lb.Cell(r, 1) != texts[size_t(r)] + u'.')
            ++wrong;
    EXPECT_EQ(wrong, 0);
}

TEST_F(ListModelTest, ASortKeepsTheSelectedRowSelectedAndTheScrollPlace) {
    h.window().widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h.window().widget()));
    h.window().TabPanel1().SetValue(1); // the country tab, where ListBox4 shows
    Listbox& lb = h.window().ListBox4();
    RecordSet rows = addressRows(200);
    GeoIP::PopulateListBox(lb, rows);
    QCoreApplication::processEvents();
    QTableView* view = lb.view();

    view->verticalScrollBar()->setValue(60);
    const int scrolled = view->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    const QRect third = view->visualRect(view->model()->index(view->rowAt(0) + 2, 0));
    clickAt(view->viewport(), third.center());
    const QModelIndexList picked = view->selectionModel()->selectedRows();
    ASSERT_EQ(picked.size(), 1);
    const QString chosen = rowText(lb, picked[0].row());

    QHeaderView* header = view->horizontalHeader();
    for (const int column : {0, 0, 1}) { // ascending, descending, by the other column
        SCOPED_TRACE(column);
        clickAt(header->viewport(), QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                           header->height() / 2));
        ASSERT_EQ(lb.SortedColumn(), column);
        const QModelIndexList selected = view->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(rowText(lb, selected[0].row()), chosen);
        EXPECT_EQ(view->verticalScrollBar()->value(), scrolled);
    }
    EXPECT_EQ(rowText(lb, 0), "10.0.0.0|10.0.0.255");
}

} // namespace
