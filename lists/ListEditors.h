#pragma once

class TMainForm;

// Lets the main window's Utility entries open the editors of the shared lists.
void installListEditors(TMainForm &form);
