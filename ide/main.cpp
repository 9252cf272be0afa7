// Brambly, the IDE: starts the application with the file named on the command line, if any.
#include "ide/EditorApp.h"
#include "ide/Prompts.h"
#include "ide/core/build/RuntimeLauncher.h"
#include "ide/core/share/ShareUpload.h"

#include <QApplication>

#include <clocale>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Qt takes the whole locale from the environment; numbers must stay locale-free.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Brambly");
    CDialogPrompts prompts;
    ide::CDetachedLauncher launcher;
    const ide::SUploadRoute toTheSharingServer;
    CEditorApp editor(QApplication::applicationDirPath(), prompts, launcher, toTheSharingServer);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!editor.InitInstance(arguments)) return 1;
    return application.exec();
}
