/*
 * Turns widgets and queries into plain text for assertions. rows reads the list's own cells, while
 * shownRows reads the Qt model behind its view, so the two can differ until events run. scalar
 * reports an engine error as a non-fatal failure and still returns field 1. clickAt sends a mouse
 * click through the top-level window instead of straight to the widget.
 */
#include "support/TestHelpers.h"

#include "framework/ComboBox.h"
#include "framework/Database.h"
#include "framework/Listbox.h"

#include <QAbstractItemModel>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <ostream>

void PrintTo(const QString& text, std::ostream* out) {
    // Whole messages stay readable; lines of many kilobytes would bury the difference.
    constexpr qsizetype shown = 400;
    *out << '"' << text.left(shown).toStdString() << '"';
    // With the limit of 400, a 1000-character text prints its first 400 characters and then "...
    // (1000 characters)".
    if (text.size() > shown)
        *out << "... (" << text.size() << " characters)";
}

QStringList rows(const Listbox& list) {
    QStringList out;
    for (int r = 0; r < list.ListCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list.ColumnCount(); ++c)
            cells << list.Cell(r, c);
        out << cells.join(u'|');
    }
    return out;
}

QStringList shownRows(const Listbox& list) {
    const QAbstractItemModel& model = *list.view()->model();
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.index(r, c).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

QStringList entries(const ComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.ListCount(); ++i)
        out << box.List(i);
    return out;
}

QString scalar(SQLiteDatabase& db, const QString& sql, const QStringList& values) {
    const auto rs = db.SQLSelect(sql, values);
    EXPECT_FALSE(db.Error()) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
    return rs->IdxField(1).StringValue();
}

bool isQueryTime(const QString& text) {
    // The pattern accepts "Query time: 2 secs" and "Query time: 0.0123 secs". It rejects five
    // decimals, a missing number and any text before or after.
    static const QRegularExpression pattern(QStringLiteral(R"(^Query time: \d+(\.\d{1,4})? secs$)"));
    return pattern.match(text).hasMatch();
}

void clickAt(QWidget* widget) { clickAt(widget, widget->rect().center()); }

void clickAt(QWidget* widget, const QPoint& at) {
    QWidget* frame = widget->window();
    // The click is addressed to the window handle in window coordinates, so Qt delivers it to
    // whatever widget lies on top at that point. That may differ from the widget named.
    QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, {}, widget->mapTo(frame, at));
}
