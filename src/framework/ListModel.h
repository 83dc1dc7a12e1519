#pragma once
// Plain row storage for a list box, shown through a table view. The texts of all cells live in
// one buffer and each cell is a place in it, so a fill of tens of thousands of rows makes no
// object per cell; rows appended during a fill reach the view in one batch when control
// returns to the event loop.

#include "framework/TextBuffer.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Every row, also those the view has not been told of yet.
    int count() const { return m_rowCount; }
    void appendRow(QStringView first);
    // Cells beyond the shown columns are kept and returned.
    QString cell(int row, int column) const { return cellView(row, column).toString(); }
    // The cell's text in place: valid until the list changes.
    QStringView cellView(int row, int column) const;
    void setCell(int row, int column, QStringView text);
    void clear();
    // Puts the rows in the given order of their current indices. The view keeps its selection
    // and scroll place: a selected row stays selected wherever it moves.
    void reorder(const std::vector<int>& order);

    void setColumns(int count);
    void setHeadings(const QStringList& headings);

    // Tells the view of the rows appended since the last time.
    void flush();

private:
    // Where a cell's text lies in the buffer.
    struct Span {
        qsizetype start = 0;
        qsizetype size = 0;
    };
    Span& span(int row, int column) { return m_cells[size_t(row) * m_stride + size_t(column)]; }
    // Makes room for at least that many cells in every row.
    void widen(size_t stride);
    // Drops the texts no cell uses any more.
    void compact();

    TextBuffer m_text;         // every cell's text, one after the other
    std::vector<Span> m_cells; // m_stride cells per row, row after row
    // Room for reorder, kept between sorts.
    std::vector<Span> m_reordered;
    std::vector<int> m_movedTo;
    size_t m_stride = 1;    // cells kept per row: the most any row was given
    qsizetype m_unused = 0; // characters of m_text that no cell uses
    int m_rowCount = 0;
    int m_shown = 0;
    int m_columns = 1;
    QStringList m_headings;
    bool m_flushPosted = false;
};
