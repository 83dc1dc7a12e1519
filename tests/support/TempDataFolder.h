#pragma once
// A fresh temporary data folder per test: GetFolderItem resolves bare names against it.

#include <QString>
#include <QTemporaryDir>

class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // Writes bytes to a file in the folder and gives its path.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
