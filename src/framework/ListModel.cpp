#include "framework/ListModel.h"

#include <QMetaObject>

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

void ListModel::appendRow(const QString& first) {
    m_rows.push_back(Row{first});
    if (!m_flushPosted) {
        m_flushPosted = true;
        QMetaObject::invokeMethod(this, &ListModel::flush, Qt::QueuedConnection);
    }
}

QString ListModel::cell(int row, int column) const {
    if (row < 0 || row >= count() || column < 0)
        return {};
    const Row& r = m_rows[size_t(row)];
    return size_t(column) < r.size() ? r[size_t(column)] : QString();
}

void ListModel::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= count() || column < 0)
        return;
    Row& r = m_rows[size_t(row)];
    if (size_t(column) >= r.size())
        r.resize(size_t(column) + 1);
    r[size_t(column)] = text;
    if (row < m_shown && column < m_columns)
        emit dataChanged(index(row, column), index(row, column));
}

void ListModel::clear() {
    beginResetModel();
    m_rows.clear();
    m_shown = 0;
    endResetModel();
}

void ListModel::reorder(const std::vector<int>& order) {
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (int i : order)
        sorted.push_back(std::move(m_rows[size_t(i)]));
    beginResetModel();
    m_rows = std::move(sorted);
    m_shown = count();
    endResetModel();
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
