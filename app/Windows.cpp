#include "app/Windows.h"

#include "app/Main.h"

void connectWindows(TMainForm &form) { (void)form; }
