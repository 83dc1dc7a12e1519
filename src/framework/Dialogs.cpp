/*
 * Routes every modal dialog through one provider kept in a function-local static. The provider is
 * created on first use as the widget-backed implementation, unless SetDialogProvider installed
 * another. Registered file types live in a second static map keyed by name. GetOpenFolderItem
 * turns the ';'-separated type names into dialog name filters through that map and wraps the
 * chosen path in a FolderItem.
 */
#include "framework/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <map>

namespace {

// The real dialogs, modal to the active window.
class WidgetDialogs : public DialogProvider {
public:
    void showMessage(const QString& text) override {
        QMessageBox box(QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        box.setIcon(QMessageBox::NoIcon);
        box.setWindowTitle(QApplication::applicationDisplayName());
        box.exec();
    }
    std::optional<QString> chooseOpenFile(const QStringList& nameFilters) override {
        QFileDialog dialog(QApplication::activeWindow());
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setNameFilters(nameFilters);
        // Cancelling, or accepting with no file selected, gives no path.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    }
};

// A function-local static is built on first call, so the provider exists before any other static
// code can reach it.
std::shared_ptr<DialogProvider>& provider() {
    static std::shared_ptr<DialogProvider> p;
    return p;
}

// A null provider, whether initial or set through SetDialogProvider(nullptr), is replaced by the
// real dialogs at the next use.
DialogProvider& currentProvider() {
    if (!provider())
        provider() = std::make_shared<WidgetDialogs>();
    return *provider();
}

std::map<QString, FileType>& fileTypes() {
    static std::map<QString, FileType> types;
    return types;
}

} // namespace

std::shared_ptr<DialogProvider> SetDialogProvider(std::shared_ptr<DialogProvider> p) {
    auto previous = std::move(provider());
    provider() = std::move(p);
    return previous;
}

void MsgBox(const QString& text) { currentProvider().showMessage(text); }

std::shared_ptr<FolderItem> GetOpenFolderItem(const QString& filter) {
    QStringList nameFilters;
    // For "Text; CSV;;", the empty parts are skipped and the names trimmed to "Text" and "CSV". A
    // name that is not registered is dropped without notice.
    for (const QString& name : filter.split(u';', Qt::SkipEmptyParts))
        if (const FileType* type = RegisteredFileType(name.trimmed()))
            nameFilters << type->nameFilter();
    if (nameFilters.isEmpty())
        nameFilters << QStringLiteral("All files (*)");
    const auto path = currentProvider().chooseOpenFile(nameFilters);
    return path ? std::make_shared<FolderItem>(*path) : nullptr;
}

QString FileType::Register() const {
    // A second registration under the same name replaces the stored copy; later setters on this
    // object do not change it.
    fileTypes().insert_or_assign(m_name, *this);
    return m_name;
}

QString FileType::nameFilter() const {
    if (m_macType == u"????")
        return QStringLiteral("All files (*)");
    QStringList patterns;
    for (QString ext : m_extensions.split(u';', Qt::SkipEmptyParts)) {
        ext = ext.trimmed();
        // Extensions ".txt; csv" give "*.txt *.csv", so the filter reads "Name (*.txt *.csv)".
        // With no extensions it reads "Name (*)".
        patterns << (ext.startsWith(u'.') ? u'*' + ext : QStringLiteral("*.") + ext);
    }
    return QStringLiteral("%1 (%2)").arg(m_name, patterns.isEmpty() ? QStringLiteral("*") : patterns.join(u' '));
}

const FileType* RegisteredFileType(const QString& name) {
    auto it = fileTypes().find(name);
    // The pointer stays valid until ClearFileTypes empties the map.
    return it == fileTypes().end() ? nullptr : &it->second;
}

void ClearFileTypes() { fileTypes().clear(); }
