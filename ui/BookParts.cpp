/*
 * Builds the widgets that the book-shaped windows share. Each function creates a child of the
 * given parent, sets its object name so it can be found later, its font and its geometry, and
 * returns it, owned by the parent.
 */
#include "ui/BookParts.h"

#include "ui/DecoratedLabel.h"
#include "ui/Fonts.h"

#include <QFontMetrics>
#include <QLabel>

DecoratedLabel *makeBookTitle(QWidget *parent, const char *name, const QString &text,
                              const QRect &place) {
    // Outlined title: face 255,214,0, outline 60,60,60, drawn at depth 2.
    auto *title = new DecoratedLabel(parent);
    title->setObjectName(QLatin1String(name));
    title->setText(text);
    title->setFont(layoutFont(QStringLiteral("Comic Sans MS"), 20));
    title->setFaceColor(QColor(255, 214, 0));
    title->setOutlineColor(QColor(60, 60, 60));
    title->setDepth(2);
    title->setGeometry(place);
    return title;
}

QFont bookHeadingFont(const QString &text, int width) {
    // shrunkToFit gets a test that passes while the whole text's advance fits the width; with the
    // defaults the empty text has an advance of 0 and passes against a width of 0.
    return shrunkToFit(layoutFont(QStringLiteral("Comic Sans MS"), 14), [&](const QFont &font) {
        return QFontMetrics(font).horizontalAdvance(text) <= width;
    });
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &place,
                  const QFont &font) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setFont(font);
    return label;
}

PictureButton *makeBookButton(QWidget *parent, const char *name, const QString &caption,
                              const QRect &place, int normal, int disabled, int underPointer) {
    auto *button = new PictureButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setFont(layoutFont(QStringLiteral("Comic Sans MS"), 10));
    // setPictures takes normal, underPointer, disabled, which is not the order of this function's
    // parameters (normal, disabled, underPointer).
    button->setPictures(normal, underPointer, disabled);
    button->setGeometry(place);
    return button;
}

PictureButton *makeArrowButton(QWidget *parent, bool next, const QPoint &place,
                               const QString &hint) {
    auto *button = new PictureButton(parent);
    button->setObjectName(next ? QStringLiteral("NextBtn") : QStringLiteral("PrevBtn"));
    // Each direction uses its own trio of picture numbers, in setPictures order.
    if (next)
        button->setPictures(14, 42, 16);
    else
        button->setPictures(13, 41, 15);
    button->setGeometry(QRect(place, QSize(34, 34)));
    button->setToolTip(hint);
    return button;
}
