#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class DataGrid;
class DecoratedLabel;
class Table;
class PictureButton;
class QWidget;

// Puts a list back in its number order as its window goes, dropping any pending row first. A
// failure is logged: it happens while the window is destroyed.
void restoreNumberOrder(Table *table, const QString &numberIndex, const char *windowName);

// Gives a list of names its font and a row height at which the rows the layouts count on fit
// whole; the current row stays readable while the list is disabled.
void styleNameList(DataGrid *grid);

// The pictures of a picture button of the list windows, in ImageList1.
struct ButtonPictures {
    int normal, disabled, underPointer;
};

// A picture button of the list windows: Comic Sans caption after its picture, at least as wide
// as asked and wide enough for its caption.
PictureButton *makeListButton(QWidget *parent, const char *name, const QString &caption,
                              const QRect &box, ButtonPictures pictures,
                              const QColor &underPointer);

// A label in large outlined letters with an extrusion.
DecoratedLabel *makeDecoratedLabel(QWidget *parent, const char *name, const QString &text,
                                   const QRect &box, int pixelSize, const QColor &face, int depth);
