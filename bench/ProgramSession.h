#pragma once
// The program started in-process as its start-up does, up to the App Open event, in a data
// folder of the bench's choosing; the event loop is not run. Its dialogs are answered by the
// bench, so nothing ever waits for a person.

#include "framework/Dialogs.h"
#include "ui/Window1.h"

#include <QStringList>

class BenchDialogs : public DialogProvider {
public:
    void showMessage(const QString& text) override { messages << text; }
    std::optional<QString> chooseOpenFile(const QStringList&) override { return openFile; }

    std::optional<QString> openFile; // the file the next open-file dialogs choose
    QStringList messages;            // every message the program showed
};

class ProgramSession {
public:
    explicit ProgramSession(const QString& dataFolder);
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    ui::Window1& window() { return *::Window1(); }
    BenchDialogs& dialogs() { return *m_dialogs; }

private:
    std::shared_ptr<BenchDialogs> m_dialogs;
    std::shared_ptr<DialogProvider> m_previousDialogs;
    QString m_previousFolder;
};
