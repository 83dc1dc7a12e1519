#pragma once
// Modal dialogs, all through one replaceable provider, so tests never block on one.

#include "framework/Files.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // A modal message box; returns once dismissed.
    virtual void showMessage(const QString& text) = 0;
    // An open-file dialog limited by the name filters; the chosen path, or none when cancelled.
    virtual std::optional<QString> chooseOpenFile(const QStringList& nameFilters) = 0;
};

// Installs a provider; null restores the real dialogs. Gives the previous one.
std::shared_ptr<DialogProvider> SetDialogProvider(std::shared_ptr<DialogProvider> provider);

void MsgBox(const QString& text);
// The open-file dialog limited to the registered file types named in filter (names separated
// by ';'); the chosen file, or null when the user cancels.
std::shared_ptr<FolderItem> GetOpenFolderItem(const QString& filter);

// A file type, registered by name for the open-file dialog.
class FileType {
public:
    QString Name() const { return m_name; }
    void SetName(const QString& v) { m_name = v; }
    QString Extensions() const { return m_extensions; }
    void SetExtensions(const QString& v) { m_extensions = v; }
    QString MacType() const { return m_macType; }
    void SetMacType(const QString& v) { m_macType = v; }
    QString MacCreator() const { return m_macCreator; }
    void SetMacCreator(const QString& v) { m_macCreator = v; }

    // Registers the type under its name and gives the name.
    QString Register() const;
    // The dialog's name filter: "????" types take every file.
    QString nameFilter() const;

private:
    QString m_name, m_extensions, m_macType, m_macCreator;
};

// The registered type of that name, or null.
const FileType* RegisteredFileType(const QString& name);
void ClearFileTypes();
