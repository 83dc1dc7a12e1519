/*
 * Shows a ListModel through a QTableView with its own headings, and sorts the rows when a heading
 * is clicked. createWidget builds the view and the model and connects them, and applyProperty sets
 * columns, scrolling and selection from the layout's properties. A heading click flips or sets the
 * sorted column, then Sort orders the row indices with a merge sort and hands that order to the
 * model's reorder, which moves the cells and keeps the selection. Column widths are worked out
 * again on each resize and on each change of the column count or the widths.
 */
#include "framework/Listbox.h"

#include "framework/ListModel.h"
#include "framework/Runtime.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeaderV2>
#include <QTableView>
#include <utility>

namespace {

// A table view that shows the list's empty text over an empty list.
class ListView : public QTableView {
public:
    ListView(QWidget* parent, const Listbox& owner) : QTableView(parent), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QTableView::paintEvent(event);
        // The model's rowCount counts only the rows the view has been told of, so rows appended
        // during a fill still leave the empty text showing until the model flushes them.
        if (model()->rowCount() > 0 || m_owner.EmptyText().isEmpty())
            return;
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        // Inset 4 pixels from each edge of the viewport, centred across and placed at the top.
        painter.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop,
                         m_owner.EmptyText());
    }
    void resizeEvent(QResizeEvent* event) override {
        QTableView::resizeEvent(event);
        // Checked because calling an empty std::function throws.
        if (onResize)
            onResize();
    }

public:
    std::function<void()> onResize;

private:
    const Listbox& m_owner;
};

// Headings whose sort arrow sits above the text, in the middle of the section, rather than
// beside it: a narrow column has no room for both on one line, and the arrow would push the
// text under the border or cover a letter. The headings are made a few pixels taller to hold
// the arrow.
class ListHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    static constexpr int kArrowRoom = 6;

    QSize sectionSizeFromContents(int logicalIndex) const override {
        QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        // Each section grows by kArrowRoom so that the arrow above the text gets a strip of its
        // own.
        size.rheight() += kArrowRoom;
        return size;
    }

    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid())
            return;
        QStyleOptionHeaderV2 option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        // The arrow is kept aside here and drawn last, on its own, once the label is drawn.
        const QStyleOptionHeader::SortIndicator arrow = option.sortIndicator;
        option.sortIndicator = QStyleOptionHeader::None; // the text keeps the section's whole width
        // Saved: a style may leave the painter's clip changed.
        painter->save();
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        QStyleOptionHeaderV2 label = option;
        // The label is moved down by kArrowRoom, into the part of the section under the arrow's
        // strip.
        label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this).adjusted(0, kArrowRoom, 0, 0);
        style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
        if (arrow != QStyleOptionHeader::None) {
            option.sortIndicator = arrow;
            // An 11-pixel-wide box centred on the section, running from 5 pixels left of the
            // centre to 5 pixels right of it, starting 2 pixels below the top and kArrowRoom + 1
            // pixels high.
            option.rect = QRect(rect.center().x() - 5, rect.top() + 2, 11, kArrowRoom + 1);
            style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &option, painter, this);
        }
        painter->restore();
    }
};

} // namespace

Listbox::~Listbox() = default;

QWidget* Listbox::createWidget(QWidget* parent) {
    auto* v = new ListView(parent, *this);
    v->setHorizontalHeader(new ListHeader(Qt::Horizontal, v));
    // The view becomes the model's parent, so the model is deleted along with the view.
    m_model = new ListModel;
    m_model->setParent(v);
    v->setModel(m_model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control, as from every other control; the arrows move in the list.
    v->setTabKeyNavigation(false);
    v->setShowGrid(false);
    v->setWordWrap(false);
    v->setCornerButtonEnabled(false);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row heights are fixed at the font's height plus 4 pixels; a positive DefaultRowHeight
    // replaces this value.
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 4);
    v->horizontalHeader()->setHighlightSections(false);
    v->horizontalHeader()->setSectionsClickable(true);
    // The headings stay hidden until the HasHeading property shows them.
    v->horizontalHeader()->hide();
    // Widths given as percentages or as even shares depend on the viewport's width, so they are
    // worked out again on every resize.
    v->onResize = [this] { applyColumnWidths(); };
    QObject::connect(v->horizontalHeader(), &QHeaderView::sectionClicked, v,
                     [this](int column) { RuntimeDispatch([this, column] { ClickHeading(column); }); });
    return v;
}

