/*
 * Builds the message box and ShowMsg. setMessage picks at most one positive and one negative
 * button from the flags, sizes the box to the text through fitToText and places the buttons from
 * its centre and bottom. The clicked button's slot maps back through the same flags to the
 * MsgResult that exec returns. A responder set with setMsgResponder answers ShowMsg in place of
 * the dialog.
 */
#include "ui/Msg.h"

#include "ui/DecoratedLabel.h"
#include "ui/Fonts.h"
#include "ui/ImageLists.h"
#include "ui/PictureButton.h"

#include <QKeyEvent>
#include <QScreen>

namespace {

// The box's usual layout in pixels; the button lefts hold for the usual width and are shifted when
// the box widens.
constexpr QSize NormalSize(292, 173);
constexpr QRect NormalLabel(6, 5, 282, 121);
constexpr int ButtonTop = 128;
constexpr int PositiveLeft = 36;
constexpr int NegativeLeft = 140;
constexpr int SingleLeft = 119;
constexpr int WidthStep = 40;
constexpr double MostOfScreen = 0.9;

MsgResponder &responder() {
    static MsgResponder current;
    return current;
}

} // namespace

TMsgForm::TMsgForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("MsgForm"));
    setFixedSize(NormalSize);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    MsgLabel = new DecoratedLabel(this);
    MsgLabel->setObjectName(QStringLiteral("MsgLabel"));
    MsgLabel->setGeometry(NormalLabel);
    MsgLabel->setFont(layoutFont(QStringLiteral("Comic Sans MS"), 16));
    MsgLabel->setFaceColor(Qt::yellow);
    MsgLabel->setDepth(4);
    MsgLabel->setAlignment(Qt::AlignCenter);
    MsgLabel->setWordWrap(true);

    // Every button is made once and hidden; setMessage shows only those its flags ask for.
    OkBtn = makeButton("OkBtn", tr("    &Ok"), 62, true);
    CancelBtn = makeButton("CancelBtn", tr("    &Cancel"), 88, false);
    YesBtn = makeButton("YesBtn", tr("    &Yes"), 67, true);
    NoBtn = makeButton("NoBtn", tr("    &No"), 61, false);
    AbortBtn = makeButton("AbortBtn", tr("    &Abort"), 86, false);
}

PictureButton *TMsgForm::makeButton(const char *name, const QString &caption, int width,
                                    bool positive) {
    auto *button = new PictureButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setFont(layoutFont(QStringLiteral("Comic Sans MS"), 12));
    button->setGeometry(0, ButtonTop, width, ImageList1Width);
    button->hide();
    // Ok and Yes share the default role and OkBtnClick; Cancel, No and Abort share CancelBtnClick,
    // which tells them apart by the flags.
    if (positive) {
        button->setPictures(4, 33);
        button->setDefault(true);
        connect(button, &QAbstractButton::clicked, this, &TMsgForm::OkBtnClick);
    } else {
        button->setPictures(3, 32);
        button->setCancel(true);
        connect(button, &QAbstractButton::clicked, this, &TMsgForm::CancelBtnClick);
    }
    return button;
}

void TMsgForm::setMessage(const QString &text, quint16 flags) {
    buttons = flags;
    MsgLabel->setText(text);
    fitToText();

    PictureButton *positive = nullptr;
    // Yes wins over Ok, and No over Cancel over Abort, so flags Yes|No|Cancel show only Yes and
    // No.
    if (flags & MsgButton::Yes)
        positive = YesBtn;
    else if (flags & MsgButton::Ok)
        positive = OkBtn;
    PictureButton *negative = nullptr;
    if (flags & MsgButton::No)
        negative = NoBtn;
    else if (flags & MsgButton::Cancel)
        negative = CancelBtn;
    else if (flags & MsgButton::Abort)
        negative = AbortBtn;

    // All five are hidden first, as an earlier setMessage on the same form may have shown others.
    for (PictureButton *button : {OkBtn, CancelBtn, YesBtn, NoBtn, AbortBtn})
        button->hide();
    const bool twoButtons = positive && negative;
    // The buttons keep their places relative to the middle of the box and to its bottom.
    const int shift = (width() - NormalSize.width()) / 2;
    // Keeps the 45-pixel strip below the button tops: at a height of 213 the buttons sit at 168.
    const int top = height() - (NormalSize.height() - ButtonTop);
    if (positive) {
        // Two buttons sit at 36 and 140, and one alone at 119; a box widened to 372 shifts them by
        // 40.
        positive->move(shift + (twoButtons ? PositiveLeft : SingleLeft), top);
        positive->show();
    }
    if (negative) {
        negative->move(shift + (twoButtons ? NegativeLeft : SingleLeft), top);
        negative->show();
    }
}

// A text that does not fit the usual box widens it while it would stand taller than half its
// width, then lengthens it, up to most of the screen.
void TMsgForm::fitToText() {
    const QSize margins = NormalSize - NormalLabel.size();
    QSize most = NormalSize;
    if (const QScreen *shownOn = screen())
        most = most.expandedTo(shownOn->availableGeometry().size() * MostOfScreen);
    QSize size = NormalSize;
    auto textHeight = [&] { return MsgLabel->heightForWidth(size.width() - margins.width()); };
    // At the usual width the limit is qMax(121, 282 / 2) = 141, so a text 150 pixels high widens
    // the box by 40 and is measured again.
    while (size.width() < most.width() &&
           textHeight() > qMax(NormalLabel.height(), (size.width() - margins.width()) / 2))
        size.setWidth(qMin(most.width(), size.width() + WidthStep));
    // The height then follows the text at the chosen width, kept between the usual 173 and the
    // screen limit.
    size.setHeight(qBound(NormalSize.height(), textHeight() + margins.height(), most.height()));
    setFixedSize(size);
    MsgLabel->setGeometry(QRect(NormalLabel.topLeft(), size - margins));
}

void TMsgForm::OkBtnClick() {
    done(buttons & MsgButton::Yes ? MsgResult::Yes : MsgResult::Ok);
}

void TMsgForm::CancelBtnClick() {
    // The same order setMessage uses to choose the negative button, so the shown button's result
    // comes back.
    if (buttons & MsgButton::No)
        done(MsgResult::No);
    else if (buttons & MsgButton::Cancel)
        done(MsgResult::Cancel);
    else
        done(MsgResult::Abort);
}

void TMsgForm::reject() {
    // The close box gives Cancel whichever buttons are shown.
    done(MsgResult::Cancel);
}

// Esc belongs to the visible cancel button alone; without one it does nothing.
void TMsgForm::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        // Accepting Esc keeps QDialog::keyPressEvent from calling reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMsgForm::showEvent(QShowEvent *event) {
    // Centred on each show, so the size setMessage fixed is what gets centred.
    if (const QScreen *shownOn = screen())
        move(shownOn->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void setMsgResponder(MsgResponder newResponder) {
    responder() = std::move(newResponder);
}

int ShowMsg(const QString &text, quint16 buttons) {
    if (responder())
        return responder()(text, buttons);
    TMsgForm form;
    form.setMessage(text, buttons);
    return form.exec();
}
