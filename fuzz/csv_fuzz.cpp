// libFuzzer target: splitCsvRecord over arbitrary bytes, decoded as UTF-8 and as Latin-1,
// checked against a plain character-by-character reader.
#include "lookup/CsvRecord.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

namespace {

// The same rules one character at a time: quotes open and close anywhere, a doubled quote
// inside quotes is one quote, a comma outside quotes ends the field.
QStringList referenceFields(QStringView line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        if (quoted) {
            if (ch != u'"')
                field += ch;
            else if (i + 1 < line.size() && line[i + 1] == u'"')
                field += line[++i];
            else
                quoted = false;
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u',') {
            fields << field;
            field.clear();
        } else {
            field += ch;
        }
    }
    fields << field;
    return fields;
}

void check(const QString& line, int count) {
    constexpr int maxCount = 9;
    QString fields[maxCount + 1];
    fields[count] = QStringLiteral("untouched");
    splitCsvRecord(line, fields, count);
    const QStringList expected = referenceFields(line);
    for (int f = 0; f < count; ++f) {
        const QString want = f < expected.size() ? expected[f] : QString();
        if (fields[f] != want)
            std::abort();
    }
    if (fields[count] != u"untouched")
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks how many fields to ask for; the rest is the line.
    const int count = data[0] % 10;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const auto length = static_cast<qsizetype>(size - 1);
    check(QString::fromUtf8(bytes, length), count);
    check(QString::fromLatin1(bytes, length), count);
    return 0;
}
