#pragma once

#include "reports/PrintContext.h"
#include "reports/PrintRules.h"

#include <functional>

class TMainForm;

// A print of the program: its data module and settings file, centred on the main window.
PrintContext printContextFor(TMainForm &form);

// The print range dialog for the journal or the show results, as their Print action: what the
// dialog collects is printed, and the dialog comes back as it was when the user turned back from
// choosing a folder or an error stopped the print (the error is reported as any other). The
// journal window's Print action is printDialogFor(form, PrintMode::Journal).
std::function<void()> printDialogFor(TMainForm &form, PrintMode mode);

// Plugs printing into the Print buttons of the show results window and the points window.
void connectPrinting(TMainForm &form);
