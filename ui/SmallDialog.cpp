/*
 * Base for small fixed-size dialogs: subclasses place a heading with addHeading and call
 * addButtons, whose Ok button calls the subclass's OkBtnClick and whose Cancel button rejects.
 */
#include "ui/SmallDialog.h"

#include "ui/DecoratedLabel.h"
#include "ui/Fonts.h"
#include "ui/ImageLists.h"
#include "ui/PictureButton.h"

#include <QKeyEvent>

namespace {

constexpr int OkWidth = 62;
constexpr int CancelWidth = 88;
constexpr int ButtonGap = 16;

} // namespace

SmallDialog::SmallDialog(const char *name, QSize clientSize, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QLatin1String(name));
    setFixedSize(clientSize);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

DecoratedLabel *SmallDialog::addHeading(const QString &text, int points, bool centredAndWrapped,
                                        const QRect &place) {
    auto *heading = new DecoratedLabel(this);
    heading->setObjectName(QStringLiteral("HeadingLabel"));
    heading->setGeometry(place);
    heading->setFont(layoutFont(QStringLiteral("Arial"), points));
    heading->setFaceColor(Qt::yellow);
    heading->setDepth(4);
    heading->setAlignment(centredAndWrapped ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    heading->setWordWrap(centredAndWrapped);
    heading->setText(text);
    return heading;
}

void SmallDialog::addButtons(int top) {
    // Centres the pair: in a dialog 300 wide, Ok starts at (300 - 62 - 16 - 88) / 2 = 67 and
    // Cancel at 145.
    const int left = (width() - OkWidth - ButtonGap - CancelWidth) / 2;
    // The leading blanks leave room for the picture; PictureButton strips them before drawing.
    OkBtn = addButton("OkBtn", tr("    &Ok"), QRect(left, top, OkWidth, ImageList1Width));
    OkBtn->setPictures(4, 33);
    OkBtn->setDefault(true);
    // Ok does not close the dialog itself; the subclass's OkBtnClick decides whether to accept.
    connect(OkBtn, &QAbstractButton::clicked, this, [this] { OkBtnClick(); });
    CancelBtn = addButton("CancelBtn", tr("    &Cancel"),
                          QRect(left + OkWidth + ButtonGap, top, CancelWidth, ImageList1Width));
    CancelBtn->setPictures(3, 32);
    CancelBtn->setCancel(true);
    connect(CancelBtn, &QAbstractButton::clicked, this, &QDialog::reject);
}

void SmallDialog::keyPressEvent(QKeyEvent *event) {
    // Only with a button focused, so a letter typed into an editor still reaches the editor.
    if (qobject_cast<QAbstractButton *>(focusWidget()) && pressButtonOfLetter(this, event))
        return;
    QDialog::keyPressEvent(event);
}

PictureButton *SmallDialog::addButton(const char *name, const QString &caption,
                                      const QRect &place) {
    auto *button = new PictureButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setFont(layoutFont(QStringLiteral("Comic Sans MS"), 12));
    button->setGeometry(place);
    return button;
}
