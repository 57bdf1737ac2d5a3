#pragma once

#include "ui/PictureButton.h"

#include <QRect>
#include <iterator>

class DecoratedLabel;
class QAction;
class QLabel;

// The parts the book-shaped windows (show results, journal, photo album) share.

// The title of the book: yellow outlined Comic Sans MS 20 bold, stepped down by two pixels.
DecoratedLabel *makeBookTitle(QWidget *parent, const char *name, const QString &text,
                              const QRect &place);

// The font of a page's heading, Comic Sans MS 14 bold, made smaller where the text would not
// fit the width whole at that size, as a long user name needs.
QFont bookHeadingFont(const QString &text = QString(), int width = 0);

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &place,
                  const QFont &font);

// A picture button: its caption in Comic Sans MS 10 bold, its pictures and its place.
PictureButton *makeBookButton(QWidget *parent, const char *name, const QString &caption,
                              const QRect &place, int normal, int disabled, int underPointer);

// The Previous arrow (PrevBtn) or, with next set, the Next arrow (NextBtn): 34 x 34 at the
// given point, with its hint.
PictureButton *makeArrowButton(QWidget *parent, bool next, const QPoint &place,
                               const QString &hint);

// One picture button of a window's table of buttons; a button with an action follows it.
template <typename Form> struct BookButton {
    PictureButton *Form::*button;
    const char *name, *caption;
    QRect place;
    int normal, disabled, underPointer;
    QAction *action;
};

template <typename Form, std::size_t Count>
void makeBookButtons(Form *form, const BookButton<Form> (&buttons)[Count]) {
    for (const BookButton<Form> &entry : buttons) {
        PictureButton *button =
            makeBookButton(form, entry.name, Form::tr(entry.caption), entry.place, entry.normal,
                           entry.disabled, entry.underPointer);
        if (entry.action)
            button->bindAction(entry.action);
        form->*entry.button = button;
    }
}
