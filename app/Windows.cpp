#include "app/Windows.h"

#include "app/Main.h"
#include "app/PrintCommands.h"
#include "app/SetupWindows.h"
#include "app/UserCommands.h"
#include "lists/ListEditors.h"
#include "results/ShowResults.h"

void connectWindows(TMainForm &form) {
    installListEditors(form);
    installUserCommands(form);
    installSetupWindows(form);
    installShowResults(form);
    installPrinting(form);
}
