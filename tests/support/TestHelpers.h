#pragma once
// What several test files share: readable texts in failure messages, what a list, a box or a
// query holds as plain text, and a click as the platform delivers it.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <iosfwd>

class ComboBox;
class Listbox;
class QWidget;
class SQLiteDatabase;

// Prints a QString in failure messages; a long text prints as its start and its length.
void PrintTo(const QString& text, std::ostream* out);

// Every row of the list, top to bottom, as its cells joined by '|'.
QStringList rows(const Listbox& list);
// The same for what the list's view shows now; appended rows reach it when the event loop runs.
QStringList shownRows(const Listbox& list);
// Every entry of the box's list, in order.
QStringList entries(const ComboBox& box);

// Field 1 of the first row of the query; an engine error fails the test.
QString scalar(SQLiteDatabase& db, const QString& sql, const QStringList& values = {});

// Whether the text is a lookup's time as shown: "Query time: 0.0123 secs".
bool isQueryTime(const QString& text);

// Clicks the widget's middle, or a point of it, through its window as a person's click arrives.
void clickAt(QWidget* widget);
void clickAt(QWidget* widget, const QPoint& at);
