#pragma once

#include <QPixmap>
#include <QString>

class QWidget;

// Gives a frameless window its outline and background from a picture: the window takes the
// picture's size (in its own units: a picture of device pixel ratio 2 makes a window half its
// pixels wide), shows the picture behind its controls, is cut to the picture's outline and can
// be dragged by its body. Pixels less than half opaque fall outside the window, the others are
// shown opaque; in a picture without alpha the colour of the bottom-left pixel falls outside.
// A picture made for the window's screen cuts the outline at the screen's own pixels. Returns
// false, leaving the window as it was, when the picture cannot be loaded.
bool LoadFormPicture(const QPixmap &picture, QWidget *window);

// The same with the program's picture resource of that name, drawn for the window's screen.
bool LoadFormPicture(const QString &resourceName, QWidget *window);
