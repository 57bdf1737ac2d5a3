#pragma once

#include "reports/PrintContext.h"
#include "reports/PrintRules.h"

#include <functional>

class TMainForm;

// What printing takes from the program: the data module, the shared texts, the settings file,
// the message box and the journal's reader of its stored text.
PrintContext printContextFor(TMainForm &form);

// The print range dialog for the journal or the show results, as their Print action. The
// journal window's Print action is printDialogFor(form, PrintMode::Journal).
std::function<void()> printDialogFor(TMainForm &form, PrintMode mode);

// Plugs printing into the Print buttons of the show results window and the points window.
void connectPrinting(TMainForm &form);
