#pragma once
// File items and text input streams.

#include <QFile>
#include <QString>
#include <memory>

class TextInputStream;

class FolderItem {
public:
    explicit FolderItem(QString path);

    QString NativePath() const { return m_path; }
    QString Name() const;
    bool Exists() const;
    bool Directory() const;

    // The file opened for reading text; null when it cannot be opened, and then
    // LastErrorMessage() names the reason.
    std::shared_ptr<TextInputStream> OpenAsTextFile() const;
    QString LastErrorMessage() const { return m_lastError; }

private:
    QString m_path;
    mutable QString m_lastError;
};

// The file item for a path, also when no such file exists. A relative path (a bare name)
// resolves against the application's data folder, so every run finds the same file.
std::shared_ptr<FolderItem> GetFolderItem(const QString& path, int pathMode = 0);

// The per-user data folder, named after the application (QCoreApplication::applicationName)
// under the platform's application-data location, created when missing. Tests point it
// elsewhere; the empty text restores the default. Gives the previous setting.
QString ApplicationDataFolder();
QString SetApplicationDataFolder(const QString& folder);

// Reads a text file line by line. Lines end at LF, CRLF or CR. A byte order mark at the start
// names the encoding, UTF-8, UTF-16LE or UTF-16BE, and is no part of the first line; a U+FEFF
// anywhere later is text. Without a mark the bytes are decoded as UTF-8 when the whole file is
// valid UTF-8 and as Latin-1 otherwise, so no byte is lost. Under a UTF-8 mark, and in a stream
// that cannot be scanned ahead (a pipe), each line is UTF-8 when it is valid UTF-8 and Latin-1
// otherwise. In UTF-16 an odd last byte reads as U+FFFD. The file is read in chunks, never whole.
class TextInputStream {
public:
    // Opens path; check IsOpen() and ErrorMessage(). A read that fails later ends the stream
    // (Eof) and names its reason in ErrorMessage().
    explicit TextInputStream(const QString& path);
    ~TextInputStream();
    TextInputStream(const TextInputStream&) = delete;
    TextInputStream& operator=(const TextInputStream&) = delete;

    bool IsOpen() const { return m_open; }
    QString ErrorMessage() const { return m_error; }

    // The next line without its line end; the empty text when nothing is left.
    QString ReadLine();
    // Nothing left to read.
    bool Eof();
    void Close();

private:
    bool fill();
    QString decode(const char* bytes, qsizetype size);
    QString readUtf16Line();
    QString decodeUtf16(const char* bytes, qsizetype units);

    enum class Encoding { Utf8, Latin1, Utf8EachLine, Utf16LE, Utf16BE };

    QFile m_file;
    bool m_open = false;
    Encoding m_encoding = Encoding::Utf8;
    QString m_error;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_atFileEnd = false;
    QString m_line; // the last line read
};
