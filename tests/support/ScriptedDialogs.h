#pragma once
// A dialog provider for tests: records every message and answers the open-file dialog from a
// script, so no test ever blocks on a dialog.

#include "framework/Dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>

class ScriptedDialogs : public DialogProvider {
public:
    void showMessage(const QString& text) override;
    std::optional<QString> chooseOpenFile(const QStringList& nameFilters) override;

    // The next open-file dialog chooses this path; nextCancel() makes it cancel.
    void nextOpenFile(const QString& path) { m_files.push_back(path); }
    void nextCancel() { m_files.push_back(std::nullopt); }

    // Every message shown, oldest first; and the filters of every open-file dialog.
    QStringList messages;
    std::vector<QStringList> openFileFilters;
    // Runs while a message is shown (to act as the user would meanwhile).
    std::function<void(const QString&)> onMessage;

private:
    std::deque<std::optional<QString>> m_files;
};

// Installs a ScriptedDialogs for the scope of the object.
class ScopedDialogs {
public:
    ScopedDialogs();
    ~ScopedDialogs();
    ScriptedDialogs& operator*() { return *m_dialogs; }
    ScriptedDialogs* operator->() { return m_dialogs.get(); }

private:
    std::shared_ptr<ScriptedDialogs> m_dialogs;
    std::shared_ptr<DialogProvider> m_previous;
};
