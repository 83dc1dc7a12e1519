#include "lookup/CsvRecord.h"

#include <algorithm>

namespace {

// Sets the field to [from, to) in its own memory, which a field refilled line after line keeps.
void assign(QString& field, const QChar* from, const QChar* to) {
    if (field.size() != to - from) // often the same length as the line before: no call then
        field.resize(to - from);
    std::copy(from, to, field.data());
}

} // namespace

void splitCsvRecord(QStringView line, QString* fields, int count) {
    const QChar* p = line.data();
    const QChar* const end = p + line.size();
    bool more = true; // the line has another field
    for (int f = 0; f < count; ++f) {
        QString& field = fields[f];
        if (!more) {
            field.resize(0);
            continue;
        }
        // The usual fields first: plain text, or quoted text without a doubled quote, up to a comma.
        const QChar* const start = p;
        const bool opened = p < end && *p == u'"';
        const QChar* const from = opened ? p + 1 : p;
        const QChar* stop = from;
        if (opened) {
            stop = std::find(from, end, QChar(u'"'));
        } else {
            while (stop < end && *stop != u'"' && *stop != u',')
                ++stop;
        }
        const QChar* const after = opened && stop < end ? stop + 1 : stop;
        if (after == end || *after == u',') {
            assign(field, from, stop);
            more = after < end;
            if (more)
                p = after + 1;
            continue;
        }

        // Any other shape: runs of plain and quoted text, a doubled quote inside quotes standing for one.
        field.resize(0);
        p = start;
        bool quoted = false;
        for (;;) {
            const QChar* const run = p;
            if (quoted) {
                while (p < end && *p != u'"')
                    ++p;
                field.append(run, p - run);
                if (p == end) {
                    more = false;
                    break;
                }
                ++p; // the closing quote, or the first of a doubled one
                if (p < end && *p == u'"') {
                    field.append(u'"');
                    ++p;
                } else {
                    quoted = false;
                }
            } else {
                while (p < end && *p != u',' && *p != u'"')
                    ++p;
                field.append(run, p - run);
                if (p == end) {
                    more = false;
                    break;
                }
                ++p;
                if (p[-1] == u',')
                    break;
                quoted = true;
            }
        }
    }
}
