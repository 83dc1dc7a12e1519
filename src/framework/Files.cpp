#include "framework/Files.h"

#include "framework/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr qsizetype chunkSize = 64 * 1024;

QString& dataFolderOverride() {
    static QString folder;
    return folder;
}

// The length of the longest prefix of bytes made of whole, well-formed UTF-8 sequences
// (no overlong forms, no surrogates, nothing above U+10FFFF: what QString::fromUtf8 accepts
// without replacement). Sets malformed when it stopped at a bad byte rather than at a
// sequence cut off by the end of the bytes.
qsizetype utf8Prefix(const unsigned char* bytes, qsizetype size, bool& malformed) {
    malformed = false;
    qsizetype i = 0;
    while (i < size) {
        // Plain ASCII eight bytes at a time.
        while (i + 8 <= size) {
            quint64 word;
            std::memcpy(&word, bytes + i, 8);
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= size)
            break;
        const unsigned lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned low = 0x80; // allowed range of the second byte
        unsigned high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            malformed = true;
            return i;
        }
        const qsizetype available = std::min<qsizetype>(length, size - i);
        for (qsizetype k = 1; k < available; ++k) {
            const unsigned byte = bytes[i + k];
            if (k == 1 ? (byte < low || byte > high) : (byte & 0xC0) != 0x80) {
                malformed = true;
                return i;
            }
        }
        if (available < length)
            return i;
        i += length;
    }
    return size;
}

// The position of the first LF or CR from i on, or size. Eight bytes at a time first: the
// import reads every byte of a large file through here.
qsizetype findLineEnd(const char* data, qsizetype i, qsizetype size) {
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        const quint64 lf = word ^ (ones * '\n'); // a zero byte where word has LF
        const quint64 cr = word ^ (ones * '\r');
        if (((lf - ones) & ~lf & highs) | ((cr - ones) & ~cr & highs))
            break;
    }
    while (i < size && data[i] != '\n' && data[i] != '\r')
        ++i;
    return i;
}

bool isUtf8(const char* bytes, qsizetype size) {
    bool malformed = false;
    return utf8Prefix(reinterpret_cast<const unsigned char*>(bytes), size, malformed) == size;
}

// Reads the whole file once; the caller seeks back to the start.
bool fileIsUtf8(QFile& file) {
    QByteArray chunk(chunkSize + 4, Qt::Uninitialized);
    qsizetype carried = 0; // the start of a sequence that the previous chunk cut off
    for (;;) {
        const qint64 read = file.read(chunk.data() + carried, chunkSize);
        if (read < 0)
            return false;
        if (read == 0)
            return carried == 0;
        const qsizetype size = carried + read;
        bool malformed = false;
        const qsizetype valid = utf8Prefix(reinterpret_cast<const unsigned char*>(chunk.constData()), size, malformed);
        if (malformed)
            return false;
        carried = size - valid; // at most 3 bytes
        std::memmove(chunk.data(), chunk.constData() + valid, carried);
    }
}

} // namespace

FolderItem::FolderItem(QString path) : m_path(std::move(path)) {}

QString FolderItem::Name() const { return QFileInfo(m_path).fileName(); }

bool FolderItem::Exists() const { return QFileInfo::exists(m_path); }

bool FolderItem::Directory() const { return QFileInfo(m_path).isDir(); }

std::shared_ptr<TextInputStream> FolderItem::OpenAsTextFile() const {
    auto stream = std::make_shared<TextInputStream>(m_path);
    if (!stream->IsOpen()) {
        m_lastError = stream->ErrorMessage();
        return nullptr;
    }
    m_lastError.clear();
    return stream;
}

std::shared_ptr<FolderItem> GetFolderItem(const QString& path, int pathMode) {
    Q_UNUSED(pathMode);
    if (QDir::isAbsolutePath(path))
        return std::make_shared<FolderItem>(path);
    return std::make_shared<FolderItem>(QDir(ApplicationDataFolder()).filePath(path));
}

QString ApplicationDataFolder() {
    QString folder = dataFolderOverride();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' +
                 QCoreApplication::applicationName();
    QDir().mkpath(folder);
    return folder;
}

QString SetApplicationDataFolder(const QString& folder) { return std::exchange(dataFolderOverride(), folder); }

TextInputStream::TextInputStream(const QString& path) : m_file(path) {
    if (QFileInfo(path).isDir()) {
        m_error = QStringLiteral("Is a folder");
        return;
    }
    // Unbuffered: the stream keeps its own chunk buffer.
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_error = m_file.errorString();
        return;
    }
    m_buffer.reserve(2 * chunkSize);
    fill();
    if (m_buffer.startsWith("\xEF\xBB\xBF")) {
        // The mark names the encoding, so no scan; a line that is not valid UTF-8 still loses nothing.
        m_encoding = Encoding::Utf8EachLine;
        m_pos = 3;
    } else if (m_buffer.startsWith("\xFF\xFE")) {
        m_encoding = Encoding::Utf16LE;
        m_pos = 2;
    } else if (m_buffer.startsWith("\xFE\xFF")) {
        m_encoding = Encoding::Utf16BE;
        m_pos = 2;
    } else if (m_file.isSequential()) {
        m_encoding = Encoding::Utf8EachLine;
    } else {
        // No mark: the whole file decides. Scan it once, then start reading again.
        const bool utf8 = m_file.seek(0) && fileIsUtf8(m_file);
        if (!m_file.seek(0)) {
            m_error = m_file.errorString();
            m_file.close();
            return;
        }
        m_encoding = utf8 ? Encoding::Utf8 : Encoding::Latin1;
        m_buffer.clear();
        m_atFileEnd = false;
        m_error.clear();
        fill();
    }
    m_open = true;
}

