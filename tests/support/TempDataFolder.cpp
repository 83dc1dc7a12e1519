/*
 * Points the application's data folder at a fresh temporary directory for the object's lifetime
 * and restores the previous folder afterwards. m_dir is declared before m_previous, so the
 * directory exists before its path is installed. write aborts the process when a fixture cannot be
 * fully written.
 */
#include "support/TempDataFolder.h"

#include "framework/Files.h"

#include <QFile>

TempDataFolder::TempDataFolder() : m_previous(SetApplicationDataFolder(m_dir.path())) {}

TempDataFolder::~TempDataFolder() { SetApplicationDataFolder(m_previous); }

QString TempDataFolder::write(const QString& name, const QByteArray& bytes) const {
    const QString path = file(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}
