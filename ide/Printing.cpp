// Printing the text of a Scintilla control.
#include "ide/Printing.h"

#include "ide/Prompts.h"

#include <Qsci/qsciprinter.h>

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

namespace {

// One printer for the whole run, so the page set-up holds for every later print.
QsciPrinter& ThePrinter() {
    // Built on first use and kept until the program ends, so dialog and page set-up choices
    // persist.
    static QsciPrinter printer(QPrinter::HighResolution);
    return printer;
}

}  // namespace

void PrintView(QsciScintillaBase* control, bool withDialog, IPrompts& prompts) {
    // A null control prints nothing and reports nothing.
    if (!control) return;
    QsciPrinter& printer = ThePrinter();
    if (withDialog) {
        QPrintDialog dialog(&printer, control);
        // Cancelling prints nothing and shows no message; without the dialog the printer's current
        // settings are used as they stand.
        if (dialog.exec() != QDialog::Accepted) return;
    }
    // A false result from printRange is the only case reported to the user.
    if (!printer.printRange(control)) {
        prompts.ShowError(control, QStringLiteral("The program could not be printed: no printer is ready."));
    }
}

void PrintPreview(QsciScintillaBase* control) {
    if (!control) return;
    QPrintPreviewDialog preview(&ThePrinter(), control);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, control,
                     [control](QPrinter* printer) { static_cast<QsciPrinter*>(printer)->printRange(control); });
    preview.exec();
}

void PrintSetup(QWidget* parent) {
    // Changes made here stay on the shared printer for every later print and preview.
    QPageSetupDialog dialog(&ThePrinter(), parent);
    dialog.exec();
}
