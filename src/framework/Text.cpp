#include "framework/Text.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <limits>
#include <string>

QString Str(double value) {
    // 2^53: beyond it not every whole number is a double, so exact digits stop meaning anything.
    constexpr double exactLimit = 9007199254740992.0;
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= exactLimit)
        return Str(static_cast<qint64>(value)); // also turns -0 into "0"
    // Numbers are pasted into SQL, where "inf" or "nan" would read as a column name. 1e999 is
    // past the largest double, so both Val and the engine read it back as infinity.
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("1e999") : QStringLiteral("-1e999");
    if (std::isnan(value))
        return QStringLiteral("0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString Str(int value) { return Str(static_cast<qint64>(value)); }

QString Str(qint64 value) {
    // to_chars rather than QString::number, which goes through the locale machinery: the import
    // writes a number for every row.
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return QString::fromLatin1(digits, end - digits);
}

double Val(const QString& text) {
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    auto isDigit = [&](const QChar* at) { return at < end && at->unicode() >= '0' && at->unicode() <= '9'; };

    while (p < end && (*p == u' ' || *p == u'\t'))
        ++p;
    bool negative = false;
    if (p < end && (*p == u'+' || *p == u'-'))
        negative = *p++ == u'-';

    // The number is copied as ASCII so that from_chars reads it the same in every locale.
    std::string ascii;
    int leadingZeros = 0; // before the first significant digit, to size a number out of range
    int wholeDigits = 0;  // significant digits before the point
    bool seenSignificant = false;
    bool anyDigit = false;
    for (; isDigit(p); ++p) {
        const char c = static_cast<char>(p->unicode());
        ascii += c;
        anyDigit = true;
        seenSignificant = seenSignificant || c != '0';
        if (seenSignificant)
            ++wholeDigits;
    }
    if (p < end && *p == u'.') {
        ascii += '.';
        for (++p; isDigit(p); ++p) {
            const char c = static_cast<char>(p->unicode());
            ascii += c;
            anyDigit = true;
            if (!seenSignificant && c == '0')
                ++leadingZeros;
            seenSignificant = seenSignificant || c != '0';
        }
    }
    if (!anyDigit)
        return 0;

    long exponent = 0;
    if (p < end && (*p == u'e' || *p == u'E')) {
        const QChar* q = p + 1;
        bool negativeExponent = false;
        if (q < end && (*q == u'+' || *q == u'-'))
            negativeExponent = *q++ == u'-';
        if (isDigit(q)) {
            ascii += 'e';
            if (negativeExponent)
                ascii += '-';
            for (; isDigit(q); ++q) {
                ascii += static_cast<char>(q->unicode());
                exponent = std::min(exponent * 10 + (q->unicode() - '0'), 1000000L);
            }
            if (negativeExponent)
                exponent = -exponent;
        }
    }

    double result = 0;
    if (std::from_chars(ascii.data(), ascii.data() + ascii.size(), result).ec == std::errc::result_out_of_range) {
        if (!seenSignificant)
            result = 0;
        else {
            const long magnitude = (wholeDigits > 0 ? wholeDigits - 1 : -(leadingZeros + 1)) + exponent;
            result = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
    }
    return negative ? -result : result;
}

QString NthField(const QString& source, const QString& separator, int n) {
    if (n < 1)
        return {};
    if (separator.isEmpty())
        return n == 1 ? source : QString();
    if (separator.size() == 1) {
        // One-character separators are the common case (the parts of a dotted address): a plain scan.
        const QChar mark = separator.front();
        const QChar* const begin = source.constData();
        const QChar* const end = begin + source.size();
        const QChar* start = begin;
        for (int i = 1; i < n; ++i) {
            start = std::find(start, end, mark);
            if (start == end)
                return {};
            ++start;
        }
        const QChar* const stop = std::find(start, end, mark);
        return start == begin && stop == end ? source : QString(start, stop - start);
    }
    qsizetype from = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype at = source.indexOf(separator, from);
        if (at < 0)
            return {};
        from = at + separator.size();
    }
    const qsizetype at = source.indexOf(separator, from);
    return at < 0 ? source.mid(from) : source.mid(from, at - from);
}

QString ReplaceAll(const QString& source, const QString& find, const QString& replacement) {
    if (find.isEmpty())
        return source;
    const QStringView text(source);
    if (find.size() == 1) {
        // A one-character find is the common case: one pass into one allocation.
        const QChar mark = find.front();
        const qsizetype count = std::count(text.begin(), text.end(), mark);
        if (count == 0)
            return source;
        QString result(source.size() + count * (replacement.size() - 1), Qt::Uninitialized);
        QChar* out = result.data();
        for (const QChar c : text) {
            if (c == mark)
                out = std::copy(replacement.begin(), replacement.end(), out);
            else
                *out++ = c;
        }
        return result;
    }
    qsizetype at = text.indexOf(find);
    if (at < 0)
        return source;
    QString result;
    qsizetype from = 0;
    do {
        result.append(text.sliced(from, at - from));
        result.append(replacement);
        from = at + find.size();
        at = text.indexOf(find, from);
    } while (at >= 0);
    result.append(text.sliced(from));
    return result;
}

QString Format(double value, const QString& mask) {
    if (!std::isfinite(value))
        return QString::number(value); // shown, never pasted into SQL: "inf", "-inf", "nan"

    // What the mask asks for: decimals shown at most, decimals always shown, whole digits always shown.
    const qsizetype point = mask.indexOf(u'.');
    const QStringView wholeMask = point < 0 ? QStringView(mask) : QStringView(mask).left(point);
    const QStringView fractionMask = point < 0 ? QStringView() : QStringView(mask).mid(point + 1);
    int decimals = 0;
    int requiredDecimals = 0;
    for (const QChar c : fractionMask) {
        if (c == u'#' || c == u'0')
            ++decimals;
        if (c == u'0')
            requiredDecimals = decimals;
    }
    int requiredWhole = 0;
    for (const QChar c : wholeMask) {
        if (c == u'0' || (c == u'#' && requiredWhole > 0))
            ++requiredWhole;
    }
    requiredWhole = std::max(requiredWhole, 1);

    // Rounding works on the shortest decimal text of the value, so 0.00005 rounds up as written.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer, result.ptr - buffer);
    const std::size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    const int pointPosition = std::stoi(std::string(text.substr(e + 1))) + 1;

    std::string whole;
    std::string fraction;
    if (pointPosition <= 0) {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-pointPosition), '0') + digits;
    } else if (static_cast<std::size_t>(pointPosition) >= digits.size()) {
        whole = digits + std::string(pointPosition - digits.size(), '0');
    } else {
        whole = digits.substr(0, pointPosition);
        fraction = digits.substr(pointPosition);
    }

    if (fraction.size() > static_cast<std::size_t>(decimals)) {
        const bool roundUp = fraction[decimals] >= '5'; // half away from zero: the sign is applied last
        fraction.resize(decimals);
        if (roundUp) {
            std::string all = whole + fraction;
            int i = static_cast<int>(all.size()) - 1;
            for (; i >= 0 && all[i] == '9'; --i)
                all[i] = '0';
            if (i >= 0)
                ++all[i];
            else
                all.insert(all.begin(), '1');
            whole = all.substr(0, all.size() - fraction.size());
            fraction = all.substr(all.size() - fraction.size());
        }
    }
    while (fraction.size() > static_cast<std::size_t>(requiredDecimals) && fraction.back() == '0')
        fraction.pop_back();
    fraction.resize(std::max(fraction.size(), static_cast<std::size_t>(requiredDecimals)), '0');

    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1)); // whole is never empty
    if (whole.size() < static_cast<std::size_t>(requiredWhole))
        whole.insert(0, requiredWhole - whole.size(), '0');

    const bool isZero =
        whole.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !isZero ? "-" : "") + whole;
    if (!fraction.empty())
        out += "." + fraction;
    return QString::fromLatin1(out);
}

// Widens the bytes to UTF-16 characters one for one; false when they are not all plain ASCII.
// Values are a dozen or so bytes, for which a loop of single characters costs several times the
// work: the bytes go in blocks of eight, the last block overlapping the one before it.
bool widenAscii(char16_t* to, const char* from, qsizetype size) {
#if defined(__SSE2__)
    if (size >= 8) {
        const __m128i zero = _mm_setzero_si128();
        int high = 0;
        auto block = [&](qsizetype at) {
            const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + at));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), _mm_unpacklo_epi8(bytes, zero));
            high |= _mm_movemask_epi8(bytes);
        };
        for (qsizetype at = 0; at + 8 < size; at += 8)
            block(at);
        block(size - 8);
        return high == 0;
    }
#endif
    unsigned char any = 0;
    for (qsizetype k = 0; k < size; ++k) {
        any |= static_cast<unsigned char>(from[k]);
        to[k] = static_cast<unsigned char>(from[k]);
    }
    return any < 0x80;
}

QString EndOfLine() { return QStringLiteral("\n"); }

double Microseconds() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::micro>(sinceStart).count();
}

Date::Date() : m_year(QDate::currentDate().year()) {}
