// Text, number and clock functions; file items and the text input stream.
#include "framework/Database.h"
#include "framework/Files.h"
#include "framework/Text.h"
#include "support/TempDataFolder.h"
#include "support/TestHelpers.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <unistd.h>

namespace {

// Whole doubles, up to and including 2^53, print every digit without an exponent. Fractions print
// as short decimals, while 1e20 switches to exponent form. The sixth case is built as 10 *
// 16777216 + 1 = 167772161.
TEST(Text, StrWritesWholeNumbersWithEveryDigit) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-3.0, "-3"},
        {4294967295.0, "4294967295"},
        {16777216.0 * 10 + 65536.0 * 0 + 256.0 * 0 + 1, "167772161"},
        {9007199254740992.0, "9007199254740992"},
        {-9007199254740992.0, "-9007199254740992"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {-0.0123, "-0.0123"},
        {1e20, "1e+20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(c.value), c.expected) << "value " << c.value;
    // The integer overloads print exactly. qint64's maximum has 19 digits, beyond what a double
    // holds exactly, so it must not pass through double.
    EXPECT_EQ(Str(2024), "2024");
    EXPECT_EQ(Str(-7), "-7");
    EXPECT_EQ(Str(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(Str(std::numeric_limits<qint64>::max()), "9223372036854775807");
}

TEST(Text, StrWritesANumericLiteralForEveryDouble) {
    // The lookups paste Str into SQL: a word there ("inf") reads as a column name.
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* expected;
        const char* engineType;
    } cases[] = {
        {inf, "1e999", "real"},
        {-inf, "-1e999", "real"},
        {std::numeric_limits<double>::quiet_NaN(), "0", "integer"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308", "real"},
        {std::numeric_limits<double>::denorm_min(), "5e-324", "real"},
        {1e20, "1e+20", "real"},
    };
    // The engine itself judges each text. typeof gives the storage class it parsed, and comparing
    // the literal with itself must give 1.
    SQLiteDatabase db;
    // The folder is made before GetFolderItem, so the bare name numbers.rsd resolves inside it.
    const TempDataFolder data;
    db.SetDatabaseFile(GetFolderItem(QStringLiteral("numbers.rsd")));
    ASSERT_TRUE(db.CreateDatabaseFile());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const QString text = Str(c.value);
        EXPECT_EQ(text, c.expected);
        // NaN never equals itself, so the round trip through Val is checked only for the other
        // values. NaN's text "0" reads back as 0.
        if (!std::isnan(c.value)) {
            EXPECT_EQ(Val(text), c.value);
        }
        // A word such as "inf" would be taken as an unknown column name and give an error here. A
        // numeric literal passes both checks.
        auto rs = db.SQLSelect("select typeof(" + text + "), " + text + " = " + text);
        EXPECT_FALSE(db.Error()) << db.ErrorMessage().toStdString();
        EXPECT_EQ(rs->IdxField(1).StringValue(), c.engineType);
        EXPECT_EQ(rs->IdxField(2).StringValue(), "1");
    }
    // 1e999 must compare above 4294967295, the largest unsigned 32-bit value, and -1e999 below 0.
    // The two results, each 1, join to "11".
    auto rs = db.SQLSelect("select 4294967295 < " + Str(inf) + ", " + Str(-inf) + " < 0");
    EXPECT_EQ(rs->IdxField(1).StringValue() + rs->IdxField(2).StringValue(), "11");
}

TEST(Text, ValReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"300", 300},
        {" 42x", 42},
        {"\t 7", 7},
        {"-3", -3},
        {"+5", 5},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"10.0.0.1", 10},
        {"1.2.3", 1.2},
        {"1e3", 1000},
        {"1.5E2", 150},
        {"2e-2", 0.02},
        {"1e", 1},
        {"1e+", 1},
        {"1ex", 1},
        {"4294967295", 4294967295.0},
        {"0000012", 12},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0},
        {"0e999999999999", 0},
        {"\xef\xbc\x91", 0}, // a full-width digit is no digit
    };
    // Each case is decoded as UTF-8, so a multi-byte character reaches Val as one character.
    for (const auto& c : cases)
        EXPECT_EQ(Val(QString::fromUtf8(c.text)), c.expected) << "text \"" << c.text << '"';
}

