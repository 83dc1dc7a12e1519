// The like-for-like start-up baseline: the main window written directly against Qt, as a
// hand-written Qt Widgets program would build it. The same 35 controls of the same classes,
// with the same texts, places, sizes, fonts, colours, tooltips and tab order, the same menu
// bar, and the same start-up work on the same database file: open it, check it is a database,
// read the engine's version into the label. Ended as the program's probe is.
#include "FirstIdle.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// The layout's fonts: most controls use the system font at 12 pixels, some the system font
// as it is; some are bold.
QFont fontOf(int pixelSize, bool bold = false) {
    // A pixelSize of 0 keeps the application font's own size: fontOf(0) is the system font as it
    // is, while fontOf(12, true) is the same family at 12 pixels and bold.
    QFont font = QApplication::font();
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The constructor builds the whole window: menus, then the fixed-size content area and its
// controls. Only versionLabel is public, so main can fill it once the database has been read.
class MainWindow : public QMainWindow {
public:
    MainWindow() {
        setWindowTitle(QStringLiteral("Tallowmere"));
        buildMenus();
        auto* content = new QWidget;
        setCentralWidget(content);
        // Every control's rectangle assumes a 493 by 557 content area; the same numbers bound the
        // tab order in place().
        content->setFixedSize(493, 557);
        buildControls(content);
        // The menu bar sits above the central widget, so its height is added to keep the content
        // at exactly 557 pixels.
        setFixedSize(493, 557 + menuBar()->sizeHint().height());
        // CustomizeWindowHint shows only the listed buttons, so the window has no maximize button.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::WindowMinimizeButtonHint);
    }

    // Set in buildControls and null until then; main writes the database version into it.
    QLabel* versionLabel = nullptr;

private:
    void buildMenus() {
        QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("Quit"), QKeySequence(QStringLiteral("Ctrl+Q")), qApp, &QApplication::quit);
        QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
        edit->addAction(QStringLiteral("Undo"), QKeySequence(QStringLiteral("Ctrl+Z")));
        edit->addSeparator();
        edit->addAction(QStringLiteral("Cut"), QKeySequence(QStringLiteral("Ctrl+X")));
        edit->addAction(QStringLiteral("Copy"), QKeySequence(QStringLiteral("Ctrl+C")));
        edit->addAction(QStringLiteral("Paste"), QKeySequence(QStringLiteral("Ctrl+V")));
        edit->addAction(QStringLiteral("Clear"));
        // Decided each time the menu opens: Undo, Cut, Copy, Paste and Clear are all enabled only
        // while a line edit has focus, and all disabled otherwise.
        connect(edit, &QMenu::aboutToShow, edit, [edit] {
            const bool field = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
            for (QAction* a : edit->actions())
                a->setEnabled(field);
        });
        menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
    }

    // Every control sits on the content area at window coordinates; those of the second tab
    // show only while it is selected.
    template <class W> W* place(W* w, const QRect& r, const QFont& font, int tab = 0) {
        w->setGeometry(r);
        w->setFont(font);
        // Only tab 2 controls are collected for hiding. Controls placed with tab 0 or 1 stay shown
        // whichever tab is selected.
        if (tab == 2)
            m_secondTab.push_back(w);
        // A control joins the tab order only if it takes focus and lies on the content area. The
        // five-column list at x 531 is past the 493-pixel width, so it is left out.
        if (w->focusPolicy() != Qt::NoFocus && r.intersects(QRect(0, 0, 493, 557)))
            m_tabOrder.push_back(w);
        return w;
    }

    QLabel* label(QWidget* parent, const QString& text, const QRect& r, const QFont& font, int tab = 0) {
        auto* l = new QLabel(parent);
        // Plain text, so a label's text is never read as rich text.
        l->setTextFormat(Qt::PlainText);
        l->setText(text);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Labels let clicks pass through to any control beneath them.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return place(l, r, font, tab);
    }

    QLabel* blueLabel(QWidget* parent, const QRect& r, int tab) {
        // Always the bold 12-pixel text "TO", shown between the two address fields of its tab.
        QLabel* l = label(parent, QStringLiteral("TO"), r, fontOf(12, true), tab);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0x38, 0x75, 0xD7));
        l->setPalette(p);
        return l;
    }

    QLineEdit* field(QWidget* parent, const QString& text, const QRect& r, bool readOnly = false, int tab = 0) {
        auto* e = new QLineEdit(text, parent);
        e->setReadOnly(readOnly);
        return place(e, r, fontOf(12), tab);
    }

    QPushButton* button(QWidget* parent, const QString& text, const QRect& r, const QFont& font, int tab = 0) {
        auto* b = new QPushButton(text, parent);
        // Without this, a button that gained focus would take the Return key. Only Lookup IP is
        // made the default.
        b->setAutoDefault(false);
        return place(b, r, font, tab);
    }

    QTableView* list(QWidget* parent, int columns, const QStringList& headings, const QRect& r, const QFont& font,
                     int tab = 0, double firstShare = 0) {
        auto* v = new QTableView(parent);
        // The model is a child of the view and is deleted with it.
        auto* model = new QStandardItemModel(0, columns, v);
        model->setHorizontalHeaderLabels(headings);
        v->setModel(model);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setShowGrid(false);
        v->setWordWrap(false);
        v->setCornerButtonEnabled(false);
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->verticalHeader()->hide();
        v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v->horizontalHeader()->setHighlightSections(false);
        v->horizontalHeader()->setSectionsClickable(true);
        place(v, r, font, tab);
        // This must come after place(), because the row height is taken from the font that place()
        // sets.
        v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 4);
        // The columns share the view's inner width, and the last one takes what rounding leaves.
        // With a 1-pixel frame, the 237-pixel list gives 235. A share of 0.7 makes the first
        // column int(164.5) = 164, so the second is 71.
        const int width = r.width() - 2 * v->frameWidth();
        const int first = firstShare > 0 ? int(width * firstShare) : width / columns;
        for (int c = 0; c < columns; ++c)
            v->setColumnWidth(c, c < columns - 1 ? first : width - first * (columns - 1));
        return v;
    }

    void buildControls(QWidget* c) {
        // The three fonts the layout uses: 12-pixel, system, and 12-pixel bold.
        const QFont small = fontOf(12), system = fontOf(0), bold = fontOf(12, true);

        auto* group = new QGroupBox(QStringLiteral("Single IP Lookup"), c);
        place(group, {7, 101, 477, 166}, bold);
        QLineEdit* address = field(c, {}, {88, 128, 181, 22});
        QPushButton* lookup = button(c, QStringLiteral("Lookup IP"), {352, 127, 116, 20}, small);
        lookup->setDefault(true);
        // Return in the address field clicks Lookup IP.
        connect(address, &QLineEdit::returnPressed, lookup, &QPushButton::click);
        field(c, {}, {20, 157, 451, 22}, true);
        label(c, QStringLiteral("IP Block Range:"), {20, 193, 100, 20}, small);
        label(c, QStringLiteral("Range Code:"), {20, 215, 100, 20}, small);
        label(c, QStringLiteral("Country  (code):"), {20, 238, 100, 20}, small);
        label(c, {}, {123, 193, 300, 20}, small);
        label(c, {}, {123, 215, 300, 20}, small);
        label(c, {}, {123, 238, 300, 20}, small);
        label(c, QStringLiteral("IP Address:"), {20, 128, 100, 20}, small);
        // Placed outside the 493-pixel content area, so it is clipped from view and kept out of
        // the tab order.
        list(c, 5, {QString()}, {531, 157, 46, 37}, small)->setToolTip(QStringLiteral("for single IP lookup"));
        QPushButton* update = button(c, QStringLiteral("Update DB"), {367, 27, 107, 22}, system);
        update->setEnabled(false);
        update->setToolTip(QStringLiteral("If you want to update the database you must delete/rename the "
                                          "oldcountryIPdb.rsd, restart the software and then this button will be "
                                          "enabled."));
        label(c,
              QStringLiteral("If you want to update the country-data database you must delete/rename the old "
                             "countryIPdb.rsd, restart the software and then this button will be enabled."),
              {10, 13, 330, 76}, system)
            ->setWordWrap(true);

        // The tab pages are empty. The tabs' controls are siblings on the content area, layered
        // over the tab widget at the same coordinates.
        auto* tabs = new QTabWidget(c);
        tabs->addTab(new QWidget, QStringLiteral("IP Range Lookup"));
        tabs->addTab(new QWidget, QStringLiteral("Country Block Lookup"));
        place(tabs, {10, 276, 474, 267}, system);

        // First-tab controls, passed tab 1, are never hidden.
        label(c, QStringLiteral("Countries Within IP Range:"), {237, 312, 212, 20}, small, 1);
        list(c, 2, {QStringLiteral("Country"), QStringLiteral("IP Blocks")}, {234, 336, 237, 194}, system, 1, 0.7);
        label(c, QStringLiteral("Query time:"), {23, 510, 199, 20}, system, 1);
        button(c, QStringLiteral("Lookup Range"), {76, 412, 132, 20}, small, 1);
        field(c, QStringLiteral("222.255.255.255"), {76, 369, 132, 22}, false, 1);
        label(c, QStringLiteral("End IP:"), {33, 370, 56, 20}, small, 1);
        blueLabel(c, {130, 347, 53, 20}, 1);
        field(c, QStringLiteral("0.0.0.0"), {76, 322, 132, 22}, false, 1);
        label(c, QStringLiteral("Begin IP:"), {23, 323, 56, 20}, small, 1);

        // Second-tab controls reuse the first tab's rectangles. They are created later, so they
        // stack above the first tab's controls there.
        label(c, QStringLiteral("IP Blocks by country:"), {237, 312, 212, 20}, small, 2);
        button(c, QStringLiteral("Lookup Blocks"), {76, 412, 132, 20}, small, 2);
        field(c, {}, {145, 369, 63, 22}, true, 2);
        label(c, QStringLiteral("Number of blocks:"), {33, 370, 114, 20}, small, 2);
        auto* combo = new QComboBox(c);
        combo->setEditable(true);
        // NoInsert keeps typed text from being added to the list. The completer then fills in
        // matching entries inline, with case counting.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(20);
        combo->completer()->setCompletionMode(QCompleter::InlineCompletion);
        combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
        place(combo, {76, 322, 132, 22}, small, 2);
        blueLabel(c, {130, 347, 53, 20}, 2);
        label(c, QStringLiteral("Country:"), {23, 323, 56, 20}, small, 2);
        list(c, 2, {QStringLiteral("Beginning"), QStringLiteral("Ending")}, {234, 336, 237, 194}, system, 2);
        label(c, QStringLiteral("Query time:"), {23, 510, 199, 20}, system, 2);

        label(c, QStringLiteral("Database Version"), {351, 61, 120, 20}, system);
        // Centred under its heading, with an empty text until main sets it.
        versionLabel = label(c, {}, {354, 83, 107, 20}, system);
        versionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

        // The first tab is current at start, so the second tab's controls begin hidden.
        for (QWidget* w : m_secondTab)
            w->hide();
        // Index 1 is the second tab: its controls show only while it is selected.
        connect(tabs, &QTabWidget::currentChanged, this, [this](int tab) {
            for (QWidget* w : m_secondTab)
                w->setVisible(tab == 1);
        });
        // The chain follows creation order, among only the controls place() accepted.
        for (size_t i = 1; i < m_tabOrder.size(); ++i)
            setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);
    }

    // The controls placed with tab 2, shown and hidden together.
    std::vector<QWidget*> m_secondTab;
    // Focusable on-screen controls in creation order, chained by setTabOrder.
    std::vector<QWidget*> m_tabOrder;
};

