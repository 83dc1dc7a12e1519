#pragma once

#include "framework/Control.h"

#include <QStringList>
#include <vector>

class ListModel;
class QTableView;

// A list of rows and columns with headings. The user sorts it by clicking a heading; the
// rows are compared through the CompareRows event when one is bound.
class Listbox : public Control {
public:
    QLatin1StringView layoutClass() const override { return QLatin1StringView("Listbox"); }
    ~Listbox() override;

    void AddRow(const QString& text);
    void DeleteAllRows();
    // The row added last, -1 when none.
    int LastIndex() const { return ListCount() - 1; }
    int ListCount() const;
    // Cells beyond ColumnCount are kept and returned; a cell outside the rows is the empty text.
    QString Cell(int row, int column) const;
    // The cell's text in place, without a copy: valid until the list changes.
    QStringView CellView(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    void SetCell(int row, int column, QStringView text);
    int ColumnCount() const { return m_columnCount; }
    QString Heading(int column) const;

    // The column the user sorted by, -1 when none.
    int SortedColumn() const { return m_sortedColumn; }
    void SetSortedColumn(int column);
    bool SortDescending() const { return m_descending; }
    // Sorts the rows again by SortedColumn; does nothing when there is none.
    void Sort();
    // As a click on the heading does: sorts by that column, reversing on a second click.
    void ClickHeading(int column);

    // A text the empty list shows in place of rows (not a row); DeleteAllRows removes it.
    QString EmptyText() const { return m_emptyText; }
    void SetEmptyText(const QString& text);

    QTableView* view() const;
    ListModel& model() const { return *m_model; }

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool applyProperty(QLatin1StringView name, const Value& value) override;

private:
    // True when row a belongs after row b, by the handler when one is bound and decides.
    bool rowAfter(const CompareRowsHandler* compare, int a, int b, int column) const;
    void applyColumnWidths();
    void applyScrollBars();
    void showSortIndicator();

    ListModel* m_model = nullptr;
    int m_columnCount = 1;
    int m_sortedColumn = -1;
    bool m_descending = false;
    bool m_hasHeading = false;
    bool m_horizontalScrollBar = false, m_verticalScrollBar = true, m_autoHideScrollBars = true;
    QStringList m_columnWidths;
    QString m_emptyText;
    std::vector<int> m_order, m_scratch; // Sort's room, kept between sorts
};
