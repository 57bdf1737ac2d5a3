/*
 * Runs the print range dialog and printing for the main window. Each print gets a context built
 * from the form's data module, settings and window, so the data module must exist first. Errors
 * during a print are reported, and the dialog is then shown again.
 */
#include "app/PrintCommands.h"

#include "app/HaltrinApplication.h"
#include "app/Main.h"
#include "reports/GetPrintDate.h"
#include "reports/PrintRange.h"
#include "ui/DialogPlace.h"

namespace {

// Prints what the dialog collected; false when the dialog is to come back.
bool printChosen(PrintContext &context, const TGetPrintDateForm &dialog) {
    try {
        return PrintRange::printChoice(context, dialog.choice());
    } catch (...) {
        reportError(currentExceptionText(), dialog.objectName());
        return false;
    }
}

void runPrintDialog(TMainForm &form, PrintMode mode) {
    PrintContext context = printContextFor(form);
    TGetPrintDateForm dialog(mode, dialogOwner());
    centreOver(dialog, &form);
    // Cancelling ends the loop. The same dialog object is shown again, so the choices made before
    // are still in it.
    while (dialog.exec() == QDialog::Accepted)
        if (printChosen(context, dialog))
            return;
}

} // namespace

PrintContext printContextFor(TMainForm &form) {
    return PrintContext{*form.dataModule(), form.settings(), &form, {}, {}};
}

std::function<void()> printDialogFor(TMainForm &form, PrintMode mode) {
    // The form is captured by reference and must outlive the hook; it holds the hook itself.
    return [&form, mode] { runPrintDialog(form, mode); };
}

void connectPrinting(TMainForm &form) {
    form.hooks.PrintShowResults = printDialogFor(form, PrintMode::ShowResults);
    // The points print needs no dialog and builds a fresh context on each click.
    form.hooks.PrintPoints = [&form] {
        PrintContext context = printContextFor(form);
        PrintRange::printOpenPoints(context);
    };
}
