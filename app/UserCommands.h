#pragma once

class TMainForm;

// Plugs Add User, Change User, Delete User, the Password command and the password check made
// whenever a user is chosen into the main window.
void installUserCommands(TMainForm &form);