QTableView* Listbox::view() const { return static_cast<QTableView*>(widget()); }

void Listbox::AddRow(const QString& text) { m_model->appendRow(text); }

void Listbox::DeleteAllRows() {
    m_model->clear();
    m_emptyText.clear();
}

int Listbox::ListCount() const { return m_model->count(); }

QString Listbox::Cell(int row, int column) const { return m_model->cell(row, column); }

QStringView Listbox::CellView(int row, int column) const { return m_model->cellView(row, column); }

void Listbox::SetCell(int row, int column, const QString& text) { m_model->setCell(row, column, text); }

void Listbox::SetCell(int row, int column, QStringView text) { m_model->setCell(row, column, text); }

QString Listbox::Heading(int column) const {
    return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void Listbox::SetEmptyText(const QString& text) {
    m_emptyText = text;
    // Repainting the viewport makes paintEvent draw the new text at once.
    view()->viewport()->update();
}

void Listbox::SetSortedColumn(int column) {
    m_sortedColumn = column;
    showSortIndicator();
}

void Listbox::ClickHeading(int column) {
    // A second click on the sorted column reverses the order, and a click on any other column
    // sorts ascending. Example: if column 2 is sorted ascending, clicking 2 gives descending, and
    // clicking 0 next gives 0 ascending.
    m_descending = column == m_sortedColumn ? !m_descending : false;
    SetSortedColumn(column);
    Sort();
}

bool Listbox::rowAfter(const CompareRowsHandler* compare, int a, int b, int column) const {
    int result = 0;
    // The handler answers through result. When it returns true, a positive result puts a after b.
    // When it returns false, or when no handler is bound, the two cells' texts are compared
    // instead.
    if (compare && (*compare)(*this, a, b, column, result))
        return result > 0;
    return CellView(a, column).compare(CellView(b, column)) > 0;
}

void Listbox::Sort() {
    if (m_sortedColumn < 0)
        return;
    const int column = m_sortedColumn;
    const EventHandler* h = handler(QStringLiteral("CompareRows"));
    // A handler bound under CompareRows but of another type counts as none.
    const CompareRowsHandler* compare = h ? std::get_if<CompareRowsHandler>(h) : nullptr;
    // A stable merge sort that asks only "does a belong after b": it ends and stays within
    // the rows whatever the comparison answers, also when equal rows compare unequal both ways.
    auto after = [&](int a, int b) {
        // Descending asks the same question with the two rows swapped, so rows that are equal
        // still keep their order.
        return m_descending ? rowAfter(compare, b, a, column) : rowAfter(compare, a, b, column);
    };
    const size_t n = size_t(ListCount());
    // The room of the previous sort, taken here so a sort started by a handler finds none in use.
    std::vector<int> order = std::exchange(m_order, {}), scratch = std::exchange(m_scratch, {});
    // The vectors kept from the last sort are reused, so a sort of as many rows needs no new
    // memory.
    order.resize(n);
    scratch.resize(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = int(i);
    // Runs of width rows, each already in order, are merged in pairs into scratch, and width
    // doubles with each pass. Example with 5 rows: widths 1, 2 and 4 give runs of 2, then 4, then
    // all 5. The last run of a pass may have no partner, and it is then copied as it is.
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            // A row is taken from the right run only when the left run's row strictly belongs
            // after it, so ties keep the left row first.
            while (i < mid && j < hi)
                scratch[k++] = after(order[i], order[j]) ? order[j++] : order[i++];
            while (i < mid)
                scratch[k++] = order[i++];
            while (j < hi)
                scratch[k++] = order[j++];
        }
        // After the swap, order holds the pass just merged, so it holds the result when the loop
        // ends. This is also true for 0 or 1 rows, where no pass runs.
        order.swap(scratch);
    }
    // order[k] is the current index of the row that goes to place k, which is the form reorder
    // takes.
    m_model->reorder(order);
    m_order = std::move(order);
    m_scratch = std::move(scratch);
}

