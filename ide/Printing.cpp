// Printing the text of an editor.
#include "ide/Printing.h"

#include "ide/EditorView.h"
#include "ide/Prompts.h"

#include <Qsci/qsciprinter.h>

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

namespace {

// One printer for the whole run, so the page set-up holds for every later print.
QsciPrinter& ThePrinter() {
    static QsciPrinter printer(QPrinter::HighResolution);
    return printer;
}

}  // namespace

void PrintView(CEditorView* view, bool withDialog, IPrompts& prompts) {
    if (!view) return;
    QsciPrinter& printer = ThePrinter();
    if (withDialog) {
        QPrintDialog dialog(&printer, view);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    if (!printer.printRange(view)) {
        prompts.ShowError(view, QStringLiteral("The program could not be printed: no printer is ready."));
    }
}

void PrintPreview(CEditorView* view) {
    if (!view) return;
    QPrintPreviewDialog preview(&ThePrinter(), view);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, view,
                     [view](QPrinter* printer) { static_cast<QsciPrinter*>(printer)->printRange(view); });
    preview.exec();
}

void PrintSetup(QWidget* parent) {
    QPageSetupDialog dialog(&ThePrinter(), parent);
    dialog.exec();
}
