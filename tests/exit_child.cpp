// A child process for the start-up tests: the whole program, ended by exit() from inside its
// event loop, as the toolkit ends it when the display connection breaks.
//   exit_child DATA_FOLDER            exit() while the program waits for the user
//   exit_child DATA_FOLDER VENDOR_CSV exit() in the middle of importing the vendor file
// Ends with status 3 through that exit(); 4 when the import ended before the exit came.
#include "app/Startup.h"
#include "framework/Dialogs.h"
#include "framework/Files.h"
#include "framework/PushButton.h"
#include "framework/Runtime.h"
#include "ui/Window1.h"

#include <QTimer>
#include <cstdlib>

namespace {

// Dismisses every message and chooses the given file in the open-file dialog.
class FixedDialogs : public DialogProvider {
public:
    explicit FixedDialogs(QString file) : m_file(std::move(file)) {}
    void showMessage(const QString&) override {}
    std::optional<QString> chooseOpenFile(const QStringList&) override { return m_file; }

private:
    QString m_file;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    SetApplicationDataFolder(QString::fromLocal8Bit(argv[1]));
    const QString csv = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    SetDialogProvider(std::make_shared<FixedDialogs>(csv));
    // The runtime makes and holds the toolkit's application object, as in the real program.
    RuntimeInit();
    QTimer::singleShot(0, [csv] {
        if (csv.isEmpty())
            std::exit(3);
        // Fires inside the import, when the window is repainted.
        QTimer::singleShot(0, [] { std::exit(3); });
        Window1()->PushButton3().Push();
        std::_Exit(4);
    });
    return runTallowmere();
}
