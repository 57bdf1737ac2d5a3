/*
 * Shared pieces of the list windows: putting a list back in number order as its window goes,
 * styling a name list, and building picture buttons and decorated labels in fixed pixel boxes. The
 * layouts give font sizes in pixels, which are turned into 96 dpi points for layoutFont.
 */
#include "ui/ListWindow.h"

#include "store/StoreError.h"
#include "store/Table.h"
#include "ui/DataGrid.h"
#include "ui/DecoratedLabel.h"
#include "ui/Fonts.h"
#include "ui/PictureButton.h"

#include <QHeaderView>
#include <QWidget>

namespace {

constexpr int ListRowHeight = 17; // 14 rows in the editors' lists, 11 in the point systems'

// layoutFont takes points at 96 dpi; the layouts give pixels.
int pointsOf(int pixelSize) {
    // The inverse of layoutFont's rounding: 16 pixels gives (1152 + 48) / 96 = 12 points, which
    // layoutFont turns back into 16 pixels.
    return (pixelSize * 72 + 48) / 96;
}

} // namespace

void restoreNumberOrder(Table *table, const QString &numberIndex, const char *windowName) {
    try {
        table->cancel();
        table->setIndexName(numberIndex);
    } catch (const StoreError &error) {
        // If cancel throws, the index is left as it was.
        qCritical("%s: %s", windowName, qPrintable(error.message()));
    }
}

void styleNameList(DataGrid *grid) {
    grid->setFont(layoutFont(QStringLiteral("MS Sans Serif"), 9, false));
    grid->verticalHeader()->setDefaultSectionSize(ListRowHeight);
    QPalette colours = grid->palette();
    // In the disabled group the current row shows as black text on light gray.
    colours.setColor(QPalette::Disabled, QPalette::Highlight, QColor(Qt::lightGray));
    colours.setColor(QPalette::Disabled, QPalette::HighlightedText, QColor(Qt::black));
    grid->setPalette(colours);
}

PictureButton *makeListButton(QWidget *parent, const char *name, const QString &caption,
                              const QRect &box, ButtonPictures pictures,
                              const QColor &underPointer) {
    auto *button = new PictureButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setFont(layoutFont(QStringLiteral("Comic Sans MS"), pointsOf(16)));
    button->setPictures(pictures.normal, pictures.underPointer, pictures.disabled);
    button->setUnderPointerColor(underPointer);
    // The width is the box's or the size hint's, whichever is larger, so a long caption widens the
    // button; the height stays the box's.
    button->setGeometry(box.x(), box.y(), qMax(box.width(), button->sizeHint().width()),
                        box.height());
    return button;
}

DecoratedLabel *makeDecoratedLabel(QWidget *parent, const char *name, const QString &text,
                                   const QRect &box, int pixelSize, const QColor &face, int depth) {
    auto *label = new DecoratedLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(layoutFont(QStringLiteral("Arial"), pointsOf(pixelSize)));
    label->setFaceColor(face);
    label->setDepth(depth);
    label->setText(text);
    label->setGeometry(box);
    return label;
}
