#include "lookup/CsvRecord.h"

void splitCsvRecord(QStringView line, QString* fields, int count) {
    const qsizetype n = line.size();
    qsizetype pos = 0;
    for (int f = 0; f < count; ++f) {
        QString& field = fields[f];
        field.clear();
        if (pos > n)
            continue; // the line has no more fields
        // Unquoted parts are copied in runs; quoted parts too, up to the next quote.
        bool quoted = false;
        while (pos < n) {
            const QChar ch = line[pos];
            if (quoted) {
                const qsizetype close = line.indexOf(u'"', pos);
                if (close < 0) {
                    field += line.mid(pos);
                    pos = n;
                    break;
                }
                field += line.mid(pos, close - pos);
                pos = close + 1;
                if (pos < n && line[pos] == u'"') {
                    field += u'"';
                    ++pos;
                } else {
                    quoted = false;
                }
            } else if (ch == u'"') {
                quoted = true;
                ++pos;
            } else if (ch == u',') {
                break;
            } else {
                qsizetype end = pos;
                while (end < n && line[end] != u',' && line[end] != u'"')
                    ++end;
                field += line.mid(pos, end - pos);
                pos = end;
            }
        }
        ++pos; // past the comma, or past the end when the line is done
    }
}