// unique_ptr calls this only for a non-null handle, so an empty holder closes nothing.
struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// The engine's version, read from the database file in the data folder; empty when it is not
// a database. The same queries as the program's start-up.
QString databaseVersion(std::unique_ptr<sqlite3, CloseDatabase>& db) {
    // Always the same file, countryIPdb.rsd in the Tallowmere folder under the platform's generic
    // data location.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/Tallowmere/countryIPdb.rsd");
    sqlite3* raw = nullptr;
    // No SQLITE_OPEN_CREATE, so a missing file fails to open instead of being created empty.
    const int opened = sqlite3_open_v2(QDir::toNativeSeparators(path).toUtf8().constData(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The handle is handed over even when opening failed, so one returned alongside an error is
    // still closed. The caller's holder keeps the connection open until main returns.
    db.reset(raw);
    // A file that is not a database fails this first query, which gives the empty version.
    if (opened != SQLITE_OK ||
        sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        return {};
    // Whether the file holds a table, and whether the table holds a row: an unfilled file is
    // offered the import again.
    sqlite3_exec(raw, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    // The results are not used, and a missing ips table only makes this call fail quietly. Both
    // calls are the start-up work being timed.
    sqlite3_exec(raw, "select exists(select 1 from ips)", nullptr, nullptr, nullptr);
    QString version;
    sqlite3_stmt* statement = nullptr;
    // sqlite_version() is the linked library's version, whatever the file holds. If prepare or
    // step fails, the version stays empty.
    if (sqlite3_prepare_v2(raw, "select sqlite_version()", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        version = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return version;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MainWindow window;
    // Declared after the window, so the connection is closed before the window is destroyed. It
    // stays open through the event loop.
    std::unique_ptr<sqlite3, CloseDatabase> db;
    // Filled before show(), so the first paint already has the version.
    window.versionLabel->setText(databaseVersion(db));
    window.show();
    // The callback quits the event loop, which makes app.exec() return. It ends the run the same
    // way the start-up probe does.
    FirstIdleAfterPaint end([] { QCoreApplication::quit(); });
    return app.exec();
}
