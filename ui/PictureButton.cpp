/*
 * Draws a button as an ImageList1 picture at its left with its caption after it, both chosen by
 * state: enabled, under the pointer (tracked by the enter and leave events) or disabled. Keys work
 * in layers: a focused button claims Enter through ShortcutOverride and clicks itself, the default
 * and cancel roles are window shortcuts owned by the button, and a plain letter goes to
 * pressButtonOfLetter.
 */
#include "PictureButton.h"

#include "ImageLists.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionFocusRect>

namespace {

// Pixels between the picture and the caption, and again after the caption in sizeHint.
constexpr int CaptionGap = 4;

bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

PictureButton::PictureButton(QWidget *parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    captionColor = palette().color(QPalette::ButtonText);
}

void PictureButton::setPictures(int normal, int underPointerPosition, int disabled) {
    normalPicture = normal;
    underPointerPicture = underPointerPosition;
    disabledPicture = disabled;
    update();
}

// A missing state picture falls back to the normal one: after setPictures(4, 33) the button shows
// 33 under the pointer and 4 when disabled.
int PictureButton::shownPicture() const {
    if (!isEnabled() && disabledPicture >= 0)
        return disabledPicture;
    if (isEnabled() && underPointer && underPointerPicture >= 0)
        return underPointerPicture;
    return normalPicture;
}

void PictureButton::setCaptionColor(const QColor &color) {
    captionColor = color;
    update();
}

void PictureButton::setUnderPointerColor(const QColor &color) {
    underPointerColor = color;
    update();
}

QColor PictureButton::shownCaptionColor() const {
    if (!isEnabled())
        return palette().color(QPalette::Disabled, QPalette::ButtonText);
    return underPointer ? underPointerColor : captionColor;
}

void PictureButton::setCaptionVisible(bool visible) {
    captionVisible = visible;
    update();
}

void PictureButton::setDefault(bool isDefault) {
    setRoleShortcut(defaultShortcut, isDefault,
                    {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
}

void PictureButton::setCancel(bool isCancel) {
    setRoleShortcut(cancelShortcut, isCancel, {QKeySequence(Qt::Key_Escape)});
}

void PictureButton::setRoleShortcut(QShortcut *&shortcut, bool on,
                                    const QList<QKeySequence> &keys) {
    // The old shortcut is removed first, so repeated calls leave at most one, and false just
    // removes it.
    delete shortcut;
    shortcut = nullptr;
    if (!on)
        return;
    // The shortcut belongs to this button, so it is live only while the button is visible and
    // enabled.
    shortcut = new QShortcut(this);
    shortcut->setKeys(keys);
    connect(shortcut, &QShortcut::activated, this, &QAbstractButton::click);
}

void PictureButton::setTakesFocus(bool takesFocus) {
    setFocusPolicy(takesFocus ? Qt::StrongFocus : Qt::NoFocus);
}

void PictureButton::bindAction(QAction *action) {
    if (boundAction)
        disconnect(boundAction, nullptr, this, nullptr);
    boundAction = action;
    if (!action)
        return;
    // The current state is copied at once; enabledChanged only reports later changes.
    setEnabled(action->isEnabled());
    connect(action, &QAction::enabledChanged, this, &QWidget::setEnabled);
    connect(this, &QAbstractButton::clicked, action, [action] { action->trigger(); });
}

bool PictureButton::event(QEvent *event) {
    // A focused button takes Enter for itself rather than passing it to the default button.
    if (event->type() == QEvent::ShortcutOverride &&
        isEnterKey(static_cast<QKeyEvent *>(event)->key())) {
        // Accepting the override makes Qt deliver Enter as a key press to this button, where
        // keyPressEvent clicks it, instead of firing the default button's shortcut.
        event->accept();
        return true;
    }
    return QAbstractButton::event(event);
}

void PictureButton::keyPressEvent(QKeyEvent *event) {
    if (isEnterKey(event->key()) && event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    if (pressButtonOfLetter(window(), event))
        return;
    QAbstractButton::keyPressEvent(event);
}

void PictureButton::enterEvent(QEnterEvent *event) {
    underPointer = true;
    update();
    QAbstractButton::enterEvent(event);
    emit pointerEntered();
}

void PictureButton::leaveEvent(QEvent *event) {
    underPointer = false;
    update();
    QAbstractButton::leaveEvent(event);
    emit pointerLeft();
}

int PictureButton::captionLeft() const {
    // Without a normal picture the caption moves left to the gap alone, even if the other state
    // pictures are set.
    return normalPicture >= 0 ? ImageList1Width + CaptionGap : CaptionGap;
}

// The leading blanks of a caption only make room for the picture, which is laid out here.
QString PictureButton::shownCaption() const {
    // For the caption "    &Ok" the button draws "&Ok", with the O underlined by TextShowMnemonic.
    const QString caption = text();
    qsizetype start = 0;
    while (start < caption.size() && caption.at(start) == QLatin1Char(' '))
        ++start;
    return caption.mid(start);
}

void PictureButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QPixmap picture = imageListPicture(shownPicture(), devicePixelRatioF());
    if (!picture.isNull())
        painter.drawPixmap(QPointF(0, (height() - picture.deviceIndependentSize().height()) / 2),
                           picture);
    if (!captionVisible)
        return;
    painter.setFont(font());
    painter.setPen(shownCaptionColor());
    const QRect captionArea = rect().adjusted(captionLeft(), 0, 0, 0);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    painter.drawText(captionArea, flags, shownCaption());
    if (hasFocus()) {
        QStyleOptionFocusRect focusOption;
        focusOption.initFrom(this);
        // The focus frame hugs the caption's drawn text, widened by one pixel on each side, not
        // the whole button.
        focusOption.rect =
            painter.boundingRect(captionArea, flags, shownCaption()).adjusted(-1, 0, 1, 0);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focusOption, &painter, this);
    }
}

QSize PictureButton::sizeHint() const {
    const QFontMetrics metrics(font());
    const int captionWidth =
        captionVisible ? metrics.size(Qt::TextShowMnemonic, shownCaption()).width() : 0;
    // Width is picture space, caption and a trailing gap; height is the larger of ImageList1Width
    // and the font's line height.
    return {captionLeft() + captionWidth + CaptionGap, qMax(ImageList1Width, metrics.height())};
}

bool pressButtonOfLetter(QWidget *window, const QKeyEvent *event) {
    // Only unmodified or Shift-only keys whose text starts with a letter or digit qualify, so Alt
    // and Ctrl combinations pass through.
    if ((event->modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier || event->text().isEmpty() ||
        !event->text().at(0).isLetterOrNumber())
        return false;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        // The mnemonic's key is compared without its Alt modifier; the first matching visible,
        // enabled button in findChildren order is clicked.
        if (!mnemonic.isEmpty() && mnemonic[0].key() == event->key() &&
            button->isVisibleTo(window) && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}
