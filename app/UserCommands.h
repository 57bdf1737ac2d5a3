#pragma once

class TMainForm;

// The Users drop-down's commands on the current user, and the password check made whenever a
// user is chosen.
void AddUser(TMainForm &form);
void ChangeUser(TMainForm &form);
void DeleteUser(TMainForm &form);
void ChangePassword(TMainForm &form);
// True when the chosen user may come in.
bool CheckChosenUserPassword(TMainForm &form);
