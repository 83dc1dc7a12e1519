#pragma once
// One line of the vendor's CSV file, read as a CSV record.

#include <QString>
#include <QStringView>

// Fills fields[0..count) with the line's first count fields; missing fields are empty and
// later ones are ignored. Fields are separated by commas; a field may be enclosed in double
// quotes, inside which a comma belongs to the field and a doubled quote stands for one quote.
// The enclosing quotes are not kept; a quote left open runs to the end of the line. Nothing
// is trimmed.
void splitCsvRecord(QStringView line, QString* fields, int count);