// Pieces are numbered from 1. An n of 0, a negative n or an n past the last piece gives an empty
// text, and empty pieces between separators still count. An empty separator leaves the whole
// source as piece 1.
TEST(Text, NthFieldCountsPiecesFromOne) {
    const struct {
        const char* source;
        const char* separator;
        int n;
        const char* expected;
    } cases[] = {
        {"1.2.3.4", ".", 1, "1"}, {"1.2.3.4", ".", 4, "4"}, {"1.2.3.4", ".", 5, ""}, {"1.2.3.4", ".", 0, ""},
        {"1.2.3.4", ".", -1, ""}, {"abc", ".", 1, "abc"},   {"abc", ".", 2, ""},     {"a,,c", ",", 2, ""},
        {"a,,c", ",", 3, "c"},    {",a", ",", 1, ""},       {"a,", ",", 2, ""},      {"a::b::c", "::", 3, "c"},
        {"abc", "", 1, "abc"},    {"abc", "", 2, ""},       {"", ",", 1, ""},        {"12345.678", ".", 1, "12345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NthField(c.source, c.separator, c.n), c.expected)
            << '"' << c.source << "\" \"" << c.separator << "\" " << c.n;
}

// Matches are replaced left to right without rescanning inserted text, so "aaa" with "a" replaced
// by "aa" ends with six letters. An empty find or no match returns the source unchanged.
TEST(Text, ReplaceAllReplacesEveryOccurrence) {
    const struct {
        const char* source;
        const char* find;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {R"("1.0.0.0","1.0.0.255","AU")", "\"", "", "1.0.0.0,1.0.0.255,AU"},
        {"Copyright %1-%1", "%1", "2024", "Copyright 2024-2024"},
        {"abc", "", "x", "abc"},
        {"abc", "z", "x", "abc"},
        {"abc", "bz", "x", "abc"},
        {"abcabc", "bc", "", "aa"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceAll(c.source, c.find, c.replacement), c.expected) << '"' << c.source << '"';
}

// Places marked '#' print a digit only when needed, and places marked '0' always print, so 3 with
// "000.00" gives "003.00". The value is rounded half away from zero to the mask's decimals:
// 0.00005 gives 0.0001 and -2.5 with "#" gives -3. A result that rounds to zero drops its minus
// sign. Integer digits beyond the mask still print, and 1.005 rounds up although its double lies
// just below 1.005.
TEST(Text, FormatLaysOutTheNumberByTheMask) {
    const QString mask = QStringLiteral("######.####");
    const struct {
        double value;
        const char* mask;
        const char* expected;
    } cases[] = {
        {0.0123, nullptr, "0.0123"},
        {1.5, nullptr, "1.5"},
        {2, nullptr, "2"},
        {0, nullptr, "0"},
        {0.00004, nullptr, "0"},
        {0.00005, nullptr, "0.0001"},
        {-0.00004, nullptr, "0"},
        {-0.00005, nullptr, "-0.0001"},
        {-1.25, nullptr, "-1.25"},
        {123456.78901, nullptr, "123456.789"},
        {1234567.5, nullptr, "1234567.5"},
        {0.99996, nullptr, "1"},
        {9.99995, nullptr, "10"},
        {1.005, "#.##", "1.01"},
        {0.5, "#.##", "0.5"},
        {3.14159, "0.00", "3.14"},
        {3, "000.00", "003.00"},
        {2.5, "#", "3"},
        {-2.5, "#", "-3"},
        {1.2, "#.#0", "1.20"},
        {0, "0.00", "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, c.mask ? QString::fromLatin1(c.mask) : mask), c.expected)
            << c.value << " with " << (c.mask ? c.mask : "######.####");
}

TEST(Text, LineEndClockAndDate) {
    EXPECT_EQ(EndOfLine(), "\n");
    // Two readings in a row may be equal, so the clock is only required to be positive and not to
    // go backwards.
    const double first = Microseconds();
    const double second = Microseconds();
    EXPECT_GT(first, 0);
    EXPECT_GE(second, first);
    EXPECT_EQ(Date().Year(), QDate::currentDate().year());
}

class TextFile : public ::testing::Test {
protected:
    // Every line the stream gives for the bytes, and then checks the state at the end.
    QStringList linesOf(const QByteArray& bytes) {
        // The bare name resolves in the fixture's folder because data installed it as the data
        // folder.
        data.write(QStringLiteral("in.txt"), bytes);
        const auto stream = GetFolderItem(QStringLiteral("in.txt"))->OpenAsTextFile();
        if (!stream) {
            ADD_FAILURE() << "cannot open the fixture";
            return {};
        }
        QStringList lines;
        // A file of n bytes yields at most n lines. The bound therefore ends the loop, with the
        // surplus lines reported, even when Eof never turns true; an empty file still gets one
        // read.
        while (!stream->Eof() && lines.size() <= bytes.size())
            lines.append(stream->ReadLine());
        // The stream must stay at its end: a further ReadLine gives an empty text, and Eof still
        // holds after Close.
        EXPECT_TRUE(stream->Eof());
        EXPECT_EQ(stream->ReadLine(), "");
        stream->Close();
        EXPECT_TRUE(stream->Eof());
        return lines;
    }

    TempDataFolder data;
};

// Lines end at LF, CRLF or a lone CR, and a final line end adds no empty line. In "a\r\r\n" the
// first CR ends "a" and the CRLF ends an empty line. Without a mark, the file reads as UTF-8 only
// when every byte sequence is valid; otherwise each byte becomes one Latin-1 character. NUL bytes
// stay in the text.
TEST_F(TextFile, ReadLineSplitsAtEveryKindOfLineEnd) {
    // The length is given because a char literal holding NUL would otherwise end the array at "a".
    const QByteArray nulBytes("a\0b\nc", 5);
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList expected;
    } cases[] = {
        {"LF", "a\nb\n", {"a", "b"}},
        {"CRLF", "a\r\nb\r\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"mixed", "a\nb\r\nc\rd\n", {"a", "b", "c", "d"}},
        {"no final line end", "a\nb", {"a", "b"}},
        {"one line", "a\n", {"a"}},
        {"empty", "", {}},
        {"only a line end", "\n", {""}},
        {"blank lines inside", "a\n\n\r\n\rb\n", {"a", "", "", "", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"quoted CSV", "\"1.0.0.0\",\"AU\"\r\n", {"\"1.0.0.0\",\"AU\""}},
        {"Latin-1", "C\xF4te d'Ivoire\n", {"C\u00F4te d'Ivoire"}},
        {"UTF-8", "C\xC3\xB4te d'Ivoire\n\xC3\x85land\n", {"C\u00F4te d'Ivoire", "\u00C5land"}},
        {"UTF-8 with BOM", "\xEF\xBB\xBF\xC3\x85land\n", {"\u00C5land"}},
        {"only a BOM", "\xEF\xBB\xBF", {}},
        {"one bad byte makes the whole file Latin-1", "\xC3\x85land\nC\xF4te\n", {"\u00C3\u0085land", "C\u00F4te"}},
        {"UTF-8 cut off at the end", "abc\xC3", {"abc\u00C3"}},
        {"overlong UTF-8 is Latin-1", "\xC0\xAF", {"\u00C0\u00AF"}},
        {"NUL bytes", nulBytes, {QString(QChar(u'a')) + QChar(0) + QChar(u'b'), "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(c.bytes), c.expected) << c.name;
}

// The text as UTF-16 code units of the byte order, after the byte order mark; each unit as it
// is, so unpaired surrogates stay.
QByteArray utf16(const QString& text, QSysInfo::Endian order) {
    QByteArray bytes;
    // Prefixing U+FEFF starts every result with the mark in the chosen order: FF FE for
    // little-endian and FE FF for big-endian.
    for (const QChar c : QString(QChar(0xFEFF)) + text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        // For 'a' (0x0061), little-endian writes 61 00 and big-endian writes 00 61.
        bytes.append(order == QSysInfo::LittleEndian ? low : high);
        bytes.append(order == QSysInfo::LittleEndian ? high : low);
    }
    return bytes;
}

// A mark at the file's start chooses UTF-16 in either byte order, or UTF-8, and is dropped. Any
// later U+FEFF is kept as text. In UTF-16, line ends are found as whole code units, and an odd
// trailing byte becomes U+FFFD.
TEST_F(TextFile, ReadLineHonoursAByteOrderMark) {
    const QString feff(QChar(0xFEFF));
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, a surrogate pair in UTF-16
    const QString unpaired(QChar(0xD800));
    // In little-endian, the unit 0A0D is written as the bytes 0D 0A, a CRLF byte pair inside one
    // character, which must not split the line.
    const QString lineEndBytes = QString::fromUtf16(u"\u0A0D\u0D0A\u010A\u0D00"); // units holding 0A or 0D bytes
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList expected;
    } cases[] = {
        {"UTF-16LE, LF", utf16("\u00C5land\nb\n", QSysInfo::LittleEndian), {"\u00C5land", "b"}},
        {"UTF-16BE, LF", utf16("\u00C5land\nb\n", QSysInfo::BigEndian), {"\u00C5land", "b"}},
        {"UTF-16LE, CRLF", utf16("a\r\nb\r\n", QSysInfo::LittleEndian), {"a", "b"}},
        {"UTF-16BE, CRLF", utf16("a\r\nb", QSysInfo::BigEndian), {"a", "b"}},
        {"UTF-16LE, CR", utf16("a\rb\r", QSysInfo::LittleEndian), {"a", "b"}},
        {"UTF-16BE, CR", utf16("a\rb\r", QSysInfo::BigEndian), {"a", "b"}},
        {"UTF-16, blank lines and CR CR LF",
         utf16("a\n\n\r\n\rb\r\r\nc", QSysInfo::BigEndian),
         {"a", "", "", "", "b", "", "c"}},
        {"UTF-16, bytes of line ends inside characters",
         utf16(lineEndBytes + "\n" + lineEndBytes, QSysInfo::LittleEndian),
         {lineEndBytes, lineEndBytes}},
        {"UTF-16, NUL and surrogates kept",
         utf16(pair + QChar(0) + "\n" + unpaired + "x", QSysInfo::BigEndian),
         {pair + QChar(0), unpaired + "x"}},
        {"UTF-16, a later U+FEFF is text", utf16(feff + "a\n" + feff, QSysInfo::LittleEndian), {feff + "a", feff}},
        {"UTF-16, an odd last byte", utf16("a\nb", QSysInfo::LittleEndian) + 'x', {"a", "b\uFFFD"}},
        {"UTF-16, an odd byte after the last line end", utf16("a\r", QSysInfo::BigEndian) + 'x', {"a", "\uFFFD"}},
        {"UTF-16LE, only the mark", "\xFF\xFE", {}},
        {"UTF-16BE, only the mark", "\xFE\xFF", {}},
        {"one byte of a mark is Latin-1", "\xFF", {"\u00FF"}},
        // The mark says UTF-8: it is dropped even where a line is not UTF-8, and that line is Latin-1.
        {"UTF-8 mark, a Latin-1 line",
         "\xEF\xBB\xBF"
         "C\xC3\xB4te\nC\xF4te\n",
         {"C\u00F4te", "C\u00F4te"}},
        {"UTF-8 mark, a later U+FEFF is text",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a\n\xEF\xBB\xBF",
         {feff + "a", feff}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(c.bytes), c.expected) << c.name;
}

TEST_F(TextFile, ReadLineJoinsUtf16CutAtAChunkBoundary) {
    // With the two bytes of the mark, unit k of the text ends the first 64 KiB chunk at k = 32766.
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The head length decides where the boundary falls. At length 32766 the pair's first unit is
    // the chunk's last and its second opens the next chunk. Lengths 32763 to 32768 move that
    // point, and the CR of a CRLF, from before the boundary to after it.
    for (int length = 32763; length <= 32768; ++length) {
        const QString head(length, u'x');
        for (const QSysInfo::Endian order : {QSysInfo::LittleEndian, QSysInfo::BigEndian}) {
            SCOPED_TRACE(testing::Message() << "length " << length << (order == QSysInfo::BigEndian ? " BE" : " LE"));
            EXPECT_EQ(linesOf(utf16(head + pair + "\r\n" + pair, order)), QStringList({head + pair, pair}));
            // A CR in one chunk with its LF in the next must count as one line end, not a CR
            // followed by an empty line.
            EXPECT_EQ(linesOf(utf16(head + "\r\ntail", order)), QStringList({head, "tail"}));
            EXPECT_EQ(linesOf(utf16(head + "\rtail\r", order)), QStringList({head, "tail"}));
        }
    }
}

TEST_F(TextFile, ReadLineTakesEveryByteValue) {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    const QStringList lines = linesOf(bytes);
    ASSERT_EQ(lines.size(), 3); // the bytes split at LF (10) and CR (13)
    // Bytes 0 to 9 form the first line, 11 and 12 the second, and 14 to 255 the third, which is
    // 242 bytes. The bytes from 128 up cannot be valid UTF-8 here, so the file reads as Latin-1
    // and byte 255 becomes U+00FF.
    EXPECT_EQ(lines[0].size(), 10);
    EXPECT_EQ(lines[1].size(), 2);
    EXPECT_EQ(lines[2].size(), 242);
    EXPECT_EQ(lines[2].back(), QChar(0xFF));
    EXPECT_FALSE(lines.join(QString()).contains(QChar::ReplacementCharacter));
}

TEST_F(TextFile, ReadLineCrossesChunkBoundaries) {
    // The stream reads in chunks of 64 KiB; these positions put the line end on either side of one.
    constexpr int chunk = 64 * 1024;
    // The CR sits at index length. At 65535 it is the first chunk's last byte and its LF opens the
    // next chunk; at 65536 the CR itself opens the next chunk.
    for (int length = chunk - 3; length <= chunk + 2; ++length) {
        const QByteArray head(length, 'x');
        EXPECT_EQ(linesOf(head + "\r\ntail"), QStringList({head, "tail"})) << "CRLF after " << length;
        EXPECT_EQ(linesOf(head + "\rtail"), QStringList({head, "tail"})) << "CR after " << length;
        EXPECT_EQ(linesOf(head + "\r"), QStringList({head})) << "final CR after " << length;
        // A two-byte character cut by the boundary in the encoding scan.
        EXPECT_EQ(linesOf(head + "\xC3\xA9\n"), QStringList({head + "\u00E9"})) << "UTF-8 after " << length;
    }
    // A line more than five chunks long must be gathered whole across many reads.
    const QByteArray longLine(5 * chunk + 123, 'y');
    EXPECT_EQ(linesOf("first\n" + longLine + "\nlast"), QStringList({"first", longLine, "last"}));
}

TEST_F(TextFile, OpenAsTextFileGivesNullAndAReason) {
    // Each failing case gives a null stream and a non-empty reason: a missing file, a directory
    // and an unreadable file.
    const auto missing = GetFolderItem(QStringLiteral("missing.csv"));
    EXPECT_FALSE(missing->Exists());
    EXPECT_EQ(missing->OpenAsTextFile(), nullptr);
    EXPECT_FALSE(missing->LastErrorMessage().isEmpty());

    QDir(data.path()).mkdir(QStringLiteral("folder"));
    const auto folder = GetFolderItem(QStringLiteral("folder"));
    EXPECT_TRUE(folder->Directory());
    EXPECT_EQ(folder->OpenAsTextFile(), nullptr);
    EXPECT_FALSE(folder->LastErrorMessage().isEmpty());

    if (geteuid() != 0) { // root reads any file whatever its mode
        // Only the owner's write permission is left, so opening for reading fails.
        QFile::setPermissions(data.write(QStringLiteral("unreadable.csv"), "x\n"), QFile::WriteOwner);
        const auto unreadable = GetFolderItem(QStringLiteral("unreadable.csv"));
        EXPECT_EQ(unreadable->OpenAsTextFile(), nullptr);
        EXPECT_FALSE(unreadable->LastErrorMessage().isEmpty());
    }

    // A successful open leaves the reason empty.
    data.write(QStringLiteral("present.csv"), "x\n");
    const auto present = GetFolderItem(QStringLiteral("present.csv"));
    EXPECT_NE(present->OpenAsTextFile(), nullptr);
    EXPECT_EQ(present->LastErrorMessage(), "");
}

// A bare name is joined to the installed data folder, while an absolute path is kept as given. An
// item for a file not yet written reports that it does not exist.
TEST(Files, BareNamesResolveInTheDataFolder) {
    const TempDataFolder data;
    const auto item = GetFolderItem(QStringLiteral("countryIPdb.rsd"), 0);
    EXPECT_EQ(item->NativePath(), data.file(QStringLiteral("countryIPdb.rsd")));
    EXPECT_EQ(item->Name(), "countryIPdb.rsd");
    EXPECT_FALSE(item->Exists());
    EXPECT_EQ(GetFolderItem(QStringLiteral("/tmp/elsewhere.csv"))->NativePath(), "/tmp/elsewhere.csv");
    EXPECT_EQ(ApplicationDataFolder(), data.path());
}

TEST(Files, DefaultDataFolderIsTallowmereUnderTheUserDataLocation) {
    const QTemporaryDir home;
    const QByteArray previousXdg = qgetenv("XDG_DATA_HOME");
    const bool hadXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    // XDG_DATA_HOME is pointed at a temporary home, so the expected default lies under the test's
    // own directory.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    // Clearing the setting makes ApplicationDataFolder fall back to the default: the application
    // name under the user data location.
    const QString previous = SetApplicationDataFolder(QString());
    const QString previousName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Tallowmere")); // as the start-up names it

    // The folder is created on the first read of ApplicationDataFolder, not when the setting is
    // cleared.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("Tallowmere")))) << "setting never creates it";
    EXPECT_EQ(ApplicationDataFolder(), home.filePath(QStringLiteral("Tallowmere")));
    EXPECT_TRUE(QFileInfo(home.filePath(QStringLiteral("Tallowmere"))).isDir());
    // SetApplicationDataFolder returns the setting it replaces, here the empty one made above.
    EXPECT_EQ(SetApplicationDataFolder(previous), "");

    // The one QApplication serves every test in the process, so its name and the environment are
    // put back for the tests that follow.
    QCoreApplication::setApplicationName(previousName);
    if (hadXdg)
        qputenv("XDG_DATA_HOME", previousXdg);
    else
        qunsetenv("XDG_DATA_HOME");
}

} // namespace
