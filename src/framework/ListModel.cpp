#include "framework/ListModel.h"

#include <QMetaObject>
#include <algorithm>
#include <utility>

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_shown; }

int ListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    return cell(index.row(), index.column());
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section < m_headings.size() ? m_headings[section] : QString();
}

void ListModel::appendRow(QStringView first) {
    const size_t at = m_cells.size();
    for (size_t i = 0; i < m_stride; ++i)
        m_cells.push_back({});
    ++m_rowCount;
    if (!first.isEmpty()) {
        m_cells[at] = {qsizetype(m_text.size()), first.size()};
        m_text.append(first);
    }
    if (!m_flushPosted) {
        m_flushPosted = true;
        QMetaObject::invokeMethod(this, &ListModel::flush, Qt::QueuedConnection);
    }
}

QStringView ListModel::cellView(int row, int column) const {
    if (row < 0 || row >= count() || column < 0 || size_t(column) >= m_stride)
        return {};
    const Span& s = m_cells[size_t(row) * m_stride + size_t(column)];
    return m_text.view(size_t(s.start), size_t(s.size));
}

void ListModel::setCell(int row, int column, QStringView text) {
    if (row < 0 || row >= count() || column < 0)
        return;
    if (size_t(column) >= m_stride)
        widen(size_t(column) + 1);
    Span& s = span(row, column);
    if (text.size() <= s.size) {
        // Fits where the old text was: written over it.
        TextBuffer::copy(m_text.data() + s.start, text.utf16(), size_t(text.size()));
        m_unused += s.size - text.size();
        s.size = text.size();
    } else {
        m_unused += s.size;
        s = {qsizetype(m_text.size()), text.size()};
        m_text.append(text);
        // Cells written over again and again must not grow the buffer without end.
        if (m_unused > 4096 && m_unused > qsizetype(m_text.size()) / 2)
            compact();
    }
    if (row < m_shown && column < m_columns)
        emit dataChanged(index(row, column), index(row, column));
}

void ListModel::widen(size_t stride) {
    // In place, from the last row back: the cells keep their room.
    const size_t narrow = m_stride;
    m_cells.resize(size_t(m_rowCount) * stride);
    for (size_t row = size_t(m_rowCount); row-- > 0;) {
        const auto from = m_cells.begin() + ptrdiff_t(row * narrow);
        const auto to = m_cells.begin() + ptrdiff_t(row * stride);
        std::copy_backward(from, from + ptrdiff_t(narrow), to + ptrdiff_t(narrow));
        std::fill(to + ptrdiff_t(narrow), to + ptrdiff_t(stride), Span{});
    }
    m_stride = stride;
}

void ListModel::compact() {
    TextBuffer text;
    for (Span& s : m_cells) {
        const qsizetype start = qsizetype(text.size());
        text.append(m_text.view(size_t(s.start), size_t(s.size)));
        s.start = start;
    }
    m_text.swap(text);
    m_unused = 0;
}

void ListModel::clear() {
    // The buffers keep their room: a list is usually filled again with about as many rows, and
    // fresh memory costs a page fault per few hundred cells.
    beginResetModel();
    m_text.clear();
    m_cells.clear();
    m_stride = 1;
    m_unused = 0;
    m_rowCount = 0;
    m_shown = 0;
    endResetModel();
}

void ListModel::reorder(const std::vector<int>& order) {
    // Rows the view has not been told of yet are announced first, so every row it knows moves.
    flush();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The cells go into the room the previous order left, which stays for the next sort.
    std::vector<Span> cells = std::exchange(m_reordered, {});
    cells.resize(m_cells.size());
    std::vector<int> movedTo = std::exchange(m_movedTo, {});
    movedTo.resize(order.size());
    for (size_t to = 0; to < order.size(); ++to) {
        const size_t from = size_t(order[to]);
        std::copy_n(m_cells.begin() + from * m_stride, m_stride, cells.begin() + to * m_stride);
        movedTo[from] = int(to);
    }
    m_cells.swap(cells);
    m_reordered = std::move(cells);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after.append(index(movedTo[size_t(i.row())], i.column()));
    m_movedTo = std::move(movedTo);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListModel::setColumns(int count) {
    // Columns added or taken at the end: the view keeps its rows, selection and scroll place.
    count = std::max(1, count);
    if (count > m_columns) {
        beginInsertColumns({}, m_columns, count - 1);
        m_columns = count;
        endInsertColumns();
    } else if (count < m_columns) {
        beginRemoveColumns({}, count, m_columns - 1);
        m_columns = count;
        endRemoveColumns();
    }
}

void ListModel::setHeadings(const QStringList& headings) {
    m_headings = headings;
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void ListModel::flush() {
    m_flushPosted = false;
    if (m_shown >= count())
        return;
    beginInsertRows({}, m_shown, count() - 1);
    m_shown = count();
    endInsertRows();
}