TextInputStream::~TextInputStream() = default;

bool TextInputStream::fill() {
    if (m_atFileEnd)
        return false;
    // Keep the unread bytes (the start of a line) at the front, then append a chunk.
    const qsizetype kept = m_buffer.size() - m_pos;
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_pos, kept);
        m_pos = 0;
    }
    if (m_buffer.capacity() < kept + chunkSize)
        m_buffer.reserve(2 * (kept + chunkSize)); // a line longer than a chunk: grow geometrically
    m_buffer.resize(kept + chunkSize);
    const qint64 read = m_file.read(m_buffer.data() + kept, chunkSize);
    m_buffer.resize(kept + std::max<qint64>(read, 0));
    if (read <= 0) {
        m_atFileEnd = true;
        if (read < 0)
            m_error = m_file.errorString();
        return false;
    }
    return true;
}

QString TextInputStream::decode(const char* bytes, qsizetype size) {
    // Decoded into the same text line after line: once the caller lets go of a line, the next
    // one reuses its memory.
    // Both encodings agree on ASCII, the usual line: widened directly, cheaper than a decoder.
    m_line.resize(size);
    if (widenAscii(reinterpret_cast<char16_t*>(m_line.data()), bytes, size))
        return m_line;
    if (m_encoding == Encoding::Utf8EachLine ? isUtf8(bytes, size) : m_encoding == Encoding::Utf8) {
        // Not fromUtf8: it drops a U+FEFF that starts the line, and only the file's first one goes.
        QStringDecoder utf8(QStringConverter::Utf8,
                            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        m_line.resize(utf8.requiredSpace(size));
        QChar* const out = m_line.data();
        m_line.resize(utf8.appendToBuffer(out, QByteArrayView(bytes, size)) - out);
    } else {
        m_line.resize(0);
        m_line.append(QLatin1StringView(bytes, size));
    }
    return m_line;
}

QString TextInputStream::decodeUtf16(const char* bytes, qsizetype units) {
    // Unit by unit, not through a decoder: an unpaired surrogate stays as it is, and a pair that
    // a chunk boundary cut is whole again once its line is taken.
    m_line.resize(units);
    if (m_encoding == Encoding::Utf16LE)
        qFromLittleEndian<char16_t>(bytes, units, m_line.data());
    else
        qFromBigEndian<char16_t>(bytes, units, m_line.data());
    return m_line;
}

QString TextInputStream::readUtf16Line() {
    const bool little = m_encoding == Encoding::Utf16LE;
    auto unitAt = [little](const char* p) {
        const auto first = static_cast<unsigned char>(p[0]);
        const auto second = static_cast<unsigned char>(p[1]);
        return little ? char16_t(first | second << 8) : char16_t(first << 8 | second);
    };
    qsizetype searched = 0; // bytes of this line already searched for a line end, counted from m_pos
    for (;;) {
        const char* const data = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        qsizetype i = m_pos + searched;
        while (i + 2 <= size && unitAt(data + i) != u'\n' && unitAt(data + i) != u'\r')
            i += 2;
        if (i + 2 <= size) {
            const bool lineFeed = unitAt(data + i) == u'\n';
            // A CR as the last whole unit so far may be the first half of CRLF: the next chunk decides.
            if (lineFeed || i + 4 <= size || m_atFileEnd) {
                QString line = decodeUtf16(data + m_pos, (i - m_pos) / 2);
                m_pos = i + 2;
                if (!lineFeed && m_pos + 2 <= size && unitAt(data + m_pos) == u'\n')
                    m_pos += 2;
                return line;
            }
        } else if (m_atFileEnd) {
            QString line = decodeUtf16(data + m_pos, (size - m_pos) / 2);
            if ((size - m_pos) % 2 != 0)
                line.append(QChar::ReplacementCharacter); // half a unit
            m_pos = size;
            return line;
        }
        searched = i - m_pos;
        fill(); // moves the line to the front of the buffer; a unit cut in two is whole after it
    }
}

QString TextInputStream::ReadLine() {
    if (!m_open)
        return {};
    if (m_encoding == Encoding::Utf16LE || m_encoding == Encoding::Utf16BE)
        return readUtf16Line();
    qsizetype searched = 0; // bytes of this line already searched for a line end, counted from m_pos
    for (;;) {
        const char* const data = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        const qsizetype i = findLineEnd(data, m_pos + searched, size);
        // A CR as the last byte so far may be the first half of CRLF: the next chunk decides.
        if (i < size && (data[i] == '\n' || i + 1 < size || m_atFileEnd)) {
            QString line = decode(data + m_pos, i - m_pos);
            m_pos = i + 1;
            if (data[i] == '\r' && m_pos < size && data[m_pos] == '\n')
                ++m_pos;
            return line;
        }
        if (i == size && m_atFileEnd) {
            QString line = decode(data + m_pos, size - m_pos);
            m_pos = size;
            return line;
        }
        searched = i - m_pos;
        fill(); // moves the line to the front of the buffer; at the file end the next pass takes the rest
    }
}

bool TextInputStream::Eof() {
    if (!m_open)
        return true;
    return m_pos >= m_buffer.size() && !fill();
}

void TextInputStream::Close() {
    m_file.close();
    m_open = false;
    m_buffer = QByteArray();
    m_line = QString();
    m_pos = 0;
}
