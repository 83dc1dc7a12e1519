#pragma once
// The framework's global text, number and clock functions.

#include <QString>

// Decimal text of a number. A whole-number Double up to 2^53 in magnitude is written with
// every digit and never with an exponent, so it reads back as the same number in SQL. The text
// is always a numeric literal: infinity is "1e999" (or "-1e999"), which reads back as infinity;
// NaN, which no literal spells, is "0", so callers that paste numbers into SQL test for it first.
QString Str(double value);
QString Str(int value);
QString Str(qint64 value);

// The leading decimal number of the text (after leading blanks; sign, fraction and exponent
// allowed); 0 when the text starts with no number.
double Val(const QString& text);

// The n-th piece of source split at separator, counting from 1. A source without the separator
// is its own first piece; a piece the source lacks is the empty text.
QString NthField(const QString& source, const QString& separator, int n);

// Every occurrence of find replaced; an empty find changes nothing.
QString ReplaceAll(const QString& source, const QString& find, const QString& replacement);

// The number laid out by a mask of '#' (optional digit), '0' (required digit) and one '.'.
// Format(0.0123, "######.####") gives "0.0123"; whole numbers show no decimal point.
QString Format(double value, const QString& mask);

// Widens the bytes to UTF-16 characters one for one at to, which has room for size of them;
// false when they are not all plain ASCII (what was written at to is then no text).
bool widenAscii(char16_t* to, const char* bytes, qsizetype size);

// The platform's line end.
QString EndOfLine();

// A monotonic clock in microseconds.
double Microseconds();

// The current date.
class Date {
public:
    Date();
    int Year() const { return m_year; }

private:
    int m_year;
};
