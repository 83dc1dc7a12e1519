#pragma once
// Plain row storage for a list box, shown through a table view. Rows appended during a fill
// reach the view in one batch when control returns to the event loop, so a list of tens of
// thousands of rows fills at the cost of its storage.

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Row = std::vector<QString>;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Every row, also those the view has not been told of yet.
    int count() const { return int(m_rows.size()); }
    void appendRow(const QString& first);
    // Cells beyond the shown columns are kept and returned.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void clear();
    // Puts the rows in the given order of their current indices.
    void reorder(const std::vector<int>& order);

    void setColumns(int count);
    void setHeadings(const QStringList& headings);

    // Tells the view of the rows appended since the last time.
    void flush();

private:
    std::vector<Row> m_rows;
    int m_shown = 0;
    int m_columns = 1;
    QStringList m_headings;
    bool m_flushPosted = false;
};
