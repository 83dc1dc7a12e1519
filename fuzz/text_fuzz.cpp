// libFuzzer target: the text functions (Val, Str, NthField, ReplaceAll, Format) and the text
// input stream over arbitrary bytes, each checked against a plainer way to the same result.
#include "framework/Files.h"
#include "framework/Text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Takes the input apart from the front.
struct Input {
    const std::uint8_t* data;
    std::size_t size;

    std::uint8_t byte() {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    QByteArray bytes(std::size_t n) {
        n = std::min(n, size);
        QByteArray out(reinterpret_cast<const char*>(data), static_cast<qsizetype>(n));
        data += n;
        size -= n;
        return out;
    }
    double number() {
        const QByteArray raw = bytes(sizeof(double)).leftJustified(sizeof(double), '\0');
        double value;
        std::memcpy(&value, raw.constData(), sizeof value);
        return value;
    }
};

// Aborts with the failed condition's line, so a crash input tells which check failed.
#define require(condition) requireAt(condition, __LINE__)
void requireAt(bool condition, int line) {
    if (!condition) {
        std::fprintf(stderr, "text_fuzz: check on line %d failed\n", line);
        std::abort();
    }
}

void sameNumber(double a, double b) { require(a == b || (std::isnan(a) && std::isnan(b))); }

void checkNumbers(double raw, const QString& text) {
    // Str writes what Val reads back as the same number, and always a numeric literal: it is
    // pasted into SQL, where a word would read as a column name.
    if (!std::isnan(raw))
        sameNumber(Val(Str(raw)), raw);
    for (const QChar c : Str(raw))
        require(c.isDigit() || c == u'-' || c == u'+' || c == u'.' || c == u'e');
    const double read = Val(text);
    require(!std::isnan(read));
    sameNumber(Val(Str(read)), read);
    sameNumber(Val(QStringLiteral(" \t") + text), read);

    // Format rounds to at most the mask's decimals; Val reads the result back within that.
    const QString shown = Format(raw, QStringLiteral("######.####"));
    if (std::isfinite(raw) && std::fabs(raw) < 1e12)
        require(std::fabs(Val(shown) - raw) <= 0.00005 + std::fabs(raw) * 1e-15);
    const QString mask = text.left(40);
    const QString formatted = Format(raw, mask);
    if (std::isfinite(raw)) {
        for (const QChar c : formatted)
            require(c.isDigit() || c == u'.' || c == u'-');
    }
}

void checkFields(const QString& source, const QString& separator, int n) {
    QString expected;
    if (n >= 1) {
        if (separator.isEmpty()) {
            expected = n == 1 ? source : QString();
        } else {
            const QStringList pieces = source.split(separator);
            expected = n <= pieces.size() ? pieces[n - 1] : QString();
        }
    }
    require(NthField(source, separator, n) == expected);

    QString replaced = source;
    if (!separator.isEmpty())
        replaced.replace(separator, QStringLiteral("<>"));
    require(ReplaceAll(source, separator, QStringLiteral("<>")) == replaced);
}

// The lines the stream promises: split at LF, CRLF and CR. A leading byte order mark names
// the encoding and is dropped: UTF-16 of either order (an odd last byte as U+FFFD), or UTF-8
// line by line (a line that is not valid UTF-8 as Latin-1). Without a mark the whole file is
// UTF-8 when all of it is valid UTF-8, else Latin-1.
QString fromUtf8KeepingBom(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return utf8(bytes);
}

bool validUtf8(const QByteArray& bytes) { return fromUtf8KeepingBom(bytes).toUtf8() == bytes; }

// Split at LF, CRLF and CR, each line decoded on its own.
template <typename Text, typename Decode> QStringList splitLines(const Text& text, Decode decode) {
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != '\n' && text[end] != '\r')
            ++end;
        lines << decode(text.mid(start, end - start));
        start = end + 1;
        if (end + 1 < size && text[end] == '\r' && text[end + 1] == '\n')
            ++start;
    }
    return lines;
}

QStringList expectedLines(const QByteArray& bytes) {
    const bool little = bytes.startsWith("\xFF\xFE");
    if (little || bytes.startsWith("\xFE\xFF")) {
        QString text;
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
            const auto first = static_cast<unsigned char>(bytes[i]);
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            text += QChar(little ? char16_t(first | second << 8) : char16_t(first << 8 | second));
        }
        if (bytes.size() % 2 != 0)
            text += QChar::ReplacementCharacter;
        return splitLines(text, [](const QString& line) { return line; });
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        return splitLines(bytes.mid(3), [](const QByteArray& line) {
            return validUtf8(line) ? fromUtf8KeepingBom(line) : QString::fromLatin1(line);
        });
    }
    const bool utf8 = validUtf8(bytes);
    return splitLines(
        bytes, [utf8](const QByteArray& line) { return utf8 ? fromUtf8KeepingBom(line) : QString::fromLatin1(line); });
}

void checkStream(const QByteArray& bytes) {
    static const QString path = QDir::tempPath() + QStringLiteral("/text_fuzz_%1.txt").arg(getpid());
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        require(file.write(bytes) == bytes.size());
    }
    TextInputStream stream(path);
    require(stream.IsOpen());
    QStringList lines;
    while (!stream.Eof()) {
        lines << stream.ReadLine();
        require(lines.size() <= bytes.size());
    }
    require(stream.ReadLine().isEmpty());
    stream.Close();
    require(lines == expectedLines(bytes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    const std::uint8_t flags = in.byte();
    const double raw = in.number();
    const int n = static_cast<std::int8_t>(in.byte());
    const QByteArray separator = in.bytes(in.byte() % 4);
    const QByteArray rest = in.bytes(in.size);

    for (const QString& text : {QString::fromUtf8(rest), QString::fromLatin1(rest)}) {
        checkNumbers(raw, text);
        checkFields(text, QString::fromUtf8(separator), n);
    }

    // Padding puts the rest of the input across the stream's 64 KiB chunk boundary.
    QByteArray file = rest;
    if ((flags & 3) == 3)
        file.prepend(QByteArray(64 * 1024 - (flags >> 2), 'x'));
    checkStream(file);
    return 0;
}
