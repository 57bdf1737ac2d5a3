#pragma once

#include <QPixmap>
#include <QString>

class QWidget;

// Gives a frameless window its outline and background from a picture: the window takes the
// picture's size, shows the picture behind its controls, is cut to the picture's outline and can
// be dragged by its body. Pixels with alpha 0 fall outside the window; in a picture without alpha
// the colour of the bottom-left pixel does. Returns false, leaving the window as it was, when the
// picture cannot be loaded.
bool LoadFormPicture(const QPixmap &picture, QWidget *window);

// The same with the program's picture resource of that name (":/NAME.png").
bool LoadFormPicture(const QString &resourceName, QWidget *window);
