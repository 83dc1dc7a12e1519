/*
 * Answers dialogs for tests. Each message is recorded and then handed to the optional onMessage
 * hook. Each open-file request logs its filters and takes the oldest scripted answer, or throws
 * when none is left. ScopedDialogs installs one instance as the provider and puts the previous
 * provider back when it is destroyed.
 */
#include "support/ScriptedDialogs.h"

#include <stdexcept>

void ScriptedDialogs::showMessage(const QString& text) {
    messages << text;
    if (onMessage)
        onMessage(text);
}

std::optional<QString> ScriptedDialogs::chooseOpenFile(const QStringList& nameFilters) {
    openFileFilters.push_back(nameFilters);
    if (m_files.empty())
        throw std::logic_error("an open-file dialog nobody scripted");
    auto next = m_files.front();
    m_files.pop_front();
    return next;
}

ScopedDialogs::ScopedDialogs()
    : m_dialogs(std::make_shared<ScriptedDialogs>()), m_previous(SetDialogProvider(m_dialogs)) {}

ScopedDialogs::~ScopedDialogs() { SetDialogProvider(m_previous); }