void Listbox::showSortIndicator() {
    QHeaderView* header = view()->horizontalHeader();
    // The sort arrow is hidden while no column is sorted.
    header->setSortIndicatorShown(m_sortedColumn >= 0);
    header->setSortIndicator(m_sortedColumn, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void Listbox::applyColumnWidths() {
    // Each column gets its ColumnWidths entry: a percentage of the viewport's width, a number of
    // pixels, or an even share for "*" or for no entry. A text that is not a number gives 0
    // pixels. Example: with a width of 300, 3 columns and "50%,*", the columns get 150, 100 and
    // 300 − 250 = 50.
    const int total = view()->viewport()->width();
    const int n = m_model->columnCount();
    int used = 0;
    for (int c = 0; c < n; ++c) {
        int w = total / n;
        if (c < m_columnWidths.size()) {
            const QString given = m_columnWidths[c].trimmed();
            if (given.endsWith(u'%'))
                w = int(total * given.chopped(1).toDouble() / 100.0);
            else if (!given.isEmpty() && given != u"*")
                w = given.toInt();
        }
        // The last column takes exactly what is left, and never less than 0 when the given widths
        // overrun the viewport.
        if (c == n - 1)
            w = std::max(0, total - used);
        view()->setColumnWidth(c, w);
        used += w;
    }
}

bool Listbox::applyProperty(QLatin1StringView name, const Value& value) {
    using namespace Qt::StringLiterals;
    if (name == "ColumnCount"_L1) {
        // At least one column, matching the model, which keeps at least one.
        m_columnCount = std::max(1, value.toInt());
        m_model->setColumns(m_columnCount);
        applyColumnWidths();
    } else if (name == "ColumnWidths"_L1) {
        // Empty fields between commas are dropped, so the entries after them shift left: with
        // "50%,,*" the second column gets "*".
        m_columnWidths = value.toString().split(u',', Qt::SkipEmptyParts);
        applyColumnWidths();
    } else if (name == "HasHeading"_L1) {
        m_hasHeading = value.toBool();
        view()->horizontalHeader()->setVisible(m_hasHeading);
    } else if (name == "InitialValue"_L1) {
        // With headings, the tab-separated fields name the columns; otherwise each line is a row.
        const QString text = value.toString();
        // HasHeading must already be applied, since it decides whether this text becomes headings
        // or rows. Rows are split at carriage returns only, and empty lines make no row.
        if (m_hasHeading)
            m_model->setHeadings(text.split(u'\t'));
        else
            for (const QString& line : text.split(u'\r', Qt::SkipEmptyParts))
                AddRow(line);
    } else if (name == "HeadingIndex"_L1)
        SetSortedColumn(value.toInt());
    else if (name == "GridLinesHorizontal"_L1 || name == "GridLinesVertical"_L1)
        view()->setShowGrid(value.toInt() > 0);
    else if (name == "ScrollbarHorizontal"_L1) {
        m_horizontalScrollBar = value.toBool();
        applyScrollBars();
    } else if (name == "ScrollBarVertical"_L1) {
        m_verticalScrollBar = value.toBool();
        applyScrollBars();
    } else if (name == "AutoHideScrollbars"_L1) {
        m_autoHideScrollBars = value.toBool();
        applyScrollBars();
    } else if (name == "Border"_L1)
        view()->setFrameShape(value.toBool() ? QFrame::StyledPanel : QFrame::NoFrame);
    else if (name == "DefaultRowHeight"_L1) {
        // -1: as high as the text needs.
        if (value.toInt() > 0)
            view()->verticalHeader()->setDefaultSectionSize(value.toInt());
    } else if (name == "SelectionType"_L1)
        view()->setSelectionMode(value.toInt() == 1 ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
    else if (name == "ColumnsResizable"_L1)
        view()->horizontalHeader()->setSectionResizeMode(value.toBool() ? QHeaderView::Interactive
                                                                        : QHeaderView::Fixed);
    else if (name == "EnableDrag"_L1)
        view()->setDragEnabled(value.toBool());
    else
        return Control::applyProperty(name, value);
    // Every name handled above counts as applied, DefaultRowHeight too when its value is ignored.
    // Either grid property turns all grid lines on or off, and SelectionType 1 means extended
    // selection while any other value means single.
    return true;
}

void Listbox::applyScrollBars() {
    // A bar is hidden while its property is off. Otherwise it is shown as needed when
    // AutoHideScrollbars is on, or always when it is off.
    auto policy = [this](bool shown) {
        return !shown ? Qt::ScrollBarAlwaysOff : m_autoHideScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    };
    // Both bars are set again from all three properties each time, so those properties may come in
    // any order.
    view()->setHorizontalScrollBarPolicy(policy(m_horizontalScrollBar));
    view()->setVerticalScrollBarPolicy(policy(m_verticalScrollBar));
}
