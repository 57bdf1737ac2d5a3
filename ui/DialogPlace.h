#pragma once

class QWidget;

// Which window a dialog belongs to, and where on the screen a window opens: the one place that
// works these out for every window of the program.

// The window a dialog opens over: the modal window in front, else the active window, else the
// main window; null before the main window is made.
QWidget *dialogOwner();

// Puts a window in the middle of its owner; without one, of the main window while it is shown,
// else of the screen.
void centreOver(QWidget &window, const QWidget *owner = nullptr);

// Puts a dialog beside the widget it works in, left of it where the screen has room, else right
// of it, so that what the dialog finds or marks there stays in sight.
void placeBeside(QWidget &dialog, const QWidget &subject);
